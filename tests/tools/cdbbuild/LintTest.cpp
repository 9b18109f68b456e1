#include "cdbbuild/Lint.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "Data.h"
#include "cdbbuild/SourceReader.h"
#include "cdbbuild/Writer.h"
#include "rt/File.h"
#include "rt/Json.h"

namespace {

rt::String freshDir() {
    static int counter = 0;
    rt::String dir = rt::String::fromUtf8(testing::TempDir()) + u"cdbbuild_" + rt::String::ofInt(getpid()) + u"_" +
                     rt::String::ofInt(counter++);
    rt::File::createDirectory(dir + u"/sheets");
    return dir;
}

// Sources holding every sheet the game indexes, each empty with an id column (or a plain one),
// except the sheets given as JSON texts.
rt::String writeSources(std::initializer_list<const char*> sheets, const char* required = "{}") {
    rt::String dir = freshDir();
    auto* names = new rt::DynArray();
    auto* given = new rt::Map<rt::String, rt::String>();
    for (const char* s : sheets) {
        rt::String text = rt::String::fromUtf8(s);
        given->set(rt::Json::parse(text).field(u"name").asString(), text);
    }
    for (const rt::String& name : *Data::sheetNames()) {
        names->push(rt::Dyn(name));
        rt::String text = given->exists(name) ? given->get(name)
                          : Data::isIdSheet(name)
                              ? u"{\"name\": \"" + name + u"\", \"columns\": [{\"name\": \"id\", \"type\": \"Id\"}], \"lines\": []}"
                              : u"{\"name\": \"" + name + u"\", \"columns\": [{\"name\": \"item\", \"type\": \"String\"}]}";
        rt::File::saveText(dir + u"/sheets/" + name + u".json", text);
    }
    for (const auto& e : *given)
        if (!names->contains(rt::Dyn(e.key))) names->push(rt::Dyn(e.key));
    rt::File::saveText(dir + u"/database.json", u"{\"sheets\": " + rt::Json::stringify(rt::Dyn(names)) +
                                                    u", \"requiredRows\": " + rt::String::fromUtf8(required) + u"}");
    return dir;
}

rt::String problemsOf(const rt::String& dir) {
    cdbbuild::SourceReader sources(dir);
    if (!sources.problems->isEmpty()) return rt::join(sources.problems, u"\n");
    return rt::join(cdbbuild::Lint::checkDocument(sources.document, sources.requiredRows), u"\n");
}

const char* ITEM = R"({"name": "item", "columns": [
    {"name": "id", "type": "Id"}, {"name": "cost", "type": "Int"}, {"name": "gain", "type": "Float", "opt": true},
    {"name": "kind", "type": "Enum:a,b"}, {"name": "tint", "type": "Color"}, {"name": "icon", "type": "TilePos"},
    {"name": "tier1", "type": "Ref:tier"},
    {"name": "tags", "type": "List", "columns": [{"name": "tag", "type": "Ref:itemTag"}]},
    {"name": "props", "type": "Properties", "columns": [{"name": "power", "type": "Dynamic"}, {"name": "item", "type": "Ref:item"}]},
    {"name": "free", "type": "List"}],
  "lines": [%s]})";

rt::String itemSheet(const char* rows) {
    char buffer[4096];
    std::snprintf(buffer, sizeof buffer, ITEM, rows);
    return rt::String::fromUtf8(buffer);
}

}  // namespace

TEST(cdbbuild_Lint, TheSampleSourcesAreClean) {
    EXPECT_EQ(problemsOf(rt::String::fromUtf8(VV_SOURCE_DIR "/content/data")), rt::String(u""));
}

TEST(cdbbuild_Lint, EachPlantedFaultIsNamed) {
    struct Case {
        const char* rows;         // rows of the item sheet above
        const char16_t* problem;  // a text the lint must report
    };
    for (Case c : {
             Case{R"({"id": "A"}, {"id": "B", "cost": 1, "gain": null, "kind": 1, "tint": 255, "tags": [], "free": [{"x": 1}],
                    "props": {"power": [1, 2], "item": "A"}, "icon": {"file": "f.png", "size": 16, "x": 1, "y": 2}})",
                  nullptr},
             Case{R"({"id": "A"}, {"id": "A"})", u"item: the id A is used twice"},
             Case{R"({"cost": 1})", u"item row 0: no id"},
             Case{R"({"id": "a/b"})", u"cannot name a row file"},
             Case{R"({"id": "A", "tier1": "Gold"})", u"item row 0.tier1: refers to tier Gold, which is missing"},
             Case{R"({"id": "A", "tier1": ""})", u"item row 0.tier1: expected the id of a row"},
             Case{R"({"id": "A", "tags": [{"tag": "Sharp"}]})", u"item row 0.tags[0].tag: refers to itemTag Sharp"},
             Case{R"({"id": "A", "props": {"item": "Z"}})", u"item row 0.props.item: refers to item Z, which is missing"},
             Case{R"({"id": "A", "props": {"weight": 1}})", u"item row 0.props: no column weight"},
             Case{R"({"id": "A", "cost": 1.5})", u"item row 0.cost: expected an integer"},
             Case{R"({"id": "A", "gain": "x"})", u"item row 0.gain: expected a number"},
             Case{R"({"id": "A", "cost": null})", u"item row 0.cost: null in a column that is not optional"},
             Case{R"({"id": "A", "kind": 2})", u"item row 0.kind: expected the index of one of the enum's values"},
             Case{R"({"id": "A", "tint": 16777216})", u"item row 0.tint: expected a colour"},
             Case{R"({"id": "A", "icon": {"file": "f", "size": 1, "x": 0}})", u"item row 0.icon: expected a tile position"},
             Case{R"({"id": "A", "tags": {}})", u"item row 0.tags: expected a list"},
             Case{R"({"id": "A", "free": [3]})", u"item row 0.free[0]: not an object"},
             Case{R"({"id": "A", "colour": 3})", u"item row 0: no column colour"},
             Case{R"("Group", {"id": "A"}, "Empty")", u"item: a group title without rows after it"},
             Case{R"("a/b", {"id": "A"})", u"cannot name a folder"},
         }) {
        rt::String sheet = itemSheet(c.rows);
        rt::String problems = problemsOf(writeSources(
            {sheet.utf8(), R"({"name": "tier", "columns": [{"name": "id", "type": "Id"}], "lines": [{"id": "Brutality"}]})"}));
        if (!c.problem)
            EXPECT_EQ(problems, rt::String(u"")) << c.rows;
        else
            EXPECT_TRUE(problems.contains(rt::String::fromUnits(c.problem))) << c.rows << "\n" << problems.utf8();
    }
}

TEST(cdbbuild_Lint, SheetsTypesAndRequiredRows) {
    struct Case {
        std::initializer_list<const char*> sheets;
        const char* required;
        const char16_t* problem;
    };
    for (const Case& c : {
             Case{{R"({"name": "gui", "columns": [{"name": "id", "type": "Id"}, {"name": "pic", "type": "Image"}]})"}, "{}",
                  u"gui: column pic: TImage is unsupported."},
             Case{{R"({"name": "gui", "columns": [{"name": "id", "type": "Id"}, {"name": "l", "type": "Layer:x"}]})"}, "{}",
                  u"gui: column l: TLayer is unsupported."},
             Case{{R"({"name": "gui", "columns": [{"name": "id", "type": "Id"}, {"name": "x", "type": "05"}]})"}, "{}",
                  u"gui: column x: Unknown type 05"},
             Case{{R"({"name": "gui", "columns": [{"name": "id", "type": "Id"}, {"name": "r", "type": "Ref:nothing"}]})"},
                  "{}", u"gui: column r refers to no sheet nothing"},
             Case{{R"({"name": "gui", "columns": [{"name": "id", "type": "Id"}, {"name": "id", "type": "String"}]})"}, "{}",
                  u"gui: column id appears twice"},
             Case{{}, R"({"level": ["PrisonStart"]})", u"the game reads level PrisonStart, which is missing"},
             Case{{}, R"({"weapon": ["x"]})", u"rows are required of weapon, which has no ids"},
         }) {
        rt::String problems = problemsOf(writeSources(c.sheets, c.required));
        EXPECT_TRUE(problems.contains(rt::String::fromUnits(c.problem))) << problems.utf8();
    }
    // A sheet the game indexes that the sources leave out.
    rt::String dir = writeSources({});
    rt::DynRecord* index = rt::Json::parse(rt::File::getText(dir + u"/database.json")).asRecord();
    index->get(u"sheets").asArray()->remove(rt::Dyn(u"gui"));
    rt::File::saveText(dir + u"/database.json", rt::Json::stringify(rt::Dyn(index)));
    EXPECT_TRUE(problemsOf(dir).contains(u"the game indexes the sheet gui, which is missing"));
}

TEST(cdbbuild_Lint, WrittenLayoutsLoadAndAgreeOrAreRefused) {
    const char* difficulty = R"({"name": "difficulty", "columns": [{"name": "id", "type": "Id"},
        {"name": "levelSettings", "type": "List", "columns": [{"name": "level", "type": "Ref:level"}, {"name": "mobAtkTier", "type": "Int"}]}],
        "lines": [{"id": "Normal", "levelSettings": [{"level": "%s", "mobAtkTier": 1}]}]})";
    const char* level = R"({"name": "level", "props": {"hasIndex": true}, "columns": [{"name": "id", "type": "Id"}],
        "lines": [{"id": "Other"}, "Start", {"id": "PrisonStart"}, {"id": "Next"}]})";
    const char* truelle = R"({"name": "truelle", "columns": [{"name": "id", "type": "Id"}, {"name": "value0", "type": "Dynamic"}],
        "lines": [{"id": "HeroLifeStartScale", "value0": [0.1, 0.1, 0.1]}, {"id": "HeroLifeTierCap", "value0": [5, 5, 5]}]})";
    const char* plain = R"({"name": "skin", "columns": [{"name": "model", "type": "String"}],
        "lines": [{"model": "a"}, "Alt", {"model": "b"}]})";
    for (const char* settingsLevel : {"PrisonStart", "Other"}) {
        char buffer[1024];
        std::snprintf(buffer, sizeof buffer, difficulty, settingsLevel);
        rt::String src = writeSources({buffer, level, truelle, plain});
        cdbbuild::SourceReader sources(src);
        ASSERT_TRUE(sources.problems->isEmpty());
        ASSERT_TRUE(cdbbuild::Lint::checkDocument(sources.document, sources.requiredRows)->isEmpty());
        rt::String out = src + u"/out";
        auto* problems = new rt::Array<rt::String>();
        cdbbuild::Writer::writeMultifile(sources.document, out + u"/multifile", u"data.cdb", problems);
        cdbbuild::Writer::writeSingle(sources.document, out + u"/data.cdb");
        EXPECT_TRUE(problems->isEmpty());
        EXPECT_TRUE(rt::File::exists(out + u"/multifile/cdb/level/Start/Next.row"));
        EXPECT_TRUE(rt::File::exists(out + u"/multifile/cdb/skin/Alt/_1.row"));
        rt::String written = rt::join(cdbbuild::Lint::checkWritten(out, out + u"/multifile"), u"\n");
        if (std::string_view(settingsLevel) == "PrisonStart")
            EXPECT_EQ(written, rt::String(u""));
        else  // a difficulty without the first level's tiers fails both layouts at load
            EXPECT_TRUE(written.contains(u"single-file layout: Difficulty Normal has no levelSettings for PrisonStart"))
                << written.utf8();
    }
}
