#include "level/LevelGen.h"

#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/IndexId.h"
#include "level/LevelStruct.h"
#include "libs/Rand.h"
#include "src/level/LevelGenFixture.h"
#include "src/level/gen/TemplateFixture.h"
#include "support/Errors.h"

using level::LevelGen;
using level::LevelMap;
using level::LevelStruct;
using level::RoomNode;

namespace {

std::string S(const rt::String& s) { return s.toStdString(); }

// start -> end, and behind a background door of start a cellar on a map of its own.
class CellarRecipe : public LevelStruct {
public:
    using LevelStruct::LevelStruct;
    RoomNode* buildMainRooms() override {
        RoomNode* start = createNode(u"Entrance", rt::String(), std::nullopt, u"start");
        createNode(u"Exit", rt::String(), std::nullopt, u"end")->branchTo(start);
        start->addZChild(createNode(u"Combat", rt::String(), std::nullopt, u"cellar"));
        return start;
    }
};

// One room with five children of different link constraints, created loosest first.
class FanRecipe : public LevelStruct {
public:
    using LevelStruct::LevelStruct;
    RoomNode* buildMainRooms() override {
        RoomNode* start = createNode(u"Entrance", rt::String(), std::nullopt, u"start");
        const std::pair<const char16_t*, level::LinkConstraint> kids[] = {
            {u"all", level::LinkConstraint::All}, {u"h", level::LinkConstraint::HorizontalOnly},
            {u"up", level::LinkConstraint::UpOnly}, {u"v", level::LinkConstraint::VerticalOnly},
            {u"down", level::LinkConstraint::DownOnly}};
        for (const auto& k : kids)
            createNode(u"Combat", rt::String(), std::nullopt, rt::String::fromUnits(k.first))
                ->setConstraint(k.second)
                ->branchTo(start);
        return start;
    }
};

LevelStruct* makeFan(level::GenContext* u, rt::DynRecord* row, libs::Rand* rng) { return new FanRecipe(u, row, rng); }
LevelStruct* makeBase(level::GenContext* u, rt::DynRecord* row, libs::Rand* rng) { return new LevelStruct(u, row, rng); }
LevelStruct* makeCellar(level::GenContext* u, rt::DynRecord* row, libs::Rand* rng) {
    return new CellarRecipe(u, row, rng);
}

// Rooms in a row: entrances on the left, exits on the right; every room may hold a background door.
fixture::TestCatalog* rowCatalog(bool blocked = false) {
    auto* cat = new fixture::TestCatalog();
    auto room = [&](const char16_t* id, const char16_t* type, rt::Int wid, bool enter, bool exit, bool first) {
        fixture::TestTemplate* t = cat->add(rt::String::fromUnits(id), rt::String::fromUnits(type), wid, 6);
        t->draw({});
        t->cols = new rt::Array<level::ColType>(wid * 6);
        for (rt::Int x = 0; x < wid; x++) (*t->cols)[x + 5 * wid] = level::ColType::Plain;  // a floor
        if (enter) t->door('L', 4, level::RoomLinkType::Enter, 2);
        if (exit) t->door('R', 4, level::RoomLinkType::Exit, 2);
        t->zDoors = 1;
        // A room that claims the space of the room before it can never be placed.
        if (blocked && !first) t->reserve(-5, 0, 5, 6);
    };
    room(u"Start", u"Entrance", 10, false, true, true);
    room(u"Fight", u"Combat", 12, true, true, false);
    room(u"Tele", u"Teleport", 8, true, true, false);
    room(u"End", u"Exit", 6, true, false, false);
    return cat;
}

std::string describe(rt::Array<LevelMap*>* maps) {
    std::string s;
    for (LevelMap* m : *maps) {
        s += std::to_string(m->wid) + "x" + std::to_string(m->hei) + ":";
        for (level::Room* r : *m->rooms)
            s += S(r->name) + "@" + std::to_string(r->x) + "," + std::to_string(r->y) + " ";
        rt::Int h = 0;
        for (rt::Int i = 0; i < m->wid * m->hei; i++) h = h * 31 + (*m->collisions)[i];
        s += "#" + std::to_string(h) + "|";
    }
    return s;
}

}  // namespace

TEST(level_LevelGen, OneSeedGivesOneLevelAndTheSignOfTheSeedDoesNotMatter) {
    fixture::loadLevelGenDatabase();
    LevelStruct::registerRecipe(u"Cavern", &makeBase);
    auto* user = new fixture::TestGenContext();
    rt::DynRecord* row = Data::level->resolve(u"Cavern");
    std::string first;
    for (rt::Int seed : {1234, 1234, -1234}) {
        auto* gen = new LevelGen(rowCatalog());
        rt::Array<LevelMap*>* maps = gen->generate(user, seed, row);
        ASSERT_EQ(maps->length(), 1);
        EXPECT_EQ(gen->countTryWithDifferentSeed, 0);
        std::string d = describe(maps);
        if (first.empty()) first = d;
        else EXPECT_EQ(d, first) << seed;
    }
    // The plan: an entrance, three combats and an exit in a row, teleports spread between them.
    EXPECT_NE(first.find("start@15,15"), std::string::npos) << first;
    EXPECT_NE(first.find("end@"), std::string::npos) << first;
    EXPECT_NE(first.find("Teleport"), std::string::npos) << first;
    EXPECT_EQ(user->gameSeed, 0);  // the run's seed stays
}

TEST(level_LevelGen, GraphIsNumberedBreadthFirstWithTheMostConstrainedChildrenFirst) {
    fixture::loadLevelGenDatabase();
    LevelStruct::registerRecipe(u"Cavern", &makeBase);
    auto* user = new fixture::TestGenContext();
    auto* gen = new LevelGen(rowCatalog());
    RoomNode* root = gen->generateGraph(user, Data::level->resolve(u"Cavern"), new libs::Rand(3));
    auto* queue = new rt::Array<RoomNode*>();
    queue->push(root);
    for (rt::Int head = 0; head < queue->length(); head++) {
        RoomNode* n = (*queue)[head];
        EXPECT_EQ(n->id, head) << S(n->uid);
        EXPECT_EQ(n->spawnDistance, n->countParents()) << S(n->uid);
        for (RoomNode* c : *n->children) queue->push(c);
    }
    EXPECT_EQ(S(root->uid), "start");
    EXPECT_NE(root->searchChildren(u"Exit"), nullptr);


    // Children are ordered by how few link directions they allow; equal ones keep their order.
    LevelStruct::registerRecipe(u"Observatory", &makeFan);
    RoomNode* fan = gen->generateGraph(user, Data::level->resolve(u"Observatory"), new libs::Rand(3));
    EXPECT_EQ(S(fixture::uids(fan->children)), "up,down,h,v,all");
}

TEST(level_LevelGen, BackgroundDoorsLinkRoomsAcrossMaps) {
    fixture::loadLevelGenDatabase();
    LevelStruct::registerRecipe(u"Astrolab", &makeCellar);
    auto* user = new fixture::TestGenContext();
    auto* gen = new LevelGen(rowCatalog());
    rt::Array<LevelMap*>* maps = gen->generate(user, 99, Data::level->resolve(u"Astrolab"));
    ASSERT_EQ(maps->length(), 2);
    level::Room* start = nullptr;
    for (level::Room* r : *(*maps)[0]->rooms)
        if (r->name == u"start") start = r;
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->zLinks, nullptr);
    ASSERT_EQ(start->zLinks->length(), 1);
    EXPECT_EQ((*start->zLinks)[0]->map, (*maps)[1]);
    level::Room* cellar = (*(*maps)[1]->rooms)[0];
    EXPECT_EQ(S(cellar->name), "cellar");
    EXPECT_TRUE(cellar->isZChild);
    ASSERT_EQ(cellar->zLinks->length(), 1);
    EXPECT_EQ((*cellar->zLinks)[0]->map, (*maps)[0]);
    EXPECT_EQ((*cellar->zLinks)[0]->id, (*start->zLinks)[0]->id);
}

TEST(level_LevelGen, AFailingSeedIsReplacedUntilGenerationGivesUp) {
    fixture::loadLevelGenDatabase();
    LevelStruct::registerRecipe(u"Cavern", &makeBase);
    auto* user = new fixture::TestGenContext();
    user->gameSeed = -1;
    rt::Int ticks = 0;
    auto* gen = new LevelGen(rowCatalog(true), [&ticks] { ticks++; });
    // Two seeds left before giving up: the first fails and is replaced, the second gives up.
    gen->countTryWithDifferentSeed = 98;
    level::SeedErrorException* failure = nullptr;
    try {
        gen->generate(user, 555, Data::level->resolve(u"Cavern"), false);
    } catch (const rt::Error& e) {
        failure = dynamic_cast<level::SeedErrorException*>(e.payload());
    }
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(gen->countTryWithDifferentSeed, 99);
    EXPECT_GE(user->gameSeed, 0);
    EXPECT_LT(user->gameSeed, 999999);
    // The replacement seed is used as it stands.
    EXPECT_EQ(S(failure->text), "LevelGen: id=Cavern seed=" + std::to_string(user->gameSeed) +
                                    " over 2 seed retry, e=Seed error");
    // The first room could never place its child: five attempts of 2048 tries each.
    EXPECT_EQ(failure->roomErrors->get(u"start"), 5 * 2048);
    std::string text = S(failure->toString());
    EXPECT_NE(text.find("Room errors:\nstart => 10240\n"), std::string::npos) << text;
    EXPECT_NE(text.find("digraph startRoot {\n\tstart[label=\"start(id=0,rType=Entrance,g=Common,forced=,d=0)\nErrors: "
                        "10240\", color=red];\n"),
              std::string::npos)
        << text;
    EXPECT_GT(ticks, 10);
}

TEST(level_LevelGen, TheLevelIdChoosesTheMapBuilder) {
    // The tumulus builder marks every inside room as background wall; the common builder does not.
    fixture::loadLevelGenDatabase();
    LevelStruct::registerRecipe(u"Tumulus", &makeBase);
    LevelStruct::registerRecipe(u"Cavern", &makeBase);
    for (const char16_t* id : {u"Tumulus", u"Cavern"}) {
        auto* gen = new LevelGen(rowCatalog());
        rt::Array<LevelMap*>* maps =
            gen->generate(new fixture::TestGenContext(), 5, Data::level->resolve(rt::String::fromUnits(id)));
        level::Room* first = (*(*maps)[0]->rooms)[0];
        EXPECT_EQ((*maps)[0]->hasSpot(LevelMap::SPOT_BG_WALL, first->x, first->y), rt::String::fromUnits(id) == u"Tumulus")
            << S(rt::String::fromUnits(id));
    }
}
