#include "src/DataFixture.h"

#include "Cdb.h"
#include "CdbKindsByName.h"
#include "Const.h"
#include "Data.h"
#include "cdb/MultifileLoadSave.h"
#include "rt/Json.h"

namespace fixture {

namespace {

rt::DynArray* expandColumns(const rt::Dyn& columns) {
    if (columns.kind() != rt::Dyn::Kind::String) return columns.asArray();
    auto* out = new rt::DynArray();
    for (const rt::String& token : *columns.asString().split(u" ")) {
        if (token.length() == 0) continue;
        rt::Int colon = token.indexOf(u":");
        auto* column = new rt::DynRecord();
        column->set(u"name", rt::Dyn(token.substr(0, colon)));
        rt::String type = token.substr(colon + 1);
        if (type.endsWith(u"?")) {
            type = type.substr(0, type.length() - 1);
            column->set(u"opt", rt::Dyn(true));
        }
        column->set(u"typeStr", rt::Dyn(type));
        out->push(rt::Dyn(column));
    }
    return out;
}

}  // namespace

void useFiles(rt::Map<rt::String, rt::Bytes*>* files) {
    cdb::MultifileLoadSave::fileReader = [files](rt::String path) { return files->get(path); };
}

rt::String databaseText(const char* sheetsJson) {
    rt::DynArray* given = rt::Json::parse(std::string_view(sheetsJson)).asArray();
    auto* sheets = new rt::DynArray();
    for (const rt::Dyn& s : *given) {
        rt::DynRecord* sheet = s.asRecord();
        sheet->set(u"columns", rt::Dyn(expandColumns(sheet->get(u"columns"))));
        if (!sheet->exists(u"lines")) sheet->set(u"lines", rt::Dyn::array());
        if (!sheet->exists(u"props")) sheet->set(u"props", rt::Dyn::record());
        sheets->push(s);
    }
    for (const rt::String& name : *Data::sheetNames()) {
        bool present = false;
        for (const rt::Dyn& s : *given) present = present || s.field(u"name") == rt::Dyn(name);
        if (present) continue;
        auto* sheet = new rt::DynRecord();
        sheet->set(u"name", rt::Dyn(name));
        sheet->set(u"columns", rt::Dyn(expandColumns(rt::Dyn(Data::isIdSheet(name) ? rt::String(u"id:Id") : rt::String(u"item:String")))));
        sheet->set(u"lines", rt::Dyn::array());
        sheet->set(u"props", rt::Dyn::record());
        sheets->push(rt::Dyn(sheet));
    }
    auto* root = new rt::DynRecord();
    root->set(u"sheets", rt::Dyn(sheets));
    root->set(u"customTypes", rt::Dyn::array());
    root->set(u"compress", rt::Dyn(false));
    return rt::Json::stringify(rt::Dyn(root));
}

void loadDatabase(const char* sheetsJson) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"data.cdb", rt::Bytes::ofText(databaseText(sheetsJson)));
    useFiles(files);
    Data::loadFrom(Const::CDB_PATH);
    Const::invalidateCache();
    Cdb::NO_RANDOM = false;
    CdbKindsByName::roomMarker = CdbKindsByName::lightConf = CdbKindsByName::mob = nullptr;
    CdbKindsByName::item = CdbKindsByName::level = CdbKindsByName::layer = nullptr;
}

}  // namespace fixture
