#include "cdb/Parser.h"

#include "cdb/MultifileLoadSave.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Map.h"

namespace cdb {

namespace {

// The kind a stored type name stands for: its decimal code or its name, matched exactly.
bool kindOfName(const rt::String& name, ColumnType::Kind& out) {
    for (rt::Int k = 0; k < ColumnType::KIND_COUNT; k++) {
        auto kind = static_cast<ColumnType::Kind>(k);
        if (name == rt::String::ofInt(k) || name == ColumnType::kindName(kind)) {
            out = kind;
            return true;
        }
    }
    return false;
}

rt::Array<rt::String>* splitNames(const rt::String& arg) {
    if (arg.isNull()) rt::throwNull(u"Missing value names in a column type");
    return arg.split(u",");
}

void convertColumns(rt::DynArray* columns) {
    if (!columns) return;
    for (const rt::Dyn& c : *columns) {
        rt::DynRecord* column = c.asRecord();
        if (!column) rt::throwNull(u"Null column");
        column->set(u"type", rt::Dyn(static_cast<rt::Object*>(Parser::getType(column->get(u"typeStr").asString()))));
        column->set(u"typeStr", rt::Dyn());
    }
}

void resolveSeparators(rt::DynRecord* sheet) {
    rt::Dyn present = sheet->get(u"separators");
    if (!present.isNull()) return;
    rt::String idColumn = ColumnType::idColumnOf(sheet);
    auto* indexOfId = new rt::Map<rt::String, rt::Int>();
    if (rt::DynArray* lines = sheet->get(u"lines").asArray()) {
        for (rt::Int i = 0; i < lines->length(); i++) {
            rt::DynRecord* row = (*lines)[i].asRecord();
            rt::Dyn id = (row && !idColumn.isNull()) ? row->get(idColumn) : rt::Dyn();
            if (id.isNull()) continue;
            indexOfId->set(id.toString(), i);
        }
    }
    auto* separators = new rt::DynArray();
    if (rt::DynArray* ids = sheet->get(u"separatorIds").asArray()) {
        for (const rt::Dyn& e : *ids) {
            if (e.kind() == rt::Dyn::Kind::Int) {
                separators->push(e);
            } else {
                rt::Int* at = indexOfId->getPtr(e.toString());
                separators->push(rt::Dyn(at ? *at : 0));
            }
        }
    }
    sheet->set(u"separators", rt::Dyn(separators));
    sheet->remove(u"separatorIds");
}

}  // namespace

rt::DynRecord* Parser::parseFrom(const rt::String& path, bool editMode) {
    rt::Bytes* bytes = MultifileLoadSave::readBytes(path);
    if (!bytes) throw rt::Error(u"CDB content is null");
    rt::DynRecord* data = rt::Json::parse(bytes->view()).asRecord();
    if (!data) rt::throwNull(u"CDB content is not a document");
    if (data->get(u"format") == rt::Dyn(MultifileLoadSave::MULTIFILE_FORMAT)) MultifileLoadSave::parseMultifileContents(data);
    return postProcessParsedData(data, editMode);
}

ColumnType* Parser::getType(const rt::String& str) {
    if (str.isNull()) rt::throwNull(u"Null column type");
    rt::String name = str;
    rt::String arg;
    rt::Int colon = str.indexOf(u":");
    if (colon >= 1) {
        name = str.substr(0, colon);
        arg = str.substr(colon + 1);
    }
    ColumnType::Kind kind = ColumnType::TId;
    if (!kindOfName(name, kind)) throw rt::Error(u"Unknown type " + name);
    switch (kind) {
    case ColumnType::TImage: throw rt::Error(u"TImage is unsupported.");
    case ColumnType::TCustom: throw rt::Error(u"TCustom is unsupported.");
    case ColumnType::TLayer: throw rt::Error(u"TLayer is unsupported.");
    case ColumnType::TEnum: return ColumnType::makeEnum(splitNames(arg));
    case ColumnType::TFlags: return ColumnType::makeFlags(splitNames(arg));
    case ColumnType::TRef: return ColumnType::makeRef(arg);
    default: return ColumnType::of(kind);
    }
}

rt::DynRecord* Parser::postProcessParsedData(rt::DynRecord* data, bool editMode) {
    rt::DynArray* sheets = data->get(u"sheets").asArray();
    if (sheets)
        for (const rt::Dyn& s : *sheets) {
            rt::DynRecord* sheet = s.asRecord();
            if (!sheet) rt::throwNull(u"Null sheet");
            convertColumns(sheet->get(u"columns").asArray());
        }
    if (rt::DynArray* customTypes = data->get(u"customTypes").asArray())
        for (const rt::Dyn& t : *customTypes) {
            rt::DynArray* cases = t.field(u"cases").asArray();
            if (!cases) continue;
            for (const rt::Dyn& c : *cases) convertColumns(c.field(u"args").asArray());
        }
    if (!editMode || !sheets) return data;
    for (const rt::Dyn& s : *sheets) resolveSeparators(s.asRecord());
    return data;
}

}  // namespace cdb
