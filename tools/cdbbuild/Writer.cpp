#include "cdbbuild/Writer.h"

#include "cdb/MultifileLoadSave.h"
#include "cdb/Parser.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Map.h"

namespace cdbbuild {

namespace {

void deleteTree(const rt::String& path) {
    if (!rt::File::exists(path)) return;
    if (!rt::File::isDirectory(path)) {
        rt::File::deleteFile(path);
        return;
    }
    for (const rt::String& entry : *rt::File::readDirectory(path)) deleteTree(path + u"/" + entry);
    rt::File::deleteDirectory(path);
}

// The id column's name: the first column whose type string reads as Id.
rt::String idColumnOf(rt::DynRecord* sheet) {
    if (rt::DynArray* columns = sheet->get(u"columns").asArray())
        for (const rt::Dyn& c : *columns) {
            rt::String type = c.field(u"typeStr").asString();
            if (!type.isNull() && cdb::Parser::getType(type)->kind == cdb::ColumnType::TId)
                return c.field(u"name").asString();
        }
    return rt::String();
}

}  // namespace

void Writer::writeSingle(rt::DynRecord* document, const rt::String& path) {
    rt::File::saveText(path, rt::Json::stringify(rt::Dyn(document), u"\t") + u"\n");
}

void Writer::writeMultifile(rt::DynRecord* document, const rt::String& dir, const rt::String& mainName,
                            rt::Array<rt::String>* problems) {
    rt::String base = dir + u"/" + cdb::MultifileLoadSave::getBaseDir();
    deleteTree(base);
    rt::File::createDirectory(dir);

    auto* main = new rt::DynRecord();
    auto* mainSheets = new rt::DynArray();
    main->set(u"sheets", rt::Dyn(mainSheets));
    main->set(u"customTypes", document->get(u"customTypes"));
    main->set(u"compress", rt::Dyn(false));
    main->set(u"format", rt::Dyn(cdb::MultifileLoadSave::MULTIFILE_FORMAT));

    for (const rt::Dyn& s : *document->get(u"sheets").asArray()) {
        rt::DynRecord* sheet = s.asRecord();
        rt::String name = sheet->get(u"name").toString();
        // The definitions only: the reader rebuilds rows, groups and titles from the files.
        auto* def = new rt::DynRecord();
        def->set(u"name", rt::Dyn(name));
        def->set(u"columns", sheet->get(u"columns"));
        auto* props = new rt::DynRecord();
        if (rt::DynRecord* p = sheet->get(u"props").asRecord())
            for (const auto& e : *p)
                if (!(e.key == u"separatorTitles")) props->set(e.key, e.value);
        def->set(u"props", rt::Dyn(props));
        mainSheets->push(rt::Dyn(def));

        rt::DynArray* lines = sheet->get(u"lines").asArray();
        if (!lines || lines->isEmpty()) continue;
        rt::String idColumn = idColumnOf(sheet);
        rt::DynArray* separators = sheet->get(u"separators").asArray();
        rt::DynArray* titles = sheet->get(u"props").field(u"separatorTitles").asArray();
        rt::String sheetDir = base + u"/" + name;
        auto* index = new rt::DynArray();
        auto* used = new rt::Map<rt::String, bool>();
        rt::String title;
        rt::Int nextSeparator = 0;
        for (rt::Int i = 0; i < lines->length(); i++) {
            while (separators && nextSeparator < separators->length() && (*separators)[nextSeparator].asInt() <= i) {
                title = titles ? titles->get(nextSeparator).toString() : rt::String();
                nextSeparator++;
            }
            rt::DynRecord* row = (*lines)[i].asRecord();
            rt::Dyn id = (row && !idColumn.isNull()) ? row->get(idColumn) : rt::Dyn();
            rt::String file = id.kind() == rt::Dyn::Kind::String && id.asString().length() > 0
                                  ? id.asString()
                                  : u"_" + rt::String::ofInt(i);
            if (used->exists(file)) problems->push(name + u": two rows would be written to " + file + u".row");
            used->set(file, true);
            rt::String entry = title.isNull() ? file : title + u"/" + file;
            index->push(rt::Dyn(entry));
            rt::String rowPath = sheetDir + u"/" + entry + u".row";
            rt::File::createDirectory(rowPath.substring(0, rowPath.lastIndexOf(u"/")));
            rt::File::saveText(rowPath, rt::Json::stringify((*lines)[i], u"\t") + u"\n");
        }
        rt::File::saveText(sheetDir + u"/_table.index", rt::Json::stringify(rt::Dyn(index), u"\t") + u"\n");
    }
    rt::File::saveText(dir + u"/" + mainName, rt::Json::stringify(rt::Dyn(main), u"\t") + u"\n");
}

}  // namespace cdbbuild
