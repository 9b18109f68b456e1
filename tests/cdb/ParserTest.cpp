#include "cdb/Parser.h"

#include <gtest/gtest.h>

#include "cdb/MultifileLoadSave.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Map.h"

namespace {

void serve(std::initializer_list<std::pair<const char16_t*, const char*>> files) {
    auto* map = new rt::Map<rt::String, rt::Bytes*>();
    for (const auto& f : files) map->set(rt::String::fromUnits(f.first), rt::Bytes::ofData(f.second, std::strlen(f.second)));
    cdb::MultifileLoadSave::fileReader = [map](rt::String path) { return map->get(path); };
}

rt::String messageOf(const char16_t* typeStr) {
    try {
        cdb::Parser::getType(rt::String::fromUnits(typeStr));
    } catch (const rt::Error& e) {
        return e.message();
    }
    return u"(no error)";
}

rt::String names(cdb::ColumnType* t) { return t->values ? rt::join(t->values, u"|") : rt::String(u"(none)"); }

}  // namespace

TEST(cdb_Parser, TypeStringsGiveTheirCaseAndArgument) {
    struct Case {
        const char16_t* str;
        cdb::ColumnType::Kind kind;
        const char16_t* name;    // TRef sheet; nullptr for none
        const char16_t* values;  // TEnum / TFlags names joined by |
    };
    for (Case c : {
             Case{u"Ref:item", cdb::ColumnType::TRef, u"item", u"(none)"},
             Case{u"6:item", cdb::ColumnType::TRef, u"item", u"(none)"},
             Case{u"Ref:", cdb::ColumnType::TRef, u"", u"(none)"},
             Case{u"Ref", cdb::ColumnType::TRef, nullptr, u"(none)"},
             Case{u"Enum:a,b,c", cdb::ColumnType::TEnum, nullptr, u"a|b|c"},
             Case{u"5:a:b", cdb::ColumnType::TEnum, nullptr, u"a:b"},
             Case{u"Enum:", cdb::ColumnType::TEnum, nullptr, u""},
             Case{u"Flags:x,y", cdb::ColumnType::TFlags, nullptr, u"x|y"},
             Case{u"Id", cdb::ColumnType::TId, nullptr, u"(none)"},
             Case{u"0", cdb::ColumnType::TId, nullptr, u"(none)"},
             Case{u"Float", cdb::ColumnType::TFloat, nullptr, u"(none)"},
             Case{u"11", cdb::ColumnType::TColor, nullptr, u"(none)"},
             Case{u"TilePos", cdb::ColumnType::TTilePos, nullptr, u"(none)"},
             Case{u"17", cdb::ColumnType::TProperties, nullptr, u"(none)"},
             Case{u"Int:ignored", cdb::ColumnType::TInt, nullptr, u"(none)"},
         }) {
        cdb::ColumnType* t = cdb::Parser::getType(rt::String::fromUnits(c.str));
        EXPECT_EQ(t->kind, c.kind) << rt::String::fromUnits(c.str).utf8();
        if (c.kind == cdb::ColumnType::TRef) {
            EXPECT_EQ(t->name.isNull(), c.name == nullptr) << rt::String::fromUnits(c.str).utf8();
            if (c.name) {
                EXPECT_EQ(t->name, rt::String::fromUnits(c.name));
            }
        }
        EXPECT_EQ(names(t), rt::String::fromUnits(c.values)) << rt::String::fromUnits(c.str).utf8();
    }
    // Cases without argument are shared values.
    EXPECT_EQ(cdb::Parser::getType(u"Int"), cdb::Parser::getType(u"3"));
}

TEST(cdb_Parser, RefusedAndUnknownTypesFailWithTheirMessages) {
    struct Case {
        const char16_t* str;
        const char16_t* message;
    };
    for (Case c : {
             Case{u"Image", u"TImage is unsupported."},
             Case{u"7", u"TImage is unsupported."},
             Case{u"Custom:weird", u"TCustom is unsupported."},
             Case{u"9", u"TCustom is unsupported."},
             Case{u"Layer:tiles", u"TLayer is unsupported."},
             Case{u"12", u"TLayer is unsupported."},
             Case{u":5", u"Unknown type :5"},  // a colon in first position does not split
             Case{u"05", u"Unknown type 05"},
             Case{u"id", u"Unknown type id"},
             Case{u"18", u"Unknown type 18"},
             Case{u"Nope:x", u"Unknown type Nope"},
         })
        EXPECT_EQ(messageOf(c.str), rt::String::fromUnits(c.message)) << rt::String::fromUnits(c.str).utf8();
    // Enum and Flags need their names.
    for (const char16_t* s : {u"Enum", u"10"}) {
        try {
            cdb::Parser::getType(rt::String::fromUnits(s));
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
        }
    }
}

TEST(cdb_Parser, SingleFileKeepsRowsAsReadAndConvertsEveryColumnType) {
    serve({{u"data.cdb", R"({"sheets": [
        {"name": "item", "columns": [{"name": "id", "typeStr": "Id"}, {"name": "cost", "typeStr": "Int"},
                                      {"name": "power", "typeStr": "Float", "opt": true}],
         "lines": [{"id": "A", "cost": 3, "power": 2.0}], "separators": [], "props": {}}],
        "customTypes": [{"name": "Effect", "cases": [{"name": "Burn", "args": [{"name": "ratio", "typeStr": "Float"}]}]}],
        "compress": false})"}});
    rt::DynRecord* doc = cdb::Parser::parseFrom(u"data.cdb", false);
    rt::DynRecord* sheet = doc->get(u"sheets").asArray()->get(0).asRecord();
    rt::DynRecord* cost = sheet->get(u"columns").asArray()->get(1).asRecord();
    EXPECT_TRUE(cost->exists(u"typeStr"));
    EXPECT_TRUE(cost->get(u"typeStr").isNull());
    EXPECT_EQ(cdb::ColumnType::ofColumn(cost)->kind, cdb::ColumnType::TInt);
    rt::DynRecord* arg = rt::Dyn(doc).field(u"customTypes").asArray()->get(0).field(u"cases").asArray()->get(0)
                             .field(u"args").asArray()->get(0).asRecord();
    EXPECT_EQ(cdb::ColumnType::ofColumn(arg)->kind, cdb::ColumnType::TFloat);
    // Integers stay integers and floats stay floats, even a float without fraction.
    rt::DynRecord* row = sheet->get(u"lines").asArray()->get(0).asRecord();
    EXPECT_EQ(row->get(u"cost").kind(), rt::Dyn::Kind::Int);
    EXPECT_EQ(row->get(u"power").kind(), rt::Dyn::Kind::Float);
    EXPECT_FALSE(doc->exists(u"format"));
}

TEST(cdb_Parser, MissingDatabaseAndMissingLoaderFail) {
    serve({});
    try {
        cdb::Parser::parseFrom(u"data.cdb", false);
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"CDB content is null"));
    }
    rt::Fn<rt::Bytes*(rt::String)> saved = cdb::MultifileLoadSave::fileReader;
    cdb::MultifileLoadSave::fileReader = nullptr;
    try {
        cdb::MultifileLoadSave::readFile(u"data.cdb");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Resource loader not initialized: call to gcore.Res.initXXX() required"));
    }
    cdb::MultifileLoadSave::fileReader = saved;
}

TEST(cdb_Parser, EditModeTurnsSeparatorIdsIntoRowIndexes) {
    const char* doc = R"({"sheets": [
        {"name": "s", "columns": [{"name": "key", "typeStr": "String"}, {"name": "name", "typeStr": "Id"}],
         "lines": [{"name": "x"}, {"name": "y"}, {"key": "k"}, {"name": "foo"}, {"name": 7}, {"name": "foo"}],
         "separatorIds": [2, "foo", "bar", 7], "props": {}},
        {"name": "kept", "columns": [], "lines": [], "separators": [4], "separatorIds": ["x"], "props": {}}],
        "customTypes": []})";
    serve({{u"data.cdb", doc}});
    rt::DynRecord* edited = cdb::Parser::parseFrom(u"data.cdb", true);
    rt::DynRecord* s = edited->get(u"sheets").asArray()->get(0).asRecord();
    // 2 is taken as it is; foo is the last row with that id; bar names no row; 7 is an
    // integer, taken as it is even though a row has the numeric id 7.
    EXPECT_EQ(rt::Json::stringify(s->get(u"separators")), rt::String(u"[2,5,0,7]"));
    EXPECT_FALSE(s->exists(u"separatorIds"));
    // A sheet that has separators already keeps them and its separatorIds.
    rt::DynRecord* kept = edited->get(u"sheets").asArray()->get(1).asRecord();
    EXPECT_EQ(rt::Json::stringify(kept->get(u"separators")), rt::String(u"[4]"));
    EXPECT_TRUE(kept->exists(u"separatorIds"));

    rt::DynRecord* plain = cdb::Parser::parseFrom(u"data.cdb", false);
    rt::DynRecord* untouched = plain->get(u"sheets").asArray()->get(0).asRecord();
    EXPECT_TRUE(untouched->exists(u"separatorIds"));
    EXPECT_FALSE(untouched->exists(u"separators"));
}
