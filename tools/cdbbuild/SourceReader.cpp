#include "cdbbuild/SourceReader.h"

#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"

namespace cdbbuild {

namespace {

rt::Dyn readJson(const rt::String& path, rt::Array<rt::String>* problems) {
    try {
        return rt::Json::parse(rt::File::getText(path));
    } catch (const rt::Error& e) {
        problems->push(path + u": " + e.message());
        return rt::Dyn();
    }
}

}  // namespace

SourceReader::SourceReader(const rt::String& srcDir) {
    document = new rt::DynRecord();
    auto* sheets = new rt::DynArray();
    document->set(u"sheets", rt::Dyn(sheets));
    document->set(u"customTypes", rt::Dyn::array());
    document->set(u"compress", rt::Dyn(false));

    rt::String indexPath = srcDir + u"/database.json";
    rt::DynRecord* index = readJson(indexPath, problems).asRecord();
    if (!index) {
        if (problems->isEmpty()) problems->push(indexPath + u": not a JSON object");
        return;
    }
    if (rt::DynRecord* required = index->get(u"requiredRows").asRecord()) {
        for (const auto& e : *required) {
            auto* ids = new rt::Array<rt::String>();
            if (rt::DynArray* list = e.value.asArray())
                for (const rt::Dyn& id : *list) ids->push(id.toString());
            requiredRows->set(e.key, ids);
        }
    }
    rt::DynArray* names = index->get(u"sheets").asArray();
    if (!names) {
        problems->push(indexPath + u": no \"sheets\" list");
        return;
    }
    for (const rt::Dyn& n : *names) {
        rt::String name = n.toString();
        readSheet(srcDir + u"/sheets/" + name + u".json", name, sheets);
    }
}

void SourceReader::readSheet(const rt::String& path, const rt::String& expectedName, rt::DynArray* sheets) {
    rt::DynRecord* source = readJson(path, problems).asRecord();
    if (!source) return;
    rt::String name = source->get(u"name").toString();
    if (!(name == expectedName)) problems->push(path + u": the sheet is named \"" + name + u"\"");

    auto* sheet = new rt::DynRecord();
    sheet->set(u"name", rt::Dyn(name));
    auto* subSheets = new rt::DynArray();
    addColumns(name, source->get(u"columns").asArray(), sheet, subSheets);

    auto* lines = new rt::DynArray();
    auto* separators = new rt::DynArray();
    auto* titles = new rt::DynArray();
    if (rt::DynArray* sourceLines = source->get(u"lines").asArray()) {
        for (const rt::Dyn& line : *sourceLines) {
            if (line.kind() == rt::Dyn::Kind::String) {
                separators->push(rt::Dyn(lines->length()));
                titles->push(line);
            } else {
                lines->push(line);
            }
        }
    }
    sheet->set(u"lines", rt::Dyn(lines));
    sheet->set(u"separators", rt::Dyn(separators));
    rt::DynRecord* props = source->get(u"props").asRecord();
    auto* sheetProps = new rt::DynRecord();
    if (props)
        for (const auto& e : *props) sheetProps->set(e.key, e.value);
    sheetProps->set(u"separatorTitles", rt::Dyn(titles));
    sheet->set(u"props", rt::Dyn(sheetProps));

    sheets->push(rt::Dyn(sheet));
    for (const rt::Dyn& s : *subSheets) sheets->push(s);
}

void SourceReader::addColumns(const rt::String& sheetName, rt::DynArray* sourceColumns, rt::DynRecord* sheet,
                              rt::DynArray* subSheets) {
    auto* columns = new rt::DynArray();
    sheet->set(u"columns", rt::Dyn(columns));
    if (!sourceColumns) {
        problems->push(sheetName + u": no \"columns\" list");
        return;
    }
    for (const rt::Dyn& c : *sourceColumns) {
        rt::DynRecord* source = c.asRecord();
        if (!source) {
            problems->push(sheetName + u": a column that is not an object");
            continue;
        }
        auto* column = new rt::DynRecord();
        column->set(u"name", source->get(u"name"));
        column->set(u"typeStr", source->get(u"type"));
        if (source->get(u"opt") == rt::Dyn(true)) column->set(u"opt", rt::Dyn(true));
        columns->push(rt::Dyn(column));

        // A nested column's entries are described by a sheet of their own, "<sheet>@<column>".
        rt::DynArray* nested = source->get(u"columns").asArray();
        if (!nested) continue;
        auto* sub = new rt::DynRecord();
        rt::String subName = sheetName + u"@" + source->get(u"name").toString();
        sub->set(u"name", rt::Dyn(subName));
        auto* deeper = new rt::DynArray();
        addColumns(subName, nested, sub, deeper);
        sub->set(u"lines", rt::Dyn::array());
        sub->set(u"separators", rt::Dyn::array());
        auto* props = new rt::DynRecord();
        props->set(u"hide", rt::Dyn(true));
        if (source->get(u"type") == rt::Dyn(u"Properties")) props->set(u"isProps", rt::Dyn(true));
        props->set(u"separatorTitles", rt::Dyn::array());
        sub->set(u"props", rt::Dyn(props));
        subSheets->push(rt::Dyn(sub));
        for (const rt::Dyn& d : *deeper) subSheets->push(d);
    }
}

}  // namespace cdbbuild
