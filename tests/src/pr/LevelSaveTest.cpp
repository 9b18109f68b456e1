// A level written into a run's save and read back: its saved fields, the reload steps that
// rebuild its lists, and the checks that refuse a damaged map.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Entity.h"
#include "LootType.h"
#include "Viewport.h"
#include "binser/ClassInfo.h"
#include "binser/Codec.h"
#include "en/Hero.h"
#include "binser/Serializer.h"
#include "level/LevelMap.h"
#include "level/Marker.h"
#include "level/Room.h"
#include "libs/Process.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "rt/Bytes.h"
#include "rt/Error.h"
#include "src/SaveBlobFixture.h"
#include "src/level/LevelMapFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/CRect.h"
#include "tool/LevelAreaAffect.h"
#include "tool/Team.h"

namespace {

constexpr rt::Int ENTITY_CLID = 38538;

// Levels made here are root processes: they leave the roots when the test ends, so that later
// tests driving every root never update them.
class LevelSave : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::loadLevelDatabase();
        fixture::useGameClasses();
        rootsBefore = libs::Process::ROOTS->length();
    }
    void TearDown() override {
        while (libs::Process::ROOTS->length() > rootsBefore) libs::Process::ROOTS->pop();
    }
    rt::Int rootsBefore = 0;
};

// Two rooms side by side, with a marker in the second.
pr::Level* twoRooms() {
    level::LevelMap* m = fixture::mapOf({
        "############",
        "#....#.....#",
        "#....-.....#",
        "#..........#",
        "############",
    });
    fixture::addRoom(m, 0, 0, 6, 5);
    level::Room* r = fixture::addRoom(m, 6, 0, 6, 5);
    fixture::marker(u"Plain", 2, 3, 2, 1, rt::String(), r);
    return fixture::stepLevelOf(m);
}

// The run's reload, for one level.
void reload(pr::Level* l) {
    l->initReload();
    l->preDeserialize();
    l->onReload();
    l->postDeserialize();
}

class QuadTreeEntity : public Entity {
public:
    static QuadTreeEntity* create(pr::Level* l, rt::Int cx, rt::Int cy) {
        return static_cast<QuadTreeEntity*>((new QuadTreeEntity())->construct(l, cx, cy));
    }
    bool isInQuadTree() override { return true; }
};

class RefusingEntity : public Entity {
public:
    static RefusingEntity* create(pr::Level* l, bool answer) {
        auto* e = static_cast<RefusingEntity*>((new RefusingEntity())->construct(l, 2, 3));
        e->answer = answer;
        return e;
    }
    bool prepareSave() override {
        asked++;
        return answer;
    }
    bool answer = true;
    rt::Int asked = 0;
};

TEST_F(LevelSave, TheSchemaListsTheSavedFieldsInOrder) {
    EXPECT_EQ(fixture::schemaText(twoRooms()),
              "map:PSerializable(level.LevelMap) game:PSerializable(pr.Game) teamHero:PSerializable(tool.Team) "
              "teamMob:PSerializable(tool.Team) teamProp:PSerializable(tool.Team) boss:PSerializable(en.Mob) nbTotalMobs:PInt nbMobsLeft:PInt "
              "savedEntities:PArray(PSerializable(Entity)) nbTeleportOpened:PInt "
              "areaAffects:PVector(PSerializable(tool.LevelAreaAffect)) from:PSerializable(pr.Level) lastHeroCX:PInt lastHeroCY:PInt "
              "powers:PArray(PSerializable(Power)) "
              "newLoots:PArray(PObj([cx:PInt, cy:PInt, k:PEnum(LootType), t:PFloat])) mapFow:PBytes isSecret:PBool "
              "activated:PBool viewport:PSerializable(Viewport) localViewportLimits:PArray(PSerializable(tool.CRect)) "
              "isSubLevel:PBool");
}

TEST_F(LevelSave, FieldEncodings) {
    EXPECT_EQ(fixture::bytesOf<rt::Int>(100), "100");
    EXPECT_EQ(fixture::bytesOf<rt::Int>(200), "128 200 0 0 0");
    EXPECT_EQ(fixture::bytesOf<rt::Array<pr::Level::NewLoot*>*>(new rt::Array<pr::Level::NewLoot*>()), "1");
    EXPECT_EQ(fixture::bytesOf<rt::Array<pr::Level::NewLoot*>*>(nullptr), "0");
}

// The level comes back with the same entities at the same places, the same map and the counters
// and queues it had; its lists are filled again by the reload.
TEST_F(LevelSave, ALevelComesBackWithItsEntitiesAndMap) {
    pr::Level* l = twoRooms();
    Entity* a = Entity::create(l, 2, 3);
    a->initLife(30, 40);
    a->set_team(l->teamMob);
    a->set_targetable(true);
    Entity* b = Entity::create(l, 8, 3);
    b->setPosCase(8, 3, 0.25, 1);
    Entity* c = Entity::create(l, 10, 1);
    c->set_team(l->teamHero);
    c->set_targetable(true);
    l->nbTotalMobs = 200;
    l->nbMobsLeft = 17;
    l->nbTeleportOpened = 2;
    l->isSecret = true;
    l->activated = true;
    l->mapFow = rt::Bytes::ofText(u"fog");
    l->localViewportLimits->push(new tool::CRect(1, 1, 4, 3));
    auto* loot = new pr::Level::NewLoot();
    loot->cx = 4;
    loot->cy = 3;
    loot->k = new LootType();
    loot->k->kind = LootType::Kind::MoneyGold;
    loot->k->amount = 25;
    loot->t = 0.1;
    l->newLoots->push(loot);
    l->addAreaAffectS(3, 3, 5, ParameteredAffect::NewFire, 2, 1, nullptr);
    l->map->init();  // as a running level's map is
    pr::Level* previous = twoRooms();
    Entity::create(previous, 3, 3);
    l->from = previous;

    pr::Level* back = fixture::roundTrip(l);
    reload(back);

    // The map.
    level::LevelMap* m = back->map;
    ASSERT_NE(m, l->map);
    EXPECT_EQ(fixture::textOf(m), fixture::textOf(l->map));
    ASSERT_EQ(m->collisions->length(), l->map->collisions->length());
    for (rt::Int i = 0; i < m->collisions->length(); i++) {
        EXPECT_EQ((*m->collisions)[i], (*l->map->collisions)[i]) << i;
        EXPECT_FLOAT_EQ((*m->groundYr)[i], (*l->map->groundYr)[i]) << i;
    }
    ASSERT_EQ(m->rooms->length(), 2);
    EXPECT_EQ((*m->rooms)[1]->x, 6);
    ASSERT_EQ((*m->rooms)[1]->markers->length(), 1);
    EXPECT_EQ((*(*m->rooms)[1]->markers)[0]->width, 2);
    EXPECT_EQ(m->getRoomIdAt(8, 3), 1);  // the map was initialised again

    // The entities, in order, in every list they belong to.
    ASSERT_EQ(back->savedEntities->length(), 3);
    ASSERT_EQ(back->entities->length(), 3);
    rt::Array<Entity*>* all = back->entitiesByClass->get(ENTITY_CLID);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->length(), 3);
    for (rt::Int i = 0; i < 3; i++) {
        Entity* was = (*l->savedEntities)[i];
        Entity* e = (*back->entities)[i];
        EXPECT_EQ(e, (*back->savedEntities)[i]);
        EXPECT_EQ(e->_level, back);
        EXPECT_EQ(e->cx, was->cx);
        EXPECT_EQ(e->cy, was->cy);
        EXPECT_FLOAT_EQ(e->xr, was->xr);
        EXPECT_EQ(e->life, was->life);
        EXPECT_TRUE(e->initDone);
        EXPECT_TRUE(e->isOutOfGame);  // hidden until the game resumes the level
    }
    EXPECT_EQ((*back->entities)[0]->maxLife, 40);
    EXPECT_TRUE(back->teamMob->members->contains((*back->entities)[0]));
    EXPECT_TRUE(back->teamHero->members->contains((*back->entities)[2]));

    // The level's own fields.
    EXPECT_EQ(back->nbTotalMobs, 200);
    EXPECT_EQ(back->nbMobsLeft, 17);
    EXPECT_EQ(back->nbTeleportOpened, 2);
    EXPECT_TRUE(back->isSecret);
    EXPECT_TRUE(back->activated);
    EXPECT_FALSE(back->isSubLevel);
    ASSERT_NE(back->mapFow, nullptr);
    EXPECT_EQ(back->mapFow->length(), 3);
    ASSERT_EQ(back->localViewportLimits->length(), 1);
    EXPECT_EQ((*back->localViewportLimits)[0]->wid, 4);
    ASSERT_EQ(back->newLoots->length(), 1);
    pr::Level::NewLoot* bl = (*back->newLoots)[0];
    EXPECT_EQ(bl->cx, 4);
    EXPECT_EQ(bl->cy, 3);
    ASSERT_NE(bl->k, nullptr);
    EXPECT_EQ(bl->k->kind, LootType::Kind::MoneyGold);
    EXPECT_EQ(bl->k->amount, 25);
    EXPECT_EQ(bl->t, static_cast<double>(0.1f));  // saved at single precision
    // The area affect is found on its cell again, and the camera belongs to the level.
    EXPECT_NE(back->getAreaAffectAt(3, 3), nullptr);
    ASSERT_NE(back->viewport, nullptr);
    EXPECT_TRUE(back->paused);
    // The level the player came from is in the same save, with its own entity.
    ASSERT_NE(back->from, nullptr);
    ASSERT_NE(back->from, previous);
    ASSERT_EQ(back->from->savedEntities->length(), 1);
    EXPECT_EQ((*back->from->savedEntities)[0]->_level, back->from);
}

// Quad-tree entities are not saved here, so this runs the reload steps on the level they live
// in: both lists must be filed by class again, or quad-tree entities vanish from class lookups.
TEST_F(LevelSave, TheReloadFilesQuadTreeEntitiesByClassToo) {
    pr::Level* l = twoRooms();
    Entity* plain = Entity::create(l, 2, 3);
    Entity* q = QuadTreeEntity::create(l, 8, 3);
    reload(l);
    EXPECT_TRUE(l->entities->contains(plain));
    EXPECT_FALSE(l->entities->contains(q));
    EXPECT_TRUE(l->qTreeEntities->contains(q));
    rt::Array<Entity*>* all = l->entitiesByClass->get(ENTITY_CLID);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->length(), 2);
    EXPECT_TRUE(all->contains(q));
    EXPECT_TRUE(all->contains(plain));
    // Back in the quad tree as well.
    rt::Array<Entity*>* seen = l->queryQuadElements(0, 0, 12, 5);
    EXPECT_TRUE(seen->contains(q));
}

TEST_F(LevelSave, AnEntityRefusingCancelsTheSaveAndTheRestIsNotAsked) {
    pr::Level* l = twoRooms();
    RefusingEntity* first = RefusingEntity::create(l, true);
    RefusingEntity* no = RefusingEntity::create(l, false);
    RefusingEntity* after = RefusingEntity::create(l, true);
    EXPECT_FALSE(l->prepareSave());
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(no->asked, 1);
    EXPECT_EQ(after->asked, 0);
    no->answer = true;
    EXPECT_TRUE(l->prepareSave());
}

// A saved map is outside input: a map whose arrays, rooms or markers would take the level's
// per-cell tables out of bounds is refused before anything is rebuilt on it.
TEST_F(LevelSave, ADamagedMapIsRefused) {
    struct Case {
        const char* what;
        std::function<void(level::LevelMap*)> damage;
    };
    const Case cases[] = {
        {"size", [](level::LevelMap* m) { m->wid = 0; }},
        {"size", [](level::LevelMap* m) { m->hei = -3; }},
        {"size", [](level::LevelMap* m) { m->wid = 1025; }},
        {"collisions", [](level::LevelMap* m) { m->collisions->pop(); }},
        {"collisions", [](level::LevelMap* m) { m->collisions = nullptr; }},
        {"groundYr", [](level::LevelMap* m) { m->groundYr->push(1.0); }},
        {"outside", [](level::LevelMap* m) { (*m->rooms)[1]->wid = 7; }},
        {"outside", [](level::LevelMap* m) { (*m->rooms)[0]->y = -1; }},
        {"outside", [](level::LevelMap* m) { (*m->rooms)[0]->hei = 0; }},
        {"has id", [](level::LevelMap* m) { (*m->rooms)[1]->id = 0; }},
        {"no size", [](level::LevelMap* m) { (*(*m->rooms)[1]->markers)[0]->height = 0; }},
    };
    for (const Case& c : cases) {
        pr::Level* l = twoRooms();
        Entity::create(l, 2, 3);
        c.damage(l->map);
        pr::Level* back = fixture::roundTrip(l);
        try {
            back->initReload();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const rt::Error& err) {
            std::string msg = err.message().toStdString();
            EXPECT_EQ(msg.rfind("Invalid saved level map: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
        }
    }
    // The largest map the cell ids allow is accepted.
    auto* big = new level::LevelMap();
    big->wid = big->hei = 1024;
    big->collisions = new binser::Vector<rt::Int>(1024 * 1024);
    big->groundYr = new binser::Vector<double>(1024 * 1024);
    EXPECT_NO_THROW(pr::Level::checkLoadedMap(big));
}

// Leaving a boss rush through the challenge guy (flag false) brings the hero next to him; by
// death (flag true), or on a level without one, the hero stays where the save put it.
TEST_F(LevelSave, TheBossRushEndPlacesTheHeroByTheChallengeGuyOnlyWhenAsked) {
    pr::Level* l = twoRooms();
    auto* game = new pr::Game();
    l->game = game;
    game->hero = en::Hero::create(l, 2, 3);
    game->hero->setPosCase(2, 3, 0.5, 1);
    Entity* guy = Entity::create(l, 9, 3);
    guy->setPosCase(9, 3, 0.5, 1);
    auto heroX = [&] { return (game->hero->cx + game->hero->xr) * 24; };
    auto heroY = [&] { return (game->hero->cy + game->hero->yr) * 24; };

    l->afterBossRushEnd(false);  // no challenge guy registered on this level
    EXPECT_DOUBLE_EQ(heroX(), 60);

    rt::Int guyClass = binser::ClassInfo::nameId(u"en.inter.npc.ChallengeGuy");
    l->entitiesByClass->set(guyClass, rt::Array<Entity*>::of({guy}));
    l->afterBossRushEnd(true);
    EXPECT_DOUBLE_EQ(heroX(), 60);
    l->afterBossRushEnd(false);
    EXPECT_NEAR(heroX(), 9.5 * 24 - 96, 1e-9);
    EXPECT_NEAR(heroY(), 4 * 24 - 1, 1e-9);  // on its own row, one pixel up
    EXPECT_EQ(game->hero->dir, 1);             // facing the guy
}

}  // namespace
