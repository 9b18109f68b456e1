// The hero's life cycle: creation by kind, the two halves of init, wake-up, level changes and
// cleaning, life and rally, maximum life, side-kicks, and its record in a save.
#include "en/Hero.h"

#include <gtest/gtest.h>

#include "Boot.h"
#include "Const.h"
#include "cdb/MultifileLoadSave.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "User.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "libs/gfx/slib/HSprite.h"
#include "Data.h"
#include "cdb/Row.h"
#include "en/Mob.h"
#include "en/Bullet.h"
#include "en/hero/Tavrek.h"
#include "en/hero/Verudoza.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "src/DataFixture.h"
#include "src/SaveBlobFixture.h"
#include "src/SaveDirFixture.h"
#include "src/en/HeroFixture.h"
#include "src/pr/StepLevelFixture.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/Cooldown.h"
#include "tool/GameData.h"
#include "tool/Inventory.h"
#include "tool/LogUtils.h"
#include "tool/Team.h"
#include "tool/signals/TeamSignals.h"
#include "gcore/res/Sound.h"
#include "libs/RandDeck.h"
#include "tool/signals/HeroSignals.h"

namespace {

const char* HERO_DB = R"([
  {"name": "tier", "columns": "id:Id", "lines": [{"id": "Brutality"}, {"id": "Tactic"}, {"id": "Survival"}]},
  {"name": "truelle", "columns": "id:Id value0:Dynamic value1:Dynamic", "lines": [
    {"id": "InfectionSpeed", "value0": [1, 0.5], "value1": [0.5, 0.2]},
    {"id": "HeroLifeStartScale", "value0": [0.15, 0.15, 0.3]}, {"id": "HeroLifeTierCap", "value0": [20, 20, 30]}]},
  {"name": "hero", "columns": "id:Id name:String props:Properties", "lines": [
    {"id": "Verudoza", "props": {"runSpd": 0.3, "gravityFactor": 2, "heroLife": 100}},
    {"id": "Tavrek", "props": {"runSpd": 0.25, "gravityFactor": 1, "heroLife": 80}}]},
  {"name": "item", "columns": "id:Id group:Int dlc:String? props:Properties", "lines": [
    {"id": "P_Traps", "group": 12, "props": {"prct": 0.1, "prct2": 1.5}},
    {"id": "Sword", "group": 4},
    {"id": "DiziroziDefault", "group": 13},
    {"id": "KingDefault", "group": 13},
    {"id": "PurpleSkin", "group": 13, "dlc": "PurpleDLC"},
    {"id": "HauntedArmor", "group": 13}]},
  {"name": "skin", "columns": "item:Ref:item model:String group:Int head:Bool", "lines": [
    {"item": "DiziroziDefault", "model": "hero", "group": 1, "head": true},
    {"item": "KingDefault", "model": "king", "group": 1, "head": true},
    {"item": "PurpleSkin", "model": "hero", "group": 1},
    {"item": "HauntedArmor", "model": "armor", "group": 1}]}
])";

class HeroCore : public fixture::HeroGame {
protected:
    void SetUp() override {
        startGame(HERO_DB);
        data->life = data->maxLife = 100;
        data->deziz = 12;
        data->blueprints->push(u"BP_Found");
    }
    static pr::Level* room() {
        return fixture::stepLevelOf(fixture::stepMapOf({
            "##########",
            "#........#",
            "#........#",
            "##########",
        }));
    }
    rt::String logSince(const rt::String& before) { return tool::LogUtils::get().substring(before.length()); }
};

TEST_F(HeroCore, CreateBuildsTheClassOfTheKindAndLogsAnUnknownKind) {
    struct Case {
        const char16_t* kind;
        bool tavrek;
        bool logged;
    };
    for (const Case& c : {Case{u"Verudoza", false, false}, Case{u"Tavrek", true, false}, Case{u"Nobody", false, true}}) {
        rt::String before = tool::LogUtils::get();
        en::Hero* h = en::Hero::create(pr::Game::ME, rt::String::fromUnits(c.kind));
        EXPECT_EQ(dynamic_cast<en::hero::Tavrek*>(h) != nullptr, c.tavrek) << rt::String::fromUnits(c.kind).toStdString();
        EXPECT_EQ(dynamic_cast<en::hero::Verudoza*>(h) != nullptr, !c.tavrek);
        rt::String added = logSince(before);
        EXPECT_EQ(added.indexOf(rt::String(u"Unhandled hero kind Nobody")) != -1, c.logged) << added.toStdString();
    }
}

TEST_F(HeroCore, AFreshHeroHasItsRunDataAndTuningButIsNotAwake) {
    data->curseCounter = 3;
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    EXPECT_EQ(h->type, u"Verudoza");
    EXPECT_FALSE(h->awake);
    EXPECT_EQ(h->get_level(), nullptr);
    EXPECT_EQ(h->controller, nullptr);
    EXPECT_NE(h->heroSignals, nullptr);
    EXPECT_TRUE(h->isAlwaysUpdated);
    EXPECT_TRUE(h->get_targetable());
    EXPECT_EQ(h->colLayer, 1);
    EXPECT_DOUBLE_EQ(h->runSpd, 0.3);
    EXPECT_DOUBLE_EQ(h->gravity, 2 * 0.065);
    EXPECT_EQ(h->deziz, 12);
    EXPECT_EQ(h->curseCounter, 3);
    // A copy, not the run's own list and inventory.
    ASSERT_EQ(h->blueprints->length(), 1);
    EXPECT_NE(h->blueprints, data->blueprints);
    EXPECT_NE(h->inventory, data->inventory);
    // Tuning constants are there before the first level; the awake half is not.
    EXPECT_EQ(h->infectionMax, 500);
    ASSERT_NE(h->infectionSpeedReductions, nullptr);
    EXPECT_DOUBLE_EQ((*h->infectionSpeedReductions)[1], 0.5);
    EXPECT_DOUBLE_EQ((*h->infectionSpeedMobLeftPercentages)[0], 0.5);
    EXPECT_DOUBLE_EQ(h->speedComboRun, 0);
    EXPECT_FALSE(h->hasAffect(Affect::SingleHitCurse));
    ASSERT_EQ(h->runAnims->length(), 5);
    EXPECT_EQ((*h->runAnims)[4], u"runBInjured");
    // The run's maximum life of the tiers: tier 1 everywhere keeps the row's base life.
    EXPECT_EQ(h->maxLife, 100);
    EXPECT_EQ(h->life, 100);
}

TEST_F(HeroCore, WakeupRunsTheFullInitOnceAndPlacesTheHero) {
    data->curseCounter = 2;
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    pr::Level* l = room();
    h->wakeup(l, 4, 2);
    EXPECT_TRUE(h->awake);
    EXPECT_EQ(h->get_level(), l);
    EXPECT_TRUE(l->entities->contains(h));
    EXPECT_EQ(h->get_team(), l->teamHero);
    EXPECT_EQ(h->cx, 4);
    EXPECT_EQ(h->cy, 2);
    ASSERT_NE(h->controller, nullptr);
    EXPECT_EQ(h->controller->rightZudeZone, 0.0f);
    EXPECT_DOUBLE_EQ(h->speedComboRun, 0.4);
    EXPECT_DOUBLE_EQ(h->runSpeedOnTrap, 1.5);
    EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"lifeFeedback")));
    EXPECT_NEAR(h->getAffectDurationS(Affect::SingleHitCurse), 99999, 1);
    EXPECT_TRUE(h->initDone);

    tool::ControllerAccess* access = h->controller;
    rt::String before = tool::LogUtils::get();
    h->wakeup(room(), 7, 1);
    EXPECT_NE(logSince(before).indexOf(rt::String(u"Hero already awake")), -1);
    EXPECT_EQ(h->get_level(), l);
    EXPECT_EQ(h->cx, 4);
    EXPECT_EQ(h->controller, access);
}

TEST_F(HeroCore, CleanDetachesTheHeroAndItsOwnBulletsOnly) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    pr::Level* l = room();
    h->wakeup(l, 3, 2);
    h->assistMapRevealed = true;
    auto* own = en::Bullet::create(l, 4, 2);
    own->parent = h;
    auto* other = en::Bullet::create(l, 5, 2);
    Entity* side = Entity::create(l, 6, 2);
    h->addSideKick(side);
    rt::Int cleaned = 0;
    h->heroSignals->cleanSignal->add([&cleaned] { cleaned++; });

    h->clean();
    EXPECT_EQ(l->lastHeroCX, 3);
    EXPECT_EQ(l->lastHeroCY, 2);
    EXPECT_TRUE(own->destroyed);
    EXPECT_FALSE(other->destroyed);
    EXPECT_TRUE(side->destroyed);
    EXPECT_EQ(h->sideKicks->length(), 0);
    EXPECT_EQ(cleaned, 1);
    EXPECT_EQ(h->get_level(), nullptr);
    EXPECT_FALSE(l->entities->contains(h));
    EXPECT_EQ(h->lastRoomId, -1);

    h->onLevelChanged();
    EXPECT_FALSE(h->assistMapRevealed);
    // Cleaning again without a level only forgets the room.
    h->lastRoomId = 5;
    h->clean();
    EXPECT_EQ(h->lastRoomId, -1);
}

TEST_F(HeroCore, DisposalReleasesTheControllerAccessAndTheTeamListener) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    pr::Level* l = room();
    rt::Int before = l->teamHero->teamSignals->opponentAdded->numListeners();
    h->wakeup(l, 3, 2);
    EXPECT_EQ(l->teamHero->teamSignals->opponentAdded->numListeners(), before + 1);
    tool::ControllerAccess* access = h->controller;
    access->parent->exclusiveId = access->id;  // held, to see it given back
    access->parent->exclusiveList->push(access);
    h->destroy();
    l->runEntitiesGC();
    EXPECT_EQ(l->teamHero->teamSignals->opponentAdded->numListeners(), before);
    EXPECT_TRUE(access->parent->exclusiveId.isNull());
    EXPECT_FALSE(l->entities->contains(h));
}

TEST_F(HeroCore, LifeAndRallySetters) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    h->maxLife = 10;
    struct Case {
        rt::Int life, rally, wantLife;
        double wantRally;
    };
    for (const Case& c : {Case{5, 3, 5, 5}, Case{5, 20, 5, 10}, Case{-2, 0, 0, 0}, Case{12, 11, 10, 12}}) {
        h->setLifeAndRally(c.life, c.rally);
        EXPECT_EQ(h->life, c.wantLife) << c.life << " " << c.rally;
        EXPECT_DOUBLE_EQ(h->curRally, c.wantRally) << c.life << " " << c.rally;
    }
    h->initLife(0.4);
    EXPECT_EQ(h->life, 1);
    EXPECT_DOUBLE_EQ(h->curRally, 0.4);
}

TEST_F(HeroCore, MaximumLifeKeepsTheShareOfLifeAndNeverDividesByZero) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    struct Case {
        rt::Int life, max, bonus;
        double rally;
        double heroLife;
        rt::Int wantLife, wantBonus;
        double wantRally;
    };
    // The row's base life is the new maximum at tier 1.
    for (const Case& c : {Case{50, 100, 10, 60, 150, 75, 15, 90}, Case{1, 100, 0, 1, 50, 1, 0, 0},
                          Case{0, 0, 0, 0, 40, 40, 0, 40}}) {
        cdb::Row::getRecord(h->get_infos(), u"props")->set(u"heroLife", rt::Dyn(c.heroLife));
        h->life = c.life;
        h->maxLife = c.max;
        h->bonusLife = c.bonus;
        h->curRally = c.rally;
        h->updateMaxLife();
        EXPECT_EQ(h->maxLife, static_cast<rt::Int>(c.heroLife));
        EXPECT_EQ(h->life, c.wantLife) << c.life << "/" << c.max;
        EXPECT_EQ(h->bonusLife, c.wantBonus);
        EXPECT_DOUBLE_EQ(h->curRally, c.wantRally);
    }
}

TEST_F(HeroCore, SideKicksOfOtherLevelsAndDestroyedOnesAreDropped) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    pr::Level* l = room();
    h->wakeup(l, 2, 2);
    Entity* dead = Entity::create(l, 3, 2);
    Entity* a = Entity::create(l, 4, 2);
    Entity* away = Entity::create(room(), 4, 2);
    Entity* b = Entity::create(l, 5, 2);
    for (Entity* e : {dead, a, away, b}) h->addSideKick(e);
    dead->destroy();
    h->cleanupSidekicks();
    ASSERT_EQ(h->sideKicks->length(), 2);
    EXPECT_EQ((*h->sideKicks)[0], a);
    EXPECT_EQ((*h->sideKicks)[1], b);
}

TEST_F(HeroCore, FullInvincibilityFreezesMobsCastingAndEndsWithGrace) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    pr::Game::ME->hero = h;
    pr::Level* l = room();
    h->wakeup(l, 2, 2);
    en::Mob* m = en::Mob::create(l, 5, 2);
    h->toggleFullInvincibility(true);
    EXPECT_TRUE(h->cd->has(tool::Cooldown::key(u"circCollIgnore")));
    EXPECT_NEAR(h->getAffectDurationS(Affect::CannotBeHit), 99999, 1);
    EXPECT_NEAR(m->getAffectDurationS(Affect::FreezeCast), 99999, 1);
    h->toggleFullInvincibility(false);
    EXPECT_FALSE(h->cd->has(tool::Cooldown::key(u"circCollIgnore")));
    EXPECT_NEAR(h->getAffectDurationS(Affect::CannotBeHit), 0.3, 0.02);
    EXPECT_NEAR(m->getAffectDurationS(Affect::FreezeCast), 1, 0.02);
}

class HeroGfx : public HeroCore {
protected:
    void SetUp() override {
        HeroCore::SetUp();
        pr::Game::ME->user = user = new User();
        user->heroSkin = u"KingDefault";
    }
    // A hero of the level with a sprite frame 40 x 30 pivoted at its centre-bottom, at (200, 100),
    // and a head bone at (10, 4) in frame 0 of the group "idle".
    en::Hero* posed(rt::Int dir) {
        en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
        h->wakeup(room(), 3, 2);
        libs::gfx::slib::SpriteLib* lib = slibtest::lib();
        slibtest::strip(lib, u"idle", 6, 40, 30);
        h->spr = libs::gfx::slib::HSprite::create(lib, u"idle");
        h->spr->pivot->setCenterRatio(0.5f, 1.0f);
        h->spr->setPosition(200, 100);
        h->set_dir(dir);
        auto* tracks = new rt::Map<rt::String, rt::Array<rt::Int>*>();
        tracks->set(u"headBone", rt::Array<rt::Int>::of({10, 4, 0}));
        tracks->set(u"scarf", rt::Array<rt::Int>::of({2, 6, 0}));
        h->animationTracks = new rt::Map<rt::String, rt::Map<rt::String, rt::Array<rt::Int>*>*>();
        h->animationTracks->set(u"idle", tracks);
        return h;
    }
    User* user = nullptr;
};

TEST_F(HeroGfx, ASkinWithoutAPlayableRowFallsBackToTheDefaultWithAWarning) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    EXPECT_EQ(cdb::Row::getString(h->getSkinInfo(), u"model"), u"king");
    user->heroSkin = u"LostSkin";
    rt::String before = tool::LogUtils::get();
    rt::DynRecord* row = h->getSkinInfo();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(cdb::Row::getString(row, u"item"), u"DiziroziDefault");
    EXPECT_NE(logSince(before).indexOf(rt::String(u"There is no Playable Characters skin data for LostSkin")), -1);
    // Waking up in a level with that profile builds the graphics instead of stopping.
    h->wakeup(room(), 2, 2);
    EXPECT_TRUE(h->initDone);
    pr::Game::ME->user = nullptr;
    EXPECT_EQ(h->getSkinInfo(), nullptr);
}

TEST_F(HeroGfx, ApplySkinChoosesTheDefaultForNoOrAnUnknownIdAndRefusesOtherItems) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    h->wakeup(room(), 2, 2);
    h->applySkin();
    EXPECT_EQ(user->heroSkin, u"DiziroziDefault");
    h->applySkin(u"KingDefault");
    EXPECT_EQ(user->heroSkin, u"KingDefault");
    EXPECT_NE(h->trail, nullptr);  // built again
    h->applySkin(u"NoSuchItem");
    EXPECT_EQ(user->heroSkin, u"DiziroziDefault");
    try {
        h->applySkin(u"Sword");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), u"Sword is not a Skin ID !");
    }
}

TEST_F(HeroGfx, SkinQuestions) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    EXPECT_FALSE(h->hasSkin());
    EXPECT_TRUE(h->hasSkin(u"king"));
    EXPECT_FALSE(h->hasSkin(u"hero", u"KingDefault"));  // the model alone decides
    EXPECT_TRUE(h->hasSkin(rt::String(), u"KingDefault"));
    EXPECT_FALSE(h->hasAPurpleSkin());
    user->heroSkin = u"PurpleSkin";
    EXPECT_TRUE(h->hasAPurpleSkin());
    pr::Game::ME->user = nullptr;
    EXPECT_FALSE(h->hasSkin(u"king"));
}

TEST_F(HeroGfx, HeadFollowsTheHeadBoneOfTheFrameElseTheFoot) {
    en::Hero* left = posed(-1);
    // 200 + 0.5 x 40 (facing left) - 10.
    EXPECT_DOUBLE_EQ(left->get_headX(), 210);
    EXPECT_DOUBLE_EQ(left->get_headY(), 100 - 30 + 4);
    en::Hero* right = posed(1);
    EXPECT_DOUBLE_EQ(right->get_headX(), 200 - 20 + 10);
    EXPECT_DOUBLE_EQ(right->getTrackerPositionX(u"scarf"), 200 - 20 + 2);
    EXPECT_DOUBLE_EQ(right->getTrackerPositionY(u"scarf"), 100 - 30 + 6);
    EXPECT_DOUBLE_EQ(right->getTrackerPositionX(u"tail"), 0);
    // A frame past the track's end reads 0 for the bone.
    right->spr->setFrame(5);
    EXPECT_DOUBLE_EQ(right->get_headX(), 180);
    // A result of exactly 0 and a dead hero both give the foot.
    right->spr->setPosition(20, 100);
    EXPECT_DOUBLE_EQ(right->get_headX(), (right->cx + right->xr) * 24);
    en::Hero* dead = posed(-1);
    dead->life = 0;
    EXPECT_DOUBLE_EQ(dead->get_headX(), (dead->cx + dead->xr) * 24);
    EXPECT_DOUBLE_EQ(dead->get_headY(), (dead->cy + dead->yr) * 24 - dead->hei);
}

TEST_F(HeroGfx, FadingSwitchesTheBlendBetweenOpaqueAndAlpha) {
    en::Hero* h = posed(1);
    h->spr->blendMode = g2d::BlendMode::None;
    h->set_sprAlpha(0.5);
    EXPECT_EQ(h->spr->blendMode, g2d::BlendMode::Alpha);
    h->set_sprAlpha(1);
    EXPECT_EQ(h->spr->blendMode, g2d::BlendMode::None);
    h->spr->blendMode = g2d::BlendMode::Add;
    h->set_sprAlpha(0.2);
    EXPECT_EQ(h->spr->blendMode, g2d::BlendMode::Add);
}

TEST_F(HeroGfx, SoundTablesAndTheVoiceOfVoicedSkins) {
    user->heroSkin = u"DiziroziDefault";
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    EXPECT_EQ(h->footStepStoneSounds, nullptr);  // not before the first level
    h->wakeup(room(), 2, 2);
    struct Table {
        en::Hero::Sounds* sounds;
        rt::Int count;
    };
    for (const Table& t : {Table{h->edgeClimbSounds, 2}, Table{h->chainClimbSounds, 3}, Table{h->ropeLadderClimbSounds, 4},
                           Table{h->footStepStoneSounds, 6}, Table{h->footStepWetPipeSounds, 6},
                           Table{h->footStepWaterSounds, 2}, Table{h->footStepWetWoodSounds, 3}, Table{h->footStepAdd, 0},
                           Table{h->customHitSound, 0}, Table{h->customAtkSound, 0}})
        EXPECT_EQ(t.sounds->length(), t.count);
    // The same path gives the same cached sound.
    EXPECT_EQ((*h->footStepStoneSounds)[0], (*h->footStepStoneSounds)[0]);
    EXPECT_NE((*h->footStepStoneSounds)[0], (*h->footStepStoneSounds)[1]);

    user->heroSkin = u"HauntedArmor";
    h->initSpeechDeck();
    h->initSpeechDeck();
    EXPECT_EQ(h->customHitSound->length(), 3);
    EXPECT_EQ(h->customAtkSound->length(), 3);
    EXPECT_EQ(h->footStepAdd->length(), 6);
    // One pass through the deck gives every line once.
    auto* seen = new rt::Array<gcore::res::Sound*>();
    for (rt::Int i = 0; i < 15; i++) {
        gcore::res::Sound* line = h->speechSfxDeck->pop();
        EXPECT_FALSE(seen->contains(line));
        seen->push(line);
    }
    // Back to a silent skin: no voices, and the armour's deck and steps stay.
    user->heroSkin = u"DiziroziDefault";
    h->initSpeechDeck();
    EXPECT_EQ(h->customHitSound->length(), 0);
    EXPECT_EQ(h->footStepAdd->length(), 6);
}

class HeroSave : public HeroCore {
protected:
    void SetUp() override {
        HeroCore::SetUp();
        fixture::useGameClasses();
    }
};

TEST_F(HeroSave, TheRecordComesBackAndOnlyLiveSideKicksAreSaved) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    pr::Level* l = room();
    h->wakeup(l, 3, 2);
    h->curRally = 7.3;
    h->noDamageDuringBossBattle = true;
    h->goldCombo = -1;
    h->darknessCounter = 180;
    Entity* dead = Entity::create(l, 4, 2);
    for (Entity* e : {Entity::create(l, 5, 2), dead, Entity::create(l, 6, 2)}) h->addSideKick(e);
    dead->destroy();
    EXPECT_TRUE(h->prepareSave());

    en::Hero* back = fixture::roundTrip(h);
    EXPECT_NE(dynamic_cast<en::hero::Verudoza*>(back), nullptr);
    EXPECT_FLOAT_EQ(back->curRally, 7.3f);
    EXPECT_FLOAT_EQ(back->runSpd, 0.3f);
    EXPECT_EQ(back->type, u"Verudoza");
    EXPECT_TRUE(back->awake);
    EXPECT_EQ(back->goldCombo, -1);
    EXPECT_EQ(back->deziz, 12);
    EXPECT_EQ(back->noDamageDuringBossBattle, std::optional<bool>(true));
    EXPECT_EQ(back->sideKicks->length(), 2);
    ASSERT_EQ(back->runAnims->length(), 5);
    ASSERT_EQ(back->blueprints->length(), 1);
    EXPECT_NE(back->inventory, nullptr);
    // Not saved: made again by init after loading.
    EXPECT_EQ(back->heroSignals, nullptr);
    EXPECT_EQ(back->controller, nullptr);
    ASSERT_EQ(back->footStepFramesRunFast->length(), 2);
    EXPECT_EQ((*back->footStepFramesRunFast)[0], 3);
    EXPECT_EQ(back->lastFootStepFrame, -1);
}

TEST_F(HeroSave, AHeroSavedBeforeItsFirstLevelReloadsOnlyTheFirstHalfOfInit) {
    en::Hero* h = en::Hero::create(pr::Game::ME, u"Verudoza");
    h->noDamageDuringBossBattle = std::nullopt;
    en::Hero* back = fixture::roundTrip(h);
    EXPECT_FALSE(back->awake);
    EXPECT_FALSE(back->noDamageDuringBossBattle.has_value());
    back->onReload();
    EXPECT_NE(back->heroSignals, nullptr);
    EXPECT_EQ(back->infectionMax, 500);
    EXPECT_EQ(back->controller, nullptr);
    EXPECT_FALSE(back->initDone);
}

}  // namespace

namespace {

class HeroSampleData : public fixture::SaveDir {};

// The shipped sheets and pack hold what the hero reads: its rows, their sounds, the default
// playable skin, its light and its darkness music.
TEST_F(HeroSampleData, TheSampleDataHoldsWhatTheHeroReads) {
    usePack();
    cdb::MultifileLoadSave::readFromDirectory(rt::String::fromUtf8(VV_CONTENT_DIR));
    Data::loadFrom(Const::CDB_PATH);
    gcore::res::Loader* pack = gcore::Res::get_loader();
    for (const char16_t* kind : {u"Verudoza", u"Tavrek"}) {
        rt::DynRecord* row = Data::hero->resolve(rt::String::fromUnits(kind), true);
        ASSERT_NE(row, nullptr) << rt::String::fromUnits(kind).toStdString();
        EXPECT_GT(cdb::Row::getFloat(cdb::Row::getRecord(row, u"props"), u"runSpd"), 0);
        rt::DynRecord* sounds = cdb::Row::getRecord(row, u"sounds");
        for (const char16_t* s : {u"dmg", u"death", u"fall", u"stun", u"duck"}) {
            rt::String path = cdb::Row::getString(sounds, rt::String::fromUnits(s));
            EXPECT_TRUE(pack->exists(path)) << path.toStdString();
        }
    }
    bool defaultSkin = false;
    for (const rt::Dyn& r : *Data::skin->all)
        defaultSkin |= cdb::Row::getString(r.asRecord(), u"item") == u"DiziroziDefault" &&
                       cdb::Row::getInt(r.asRecord(), u"group") == 1;
    EXPECT_TRUE(defaultSkin);
    EXPECT_NE(Data::lightConf->resolve(u"Hero", true), nullptr);
    EXPECT_TRUE(pack->exists(u"music/default/crypt_loop.ogg"));
}

}  // namespace
