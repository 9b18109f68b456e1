#include "cdb/MultifileLoadSave.h"

#include <gtest/gtest.h>

#include "cdb/Parser.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Map.h"
#include "support/Errors.h"

namespace {

const char* MAIN = R"({"format": "uz-multifile", "customTypes": [], "sheets": [
    {"name": "s", "columns": [{"name": "id", "typeStr": "Id"}], "props": {},
     "lines": [{"id": "stale"}], "separators": [9]}]})";

// A multi-file database whose sheet "s" lists `index`; every listed entry has its row file
// unless it is in `missing`.
rt::Map<rt::String, rt::Bytes*>* serveSheet(const char* index, std::initializer_list<const char16_t*> missing = {}) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"data.cdb", rt::Bytes::ofData(MAIN, std::strlen(MAIN)));
    files->set(u"cdb/s/_table.index", rt::Bytes::ofData(index, std::strlen(index)));
    for (const rt::Dyn& e : *rt::Json::parse(std::string_view(index)).asArray()) {
        rt::String entry = e.asString();
        bool skip = false;
        for (const char16_t* m : missing) skip = skip || entry == rt::String::fromUnits(m);
        if (skip) continue;
        rt::String id = entry.substr(entry.lastIndexOf(u"/") + 1);
        files->set(u"cdb/s/" + entry + u".row", rt::Bytes::ofText(u"{\"id\": \"" + id + u"\"}"));
    }
    cdb::MultifileLoadSave::fileReader = [files](rt::String path) { return files->get(path); };
    return files;
}

rt::DynRecord* sheetS() { return cdb::Parser::parseFrom(u"data.cdb", false)->get(u"sheets").asArray()->get(0).asRecord(); }

rt::String ids(rt::DynRecord* sheet) {
    auto* out = new rt::Array<rt::String>();
    for (const rt::Dyn& row : *sheet->get(u"lines").asArray()) out->push(row.field(u"id").asString());
    return rt::join(out, u",");
}

rt::String errorOf(const char* index, std::initializer_list<const char16_t*> missing = {}) {
    serveSheet(index, missing);
    return vvtest::errorMessage([] { sheetS(); });
}

}  // namespace

TEST(cdb_MultifileLoadSave, TitledEntriesStartGroupsAndRowsComeFromTheirFiles) {
    struct Case {
        const char* index;
        const char16_t* rows;
        const char16_t* separators;
        const char16_t* titles;
    };
    for (Case c : {
             Case{R"(["a", "T1/b", "T1/c", "T2/d", "e"])", u"a,b,c,d,e", u"[1,3]", u"[\"T1\",\"T2\"]"},
             // An untitled entry does not end the group: T1 after it is not a new group.
             Case{R"(["T1/a", "b", "T1/c"])", u"a,b,c", u"[0]", u"[\"T1\"]"},
             Case{R"(["T1/a", "T2/b", "T1/c"])", u"a,b,c", u"[0,1,2]", u"[\"T1\",\"T2\",\"T1\"]"},
             Case{R"([])", u"", u"[]", u"[]"},
         }) {
        serveSheet(c.index);
        rt::DynRecord* s = sheetS();
        EXPECT_EQ(ids(s), rt::String::fromUnits(c.rows)) << c.index;
        EXPECT_EQ(rt::Json::stringify(s->get(u"separators")), rt::String::fromUnits(c.separators)) << c.index;
        EXPECT_EQ(rt::Json::stringify(s->get(u"props").field(u"separatorTitles")), rt::String::fromUnits(c.titles))
            << c.index;
    }
}

TEST(cdb_MultifileLoadSave, RowFilesAreReadFromTheTitleFolder) {
    rt::Map<rt::String, rt::Bytes*>* files = serveSheet(R"(["T1/b"])");
    files->set(u"cdb/s/T1/b.row", rt::Bytes::ofText(u"{\"id\": \"b\", \"from\": \"T1 folder\"}"));
    EXPECT_EQ(sheetS()->get(u"lines").asArray()->get(0).field(u"from"), rt::Dyn(u"T1 folder"));
}

TEST(cdb_MultifileLoadSave, BadIndexesAndMissingFilesFail) {
    EXPECT_EQ(errorOf(R"(["a", "x/y/z"])"), rt::String(u"illegal row identifier in index: x/y/z"));
    EXPECT_TRUE(errorOf(R"(["a", "b"])", {u"b"}).contains(u"cdb/s/b.row"));
    serveSheet(R"(["a"])")->set(u"cdb/s/a.row", rt::Bytes::ofText(u"{\"id\": "));
    EXPECT_THROW(sheetS(), rt::Error);
}

TEST(cdb_MultifileLoadSave, SheetWithoutIndexHasNoRowsAndSheetWithoutPropsFails) {
    rt::Map<rt::String, rt::Bytes*>* files = serveSheet(R"(["a"])");
    files->remove(u"cdb/s/_table.index");
    rt::DynRecord* s = sheetS();
    // Whatever the main file held is replaced.
    EXPECT_EQ(s->get(u"lines").asArray()->length(), 0);
    EXPECT_EQ(s->get(u"separators").asArray()->length(), 0);

    const char* noProps = R"({"format": "uz-multifile", "sheets": [{"name": "s", "columns": []}]})";
    files->set(u"data.cdb", rt::Bytes::ofData(noProps, std::strlen(noProps)));
    EXPECT_THROW(sheetS(), rt::Error);
}
