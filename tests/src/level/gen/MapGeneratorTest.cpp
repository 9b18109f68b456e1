#include "level/gen/MapGenerator.h"

#include <gtest/gtest.h>

#include "Data.h"
#include "cdb/IndexId.h"
#include "libs/Rand.h"
#include "libs/misc/Lib.h"
#include "src/level/LevelGenFixture.h"
#include "src/level/gen/TemplateFixture.h"
#include "support/Errors.h"

using level::LevelStruct;
using level::LinkConstraint;
using level::LinkDirection;
using level::RoomLinkType;
using level::RoomNode;
using level::RoomTemplateLink;
using level::gen::LayoutAttempt;
using level::gen::MapGenerator;

namespace {

std::string S(const rt::String& s) { return s.toStdString(); }

RoomNode* node(LevelStruct* s, const char16_t* type, const char16_t* uid, RoomNode* parent = nullptr) {
    RoomNode* n = s->createNode(rt::String::fromUnits(type), rt::String(), std::nullopt, rt::String::fromUnits(uid));
    if (parent) n->branchTo(parent);
    return n;
}

// A horizontal run of rooms: entrances on the left, exits on the right, doors on row 4.
fixture::TestCatalog* corridorCatalog() {
    auto* cat = new fixture::TestCatalog();
    cat->add(u"Start", u"Entrance", 10, 6)->door('R', 4, RoomLinkType::Exit);
    cat->add(u"Corr", u"Corridor", 8, 6)->door('L', 4, RoomLinkType::Enter)->door('R', 4, RoomLinkType::Exit);
    cat->add(u"Fight", u"Combat", 12, 6)->door('L', 4, RoomLinkType::Enter)->door('R', 4, RoomLinkType::Exit);
    cat->add(u"End", u"Exit", 6, 6)->door('L', 4, RoomLinkType::Enter);
    return cat;
}

struct GenRun {
    LevelStruct* s;
    RoomNode* root;
    LayoutAttempt* res;
    MapGenerator* gen;
    rt::Int ticks = 0;
};

MapGenerator* makeGen(GenRun& r, fixture::TestCatalog* cat, const char16_t* level = u"Plain", rt::Int seed = 7) {
    r.res = new LayoutAttempt();
    rt::Int* ticks = &r.ticks;
    r.gen = new MapGenerator(Data::level->resolve(rt::String::fromUnits(level)), r.root, new libs::Rand(seed), r.res,
                             [ticks] { (*ticks)++; }, cat);
    return r.gen;
}

// Entrance - Corridor - Combat - Corridor - Combat - Combat - Exit.
GenRun corridorRun(rt::Int seed) {
    fixture::loadLevelGenDatabase();
    GenRun r{};
    r.s = fixture::structFor(u"Plain");
    r.root = node(r.s, u"Entrance", u"start");
    RoomNode* p = r.root;
    const char16_t* types[] = {u"Corridor", u"Combat", u"Corridor", u"Combat", u"Combat", u"Exit"};
    for (const char16_t* t : types) p = node(r.s, t, t, p);
    makeGen(r, corridorCatalog(), u"Plain", seed);
    return r;
}

// uid@x,y:template for every placed node, in placement order.
std::string layout(rt::Array<RoomNode*>* placed) {
    std::string out;
    for (RoomNode* n : *placed) {
        out += S(n->uid) + "@" + std::to_string(n->x) + "," + std::to_string(n->y) + ":" +
               S(fixture::TestCatalog::of(n->template_)->name) + " ";
    }
    return out;
}

}  // namespace

TEST(level_gen_MapGenerator, DoorsMeetAndRepeatedOrdinaryRoomsCostTheScore) {
    GenRun r = corridorRun(7);
    r.gen->generate();
    ASSERT_EQ(r.res->maps->length(), 1);
    level::gen::MapResult* m = (*r.res->maps)[0];
    EXPECT_TRUE(m->valid);
    EXPECT_EQ(r.gen->tries, 1);
    EXPECT_EQ(m->root, r.root);
    // Each child's left door lies on its parent's right door: x = parent x + parent door x - child door x.
    EXPECT_EQ(layout(m->placed),
              "start@0,0:Start Corridor@9,0:Corr Combat@16,0:Fight Corridor1@27,0:Corr Combat1@34,0:Fight "
              "Combat2@45,0:Fight Exit@56,0:End ");
    // Corridor twice and Combat three times: 1 + 2 repeats.
    EXPECT_EQ(m->tplRepeat, 3);
    EXPECT_EQ(m->score, -75000);
    EXPECT_EQ(m->lastError, nullptr);
    RoomNode* corridor = (*r.root->children)[0];
    ASSERT_EQ(r.root->childrenLinks->length(), 1);
    EXPECT_EQ((*r.root->childrenLinks)[0]->dir, LinkDirection::Right);
    EXPECT_EQ(corridor->parentLink->dir, LinkDirection::Left);
    EXPECT_EQ(r.gen->xMax, 62);
    EXPECT_EQ(r.gen->yMax, 6);
}

TEST(level_gen_MapGenerator, OneSeedGivesOneLayout) {
    // A plan with real choices: a hub whose three children may take any of its doors, and rooms
    // that come in several shapes.
    auto build = [](rt::Int seed) {
        fixture::loadLevelGenDatabase();
        GenRun r{};
        r.s = fixture::structFor(u"Plain");
        r.root = node(r.s, u"Entrance", u"start");
        RoomNode* hub = node(r.s, u"Corridor", u"hub", r.root);
        for (const char16_t* uid : {u"a", u"b", u"c"}) node(r.s, u"Combat", uid, node(r.s, u"Corridor", uid, hub));
        auto* cat = new fixture::TestCatalog();
        cat->add(u"Start", u"Entrance", 10, 10)->door('R', 5)->door('D', 4);
        cat->add(u"Hub", u"Corridor", 20, 20)->door('L', 10)->door('R', 10)->door('U', 10)->door('D', 10);
        cat->add(u"Tall", u"Corridor", 6, 14)->door('L', 10)->door('R', 10)->door('U', 3)->door('D', 3);
        cat->add(u"Wide", u"Combat", 16, 8)->door('L', 6)->door('R', 6)->door('U', 8);
        cat->add(u"Small", u"Combat", 8, 8)->door('L', 6)->door('D', 4)->door('U', 4);
        makeGen(r, cat, u"Plain", seed);
        r.gen->generate();
        return r;
    };
    for (rt::Int seed : {1, 2, 3}) {
        GenRun a = build(seed);
        GenRun b = build(seed);
        ASSERT_TRUE((*a.res->maps)[0]->valid) << seed;
        EXPECT_EQ(layout((*a.res->maps)[0]->placed), layout((*b.res->maps)[0]->placed)) << seed;
        EXPECT_EQ(a.gen->rnd->seed, b.gen->rnd->seed);
        // No two rooms overlap by more than a shared wall.
        rt::Array<level::RoomRect*>* rects = a.gen->rects;
        for (rt::Int i = 0; i < rects->length(); i++) {
            auto* one = new rt::Array<level::RoomRect*>();
            one->push((*rects)[i]);
            for (rt::Int j = i + 1; j < rects->length(); j++)
                EXPECT_TRUE((*rects)[j]->checkFit(one, 0, 0)) << seed << " " << i << " " << j;
        }
    }
}

TEST(level_gen_MapGenerator, AMapThatNeverFitsGivesUpAfterEveryTry) {
    fixture::loadLevelGenDatabase();
    GenRun r{};
    r.s = fixture::structFor(u"Plain");
    r.root = node(r.s, u"Entrance", u"start");
    node(r.s, u"Combat", u"blocked", r.root);
    auto* cat = new fixture::TestCatalog();
    cat->add(u"Start", u"Entrance", 10, 6)->door('R', 4, RoomLinkType::Exit);
    // Its reserved space always reaches back into the first room.
    cat->add(u"Blocker", u"Combat", 10, 6)->door('L', 4, RoomLinkType::Enter)->reserve(-5, 0, 5, 6);
    makeGen(r, cat);
    r.gen->generate();
    level::gen::MapResult* m = (*r.res->maps)[0];
    EXPECT_FALSE(m->valid);
    EXPECT_EQ(r.gen->tries, MapGenerator::MAX_TRIES);
    EXPECT_EQ(r.gen->autoRetry, 0);
    EXPECT_EQ(r.root->errors, MapGenerator::MAX_TRIES);
    EXPECT_EQ(m->lastError, r.root);
    ASSERT_NE(m->rects, nullptr);
    EXPECT_EQ(m->rects->length(), 1);  // only the first room stands
    // The loading screen is kept alive every 25 failed tries: at 2025, 2000, ..., 25 and 0 left.
    EXPECT_EQ(r.ticks, 82);
}

TEST(level_gen_MapGenerator, LinkSwapsGiveEveryAssignmentOfDistinctDoors) {
    auto* a = new RoomTemplateLink(0, 1, 1, false, RoomLinkType::Exit, LinkDirection::Left);
    auto* b = new RoomTemplateLink(5, 1, 1, false, RoomLinkType::Exit, LinkDirection::Right);
    auto* c = new RoomTemplateLink(2, 0, 1, true, RoomLinkType::Exit, LinkDirection::Up);
    auto* lists = new rt::Array<rt::Array<RoomTemplateLink*>*>();
    lists->push(rt::Array<RoomTemplateLink*>::of({a, b}));
    lists->push(rt::Array<RoomTemplateLink*>::of({a, b}));
    lists->push(rt::Array<RoomTemplateLink*>::of({c}));
    auto* out = MapGenerator::getAllLinkSwaps(lists, nullptr);
    ASSERT_EQ(out->length(), 2);
    auto text = [](rt::Array<RoomTemplateLink*>* combo) {
        std::string s;
        for (RoomTemplateLink* l : *combo) s += S(l->toString()) + " ";
        return s;
    };
    EXPECT_EQ(text((*out)[0]), "#TplLink(0,1,H) #TplLink(5,1,H) #TplLink(2,0,V) ");
    EXPECT_EQ(text((*out)[1]), "#TplLink(5,1,H) #TplLink(0,1,H) #TplLink(2,0,V) ");
    // A child whose list is exhausted by the others leaves no assignment.
    auto* tight = new rt::Array<rt::Array<RoomTemplateLink*>*>();
    tight->push(rt::Array<RoomTemplateLink*>::of({a}));
    tight->push(rt::Array<RoomTemplateLink*>::of({a}));
    EXPECT_EQ(MapGenerator::getAllLinkSwaps(tight, nullptr)->length(), 0);
}

TEST(level_gen_MapGenerator, LinkConstraintsFollowTheParentsDoorDirection) {
    struct Case {
        LinkConstraint c;
        const char* allowed;  // of the doors L R U D
    };
    const Case cases[] = {
        {LinkConstraint::All, "LRUD"},          {LinkConstraint::NeverDown, "LRU"},
        {LinkConstraint::NeverUp, "LRD"},       {LinkConstraint::NeverRight, "LUD"},
        {LinkConstraint::NeverLeft, "RUD"},     {LinkConstraint::HorizontalOnly, "LR"},
        {LinkConstraint::VerticalOnly, "UD"},   {LinkConstraint::HorizontalLevelDirOnly, "R"},
        {LinkConstraint::RightOnly, "R"},       {LinkConstraint::LeftOnly, "L"},
        {LinkConstraint::UpOnly, "U"},          {LinkConstraint::DownOnly, "D"},
    };
    GenRun r = corridorRun(1);
    auto* links = new rt::Array<RoomTemplateLink*>();
    links->push(new RoomTemplateLink(0, 3, 2, false, RoomLinkType::Exit, LinkDirection::Left));
    links->push(new RoomTemplateLink(9, 3, 2, false, RoomLinkType::Exit, LinkDirection::Right));
    links->push(new RoomTemplateLink(4, 0, 2, true, RoomLinkType::Exit, LinkDirection::Up));
    links->push(new RoomTemplateLink(4, 9, 2, true, RoomLinkType::Exit, LinkDirection::Down));
    RoomNode* child = (*r.root->children)[0];
    for (const Case& c : cases) {
        child->setConstraint(c.c);
        std::string got;
        for (rt::Int i = 0; i < 4; i++)
            if (r.gen->checkLinkConstraint(child, (*links)[i])) got += "LRUD"[i];
        EXPECT_EQ(got, c.allowed) << static_cast<int>(c.c);
    }
    // A level free of a reading direction follows its first room: one door on the left edge
    // makes the level run leftwards.
    fixture::loadLevelGenDatabase();
    GenRun f{};
    f.s = fixture::structFor(u"Plain");
    f.root = node(f.s, u"Entrance", u"start");
    auto* cat = new fixture::TestCatalog();
    cat->add(u"Start", u"Entrance", 10, 6)->door('L', 4, RoomLinkType::Exit);
    makeGen(f, cat, u"FreeDir");
    f.root->template_ = (*cat->all)[0]->handle();
    EXPECT_FALSE(f.gen->get_levelLeftToRight());
    RoomNode* c2 = node(f.s, u"Combat", u"c2", f.root)->setConstraint(LinkConstraint::HorizontalLevelDirOnly);
    EXPECT_TRUE(f.gen->checkLinkConstraint(c2, (*links)[0]));
    EXPECT_FALSE(f.gen->checkLinkConstraint(c2, (*links)[1]));
    (*cat->all)[0]->door('R', 4);
    EXPECT_TRUE(f.gen->get_levelLeftToRight());
}

TEST(level_gen_MapGenerator, TheChoiceWidensWithFailedTries) {
    struct Case {
        rt::Int tries;
        rt::Int candidates;
        rt::Int fresh;
        rt::Int range;  // the choice is among the first `range` of the sorted list
    };
    const Case cases[] = {{1, 10, 2, 2}, {1, 10, 5, 3}, {100, 10, 0, 5}, {600, 20, 0, 15}, {600, 10, 2, 10}};
    for (const Case& c : cases) {
        for (rt::Int seed : {1, 5, 9, 13}) {
            GenRun r = corridorRun(seed);
            r.gen->tries = c.tries;
            r.gen->placedRooms = new rt::Array<RoomNode*>();
            auto* cands = new rt::Array<MapGenerator::Candidate*>();
            for (rt::Int i = 0; i < c.candidates; i++) {
                auto* cand = new MapGenerator::Candidate();
                cand->tpl = (*static_cast<fixture::TestCatalog*>(r.gen->catalog)->all)[0]->handle();
                cand->useCount = i < c.fresh ? 0 : i - c.fresh + 1;
                cands->push(cand);
            }
            // Replays the draws: one per candidate for the scoring shuffle, one for the choice.
            libs::Rand replay(seed);
            for (rt::Int k = 0; k < c.candidates; k++) replay.random(c.candidates - k);
            rt::Int i = replay.random(c.range);
            MapGenerator::Candidate* chosen = r.gen->chooseTemplate(cands, new MapGenerator::Request());
            EXPECT_EQ(r.gen->rnd->seed, replay.seed);
            // Fresh candidates tie at the top; the others are ordered by their use count.
            rt::Int rank = chosen->useCount == 0 ? 0 : chosen->useCount + c.fresh - 1;
            if (c.fresh == 0 || chosen->useCount > 0) EXPECT_EQ(rank, i) << c.tries << " " << seed;
            else EXPECT_LT(i, std::max<rt::Int>(c.fresh, 1)) << c.tries << " " << seed;
        }
    }
}

TEST(level_gen_MapGenerator, CompactLevelsAndFreshTemplatesScoreHigher) {
    struct Case {
        const char16_t* level;
        rt::Int placed;
        rt::Int grows, keeps, usedTwice;
    };
    const Case cases[] = {
        {u"Plain", 6, -15, -13, -413},
        {u"Plain", 5, 0, 0, -400},
        {u"FreeDir", 6, 0, 0, -400},
        {u"Group3", 6, 0, 0, -400},
    };
    for (const Case& c : cases) {
        fixture::loadLevelGenDatabase();
        GenRun r{};
        r.s = fixture::structFor(u"Plain");
        r.root = node(r.s, u"Entrance", u"start");
        auto* cat = new fixture::TestCatalog();
        level::RoomTemplate* t = cat->add(u"Box", u"Combat", 30, 10)->handle();
        makeGen(r, cat, c.level);
        r.gen->placedRooms = new rt::Array<RoomNode*>();
        for (rt::Int i = 0; i < c.placed; i++) r.gen->placedRooms->push(r.root);
        r.gen->xMin = 0;
        r.gen->xMax = 100;
        r.gen->yMin = 0;
        r.gen->yMax = 40;
        auto make = [&](rt::Int cx, rt::Int useCount) {
            auto* cand = new MapGenerator::Candidate();
            cand->tpl = t;
            cand->cx = cx;
            cand->useCount = useCount;
            return cand;
        };
        MapGenerator::Candidate* grows = make(100, 0);   // box 130 x 40
        MapGenerator::Candidate* keeps = make(50, 0);    // box stays 100 x 40
        MapGenerator::Candidate* twice = make(50, 2);
        auto* cands = rt::Array<MapGenerator::Candidate*>::of({grows, keeps, twice});
        r.gen->setTemplatesScore(cands, nullptr);
        EXPECT_EQ(grows->score, c.grows) << S(rt::String::fromUnits(c.level)) << c.placed;
        EXPECT_EQ(keeps->score, c.keeps) << S(rt::String::fromUnits(c.level)) << c.placed;
        EXPECT_EQ(twice->score, c.usedTwice) << S(rt::String::fromUnits(c.level)) << c.placed;
    }
}

TEST(level_gen_MapGenerator, TemplatesFollowTypeGroupForcingAndConstraints) {
    fixture::loadLevelGenDatabase();
    GenRun r{};
    r.s = fixture::structFor(u"Plain");
    r.root = node(r.s, u"Entrance", u"start");
    auto* cat = new fixture::TestCatalog();
    cat->add(u"Start", u"Entrance", 10, 6)->door('R', 4, RoomLinkType::Exit);
    fixture::TestTemplate* lr = cat->add(u"LR", u"Combat", 10, 6)->door('L', 3)->door('R', 3);
    cat->add(u"LU", u"Combat", 10, 6)->door('L', 3)->door('U', 3);
    fixture::TestTemplate* lrFlip = cat->addVariant(lr, u"LR <=>");
    lrFlip->door('L', 2)->door('R', 2);
    cat->add(u"Off", u"Combat", 10, 6, 1, false)->door('L', 3)->door('R', 3);
    fixture::TestTemplate* other = cat->add(u"Other", u"Combat", 10, 6, 7)->door('L', 3)->door('R', 3);
    fixture::TestTemplate* fallback = cat->add(u"Cross", u"Corridor", 10, 6, 7)->door('L', 3);
    makeGen(r, cat);

    auto names = [](rt::Array<level::RoomTemplate*>* l) {
        std::string s;
        for (level::RoomTemplate* t : *l) s += S(fixture::TestCatalog::of(t)->name) + ";";
        return s;
    };
    RoomNode* fight = node(r.s, u"Combat", u"fight", r.root);
    EXPECT_EQ(names(r.gen->getTemplates(fight, rt::String())), "LR;LU;LR <=>;");
    node(r.s, u"Shop", u"right", fight)->setConstraint(LinkConstraint::RightOnly);
    EXPECT_EQ(names(r.gen->getTemplates(fight, rt::String())), "LR;LR <=>;");
    fight->group = 7;
    EXPECT_EQ(names(r.gen->getTemplates(fight, rt::String())), "Other;");
    // A forced template takes every variant of its row, active or not.
    fight->forcedTemplate = lr->row;
    EXPECT_EQ(names(r.gen->getTemplates(fight, rt::String())), "LR;LR <=>;");
    RoomNode* lone = node(r.s, u"Nothing", u"lone");
    lone->group = 7;
    EXPECT_EQ(names(r.gen->getTemplates(lone, u"Corridor")), "Cross;");
    (void)fallback;
    (void)other;

    RoomNode* nothing = node(r.s, u"Nothing", u"nothing", r.root);
    node(r.s, u"Combat", u"k1", nothing);
    node(r.s, u"Combat", u"k2", nothing);
    nothing->addZChild(node(r.s, u"Combat", u"behind"));
    (*nothing->zLinks)[0]->doorId = u"north";
    EXPECT_EQ(S(vvtest::errorMessage([&] { r.gen->getTemplates(nothing, rt::String()); })),
              "No valid template for nothing(id=0,rType=Nothing,g=Common,forced=,d=1) ## Constraints: parent=1; "
              "children=2; zDoors=north; ");
    RoomNode* treasure = r.s->createNode(rt::String(), u"TreasureRoom");
    EXPECT_EQ(S(vvtest::errorMessage([&] { r.gen->getTemplates(treasure, rt::String()); })),
              "Template not found: TreasureRoom");
}

TEST(level_gen_MapGenerator, ChildrenAreSortedByPriorityAndZRootsQueuedForLaterMaps) {
    fixture::loadLevelGenDatabase();
    GenRun r{};
    r.s = fixture::structFor(u"Plain");
    r.root = node(r.s, u"Entrance", u"start");
    node(r.s, u"Combat", u"p0", r.root);
    node(r.s, u"Combat", u"p5a", r.root)->setChildPriority(5);
    node(r.s, u"Combat", u"p1", r.root)->setChildPriority(1);
    RoomNode* p5b = node(r.s, u"Combat", u"p5b", r.root)->setChildPriority(5);
    RoomNode* z1 = node(r.s, u"Lore", u"z1");
    RoomNode* z2 = node(r.s, u"Lore", u"z2");
    p5b->addZChild(z1);
    r.root->addZChild(z2);
    node(r.s, u"Combat", u"deep", z1);
    auto* cat = corridorCatalog();
    makeGen(r, cat);
    rt::Array<RoomNode*>* zRoots = r.gen->sortChildrenAndGetZRoots();
    EXPECT_EQ(S(fixture::uids(r.root->children)), "p5a,p5b,p1,p0");
    EXPECT_EQ(S(fixture::uids(zRoots)), "z2,z1");
}
