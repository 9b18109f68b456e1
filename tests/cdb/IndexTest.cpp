#include "cdb/IndexId.h"

#include <gtest/gtest.h>

#include "cdb/Parser.h"
#include "rt/Error.h"
#include "rt/Json.h"

namespace {

// A document as the parser leaves it, from JSON text.
rt::DynRecord* document(const char* json) {
    return cdb::Parser::postProcessParsedData(rt::Json::parse(std::string_view(json)).asRecord(), false);
}

const char* ITEMS = R"({"sheets": [
    {"name": "item", "props": {"hasIndex": true},
     "columns": [{"name": "label", "typeStr": "String"}, {"name": "code", "typeStr": "Id"}],
     "lines": [{"code": "a", "v": 1}, {"code": "b", "v": 2}, {"code": "a", "v": 3}, {"code": ""}, {"v": 5},
               {"code": 5, "v": 6}]},
    {"name": "item", "props": {}, "columns": [], "lines": [{"code": "other sheet"}]},
    {"name": "plain", "props": {}, "columns": [{"name": "x", "typeStr": "Int"}], "lines": [{"x": 1}]}]})";

}  // namespace

TEST(cdb_Index, IdsIndexTheFirstIdColumnLastRowWinning) {
    auto* index = cdb::IndexId::create(document(ITEMS), u"item");
    EXPECT_EQ(index->all->length(), 6);  // the first sheet of that name
    EXPECT_EQ(index->byIndex->length(), 4);  // a, b, a, 5: empty and missing ids are left out
    EXPECT_EQ(index->byId->size(), 3);
    EXPECT_EQ(index->resolve(u"a")->get(u"v"), rt::Dyn(3));
    EXPECT_EQ(index->byIndex->get(0)->get(u"v"), rt::Dyn(1));
    EXPECT_EQ(index->resolve(u"5")->get(u"v"), rt::Dyn(6));  // a numeric id under its text
    EXPECT_EQ(index->resolve(rt::String()), nullptr);
    EXPECT_EQ(index->resolve(u"zz", true), nullptr);
    try {
        index->resolve(u"zz");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Missing item.zz"));
    }
    // hasIndex numbers every row, with or without id, by its position.
    for (rt::Int i = 0; i < index->all->length(); i++) EXPECT_EQ(index->all->get(i).field(u"index"), rt::Dyn(i));
    // The index shares the document's rows.
    EXPECT_EQ(index->all, index->sheet->get(u"lines").asArray());
}

TEST(cdb_Index, SheetsWithoutIdsAndMissingSheets) {
    rt::DynRecord* doc = document(ITEMS);
    auto* plain = cdb::IndexId::create(doc, u"plain");
    EXPECT_EQ(plain->all->length(), 1);
    EXPECT_EQ(plain->byId->size(), 0);
    EXPECT_EQ(plain->byIndex->length(), 0);
    EXPECT_FALSE(plain->all->get(0).asRecord()->exists(u"index"));
    auto* plainIndex = cdb::Index::create(doc, u"plain");
    EXPECT_EQ(plainIndex->all, plain->all);
    for (bool withIds : {false, true}) {
        try {
            if (withIds)
                cdb::IndexId::create(doc, u"gui");
            else
                cdb::Index::create(doc, u"gui");
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.message(), rt::String(u"'gui' not found in CDB data"));
        }
    }
}

TEST(cdb_Index, ReloadKeepsRowIdentityWithTheNewValues) {
    auto* index = cdb::IndexId::create(document(R"({"sheets": [{"name": "item", "props": {},
        "columns": [{"name": "id", "typeStr": "Id"}],
        "lines": [{"id": "a", "gone": true, "v": 1}, {"id": "b", "v": 2}, {"id": "c", "v": 3}]}]})"),
                                   u"item");
    rt::DynRecord* a = index->resolve(u"a");
    rt::DynRecord* c = index->resolve(u"c");
    rt::DynRecord* next = document(R"({"sheets": [{"name": "item", "props": {},
        "columns": [{"name": "id", "typeStr": "Id"}],
        "lines": [{"id": "new", "v": 9}, {"v": 10, "id": "a", "added": "x"}, {"id": "b", "v": 20}]}]})");
    index->reload(next);

    EXPECT_EQ(index->resolve(u"a"), a);  // the same object, with the new values
    EXPECT_EQ(a->get(u"v"), rt::Dyn(10));
    EXPECT_EQ(a->get(u"added"), rt::Dyn(u"x"));
    EXPECT_FALSE(a->exists(u"gone"));
    // The old object stands where the new row stood, in the id list and in the document.
    EXPECT_EQ(index->byIndex->get(1), a);
    EXPECT_EQ(index->all->get(1).asRecord(), a);
    EXPECT_EQ(next->get(u"sheets").asArray()->get(0).field(u"lines").asArray()->get(1).asRecord(), a);
    // A row new in the document is used as it is; a vanished id is no longer indexed, but the
    // object held elsewhere keeps its values.
    EXPECT_EQ(index->resolve(u"new")->get(u"v"), rt::Dyn(9));
    EXPECT_EQ(index->resolve(u"c", true), nullptr);
    EXPECT_EQ(c->get(u"v"), rt::Dyn(3));

    EXPECT_THROW(index->reload(document(R"({"sheets": []})")), rt::Error);
}

TEST(cdb_Index, ResolveInReadsAReferenceColumn) {
    auto* index = cdb::IndexId::create(document(ITEMS), u"item");
    auto* entry = new rt::DynRecord();
    EXPECT_EQ(cdb::IndexId::resolveIn(index, entry, u"ref"), nullptr);
    entry->set(u"ref", rt::Dyn(u"b"));
    EXPECT_EQ(cdb::IndexId::resolveIn(index, entry, u"ref")->get(u"v"), rt::Dyn(2));
    entry->set(u"ref", rt::Dyn(u""));
    EXPECT_THROW(cdb::IndexId::resolveIn(index, entry, u"ref"), rt::Error);
    try {
        cdb::IndexId::resolveIn(index, nullptr, u"ref");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.kind(), rt::ErrorKind::NullReference);
    }
}
