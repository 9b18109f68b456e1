#include "tool/Skill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Entity.h"
#include "en/Hero.h"
#include "en/Mob.h"
#include "g2d/col/Point.h"
#include "gcore/snd/SoundTestSupport.h"
#include "level/LevelAudio.h"
#include "level/_LevelAudio/Event.h"
#include "pr/Game.h"
#include "pr/Level.h"
#include "tool/Cooldown.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "src/tool/ItemsFixture.h"

namespace {

// An owner whose unconsciousness the test sets.
class Owner : public Entity {
public:
    static Owner* make() {
        auto* e = new Owner();
        e->construct(nullptr, 5, 5);
        if (!e->cd) e->cd = new tool::Cooldown(60, nullptr);
        return e;
    }
    bool isUnconscious() override { return knockedOut; }
    bool knockedOut = false;
};

en::Mob* makeMob(rt::Int genTags = 0) {
    en::Mob* m = en::Mob::create(u"Zombie", nullptr, 5, 5);
    if (!m->cd) m->cd = new tool::Cooldown(60, nullptr);
    m->_infos = new rt::DynRecord();
    m->_infos->set(u"genTags", rt::Dyn(genTags));
    return m;
}

void setAffect(Entity* e, Affect a, double frames = 100) { (*e->affects)[static_cast<rt::Int>(a)] = frames; }

// A skill whose hooks write what they see into `log`.
struct Rig {
    std::vector<std::string>* log = new std::vector<std::string>();
    tool::Skill* s;
    explicit Rig(Entity* owner, double chargeS = 10.0 / 60, double cooldownS = 4.5 / 60) {
        s = tool::Skill::create(u"test", owner);
        s->setTimers(0, chargeS, cooldownS);
        auto* l = log;
        s->onChargeStart = [l] { l->push_back("start"); };
        s->onAttackAnim = [l] { l->push_back("anim"); };
        s->onFxFrame = [l] { l->push_back("fx"); };
        s->onChargeComplete = [l] { l->push_back("complete"); };
        s->onExecute = [l](rt::Float p) { l->push_back("execute " + std::to_string(static_cast<int>(p))); };
        s->onCoolDownComplete = [l] { l->push_back("cooled"); };
        s->onInterrupt = [l](rt::Float r) { l->push_back("interrupt " + std::to_string(r)); };
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) s->update();
    }
    using Log = std::vector<std::string>;
};

}  // namespace

TEST(tool_Skill, PrepareRefusedWhileBusyOrInactive) {
    Rig r(Owner::make());
    EXPECT_TRUE(r.s->prepare());
    r.log->clear();
    EXPECT_FALSE(r.s->prepare());  // charging
    r.s->resetCharge();
    r.s->coolDownF = 3;
    EXPECT_FALSE(r.s->prepare());  // cooling down
    r.s->coolDownF = 0;
    r.s->active = false;
    EXPECT_FALSE(r.s->prepare());
    EXPECT_FALSE(r.s->isReady());
    EXPECT_TRUE(r.log->empty());
}

TEST(tool_Skill, UseWithoutChargeExecutesInsidePrepare) {
    Rig r(Owner::make(), 0, 1);
    EXPECT_TRUE(r.s->prepare(rt::Dyn(7)));
    EXPECT_EQ(*r.log, (Rig::Log{"start", "anim", "fx", "execute 1"}));
    EXPECT_EQ(r.s->coolDownF, 60);
    EXPECT_EQ(r.s->data, rt::Dyn(7));
}

// One charged use frame by frame: the animation at hitFrame, the effect frame after it, the
// completion and execution in the frame the charge ends, and the cooldown counted in that frame too.
TEST(tool_Skill, ChargedUseRunsItsHooksInOrder) {
    Rig r(Owner::make());
    r.s->hitFrame = 4;
    r.s->fxStartFrame = 2;
    r.s->prepare();
    r.frames(5);
    EXPECT_EQ(*r.log, (Rig::Log{"start"}));
    r.frames(1);  // 4 frames left
    EXPECT_EQ(*r.log, (Rig::Log{"start", "anim"}));
    EXPECT_EQ(r.s->fxAnimStartF, 6);
    r.frames(2);  // 2 left
    EXPECT_EQ(r.log->back(), "fx");
    r.frames(2);
    EXPECT_EQ(*r.log, (Rig::Log{"start", "anim", "fx", "complete", "execute 1"}));
    EXPECT_FALSE(r.s->isCharging());
    EXPECT_EQ(r.s->chargeF, -1);
    EXPECT_DOUBLE_EQ(r.s->coolDownF, 3.5);  // 4.5, less the execution frame
    r.frames(3);
    EXPECT_EQ(r.log->back(), "execute 1");
    r.frames(1);  // 0.5 - 1 goes below 0
    EXPECT_EQ(r.log->back(), "cooled");
    EXPECT_TRUE(r.s->isReady());
}

// A cooldown that lands on exactly 0 ends without its hook; one that passes below 0 calls it once.
TEST(tool_Skill, CooldownLandingOnZeroEndsSilently) {
    struct Case { double cooldownFrames; bool hook; };
    for (Case c : {Case{5, false}, Case{4.5, true}}) {
        Rig r(Owner::make(), 0, c.cooldownFrames / 60);
        r.s->prepare();
        r.log->clear();
        r.frames(6);
        EXPECT_EQ(r.s->coolDownF, 0);
        EXPECT_EQ(r.log->size(), c.hook ? 1u : 0u) << c.cooldownFrames;
    }
}

TEST(tool_Skill, ChargeMulAppliesWhenAChargeStarts) {
    Rig r(Owner::make(), 1, 0);
    r.s->setChargeMul(0.5);
    r.s->prepare();
    EXPECT_EQ(r.s->chargeF, 30);
    r.s->setChargeMul(2);
    r.frames(29);
    EXPECT_TRUE(r.s->isCharging());
    r.frames(1);
    EXPECT_EQ(r.log->back(), "execute 1");
}

TEST(tool_Skill, HitFrameBeyondTheChargeAnimatesAtOnce) {
    Rig r(Owner::make());
    r.s->hitFrame = 50;
    r.s->prepare();
    r.frames(1);
    EXPECT_EQ(*r.log, (Rig::Log{"start", "anim"}));
    EXPECT_EQ(r.s->fxAnimStartF, 1);
}

TEST(tool_Skill, WeaponStrikeWithoutEffectFrameFiresItAtTheEndOfTheCharge) {
    Rig r(Owner::make());
    auto* row = new rt::DynRecord();
    row->set(u"charge", rt::Dyn(10.0 / 60));
    row->set(u"coolDown", rt::Dyn(1));
    row->set(u"hitFrame", rt::Dyn(2));
    r.s->useWeaponSkillInfos(row);
    EXPECT_EQ(r.s->hitFrame, 4);
    EXPECT_EQ(r.s->fxStartFrame, 4);
    EXPECT_EQ(r.s->coolDownMaxF, 60);
    r.s->prepare();
    r.frames(10);
    EXPECT_EQ(*r.log, (Rig::Log{"start", "anim", "fx", "complete", "execute 1"}));
}

TEST(tool_Skill, DynamicChargeHoldsUntilTheUserExecutes) {
    Rig r(Owner::make());
    r.s->hasDynamicCharge = true;
    auto* ratios = new std::vector<double>();
    r.s->onCharging = [ratios](rt::Float v) { ratios->push_back(v); };
    r.s->prepare();
    r.frames(15);
    EXPECT_EQ(r.s->chargeF, 0.01);
    EXPECT_TRUE(r.s->isCharging());
    EXPECT_EQ(ratios->back(), 1);
    EXPECT_EQ((*ratios)[ratios->size() - 2], 1);
    EXPECT_EQ(r.log->back(), "anim");  // nothing executed
    r.s->execute(3);
    EXPECT_EQ(r.log->back(), "execute 3");
    EXPECT_FALSE(r.s->isCharging());
}

TEST(tool_Skill, FrostFreezesTheChargeButNotTheCooldown) {
    Owner* o = Owner::make();
    Rig r(o);
    r.s->prepare();
    r.s->coolDownF = 10;
    setAffect(o, Affect::Frost);
    r.frames(3);
    EXPECT_EQ(r.s->chargeF, 10);
    EXPECT_EQ(r.s->coolDownF, 7);
    EXPECT_EQ(*r.log, (Rig::Log{"start"}));
}

TEST(tool_Skill, CastSpeedFollowsTheOwnersStatuses) {
    struct Case { std::vector<Affect> affects; bool mob; rt::Int genTags; double cast; double cooldown; };
    for (const Case& c : {Case{{Affect::Thaw, Affect::SlowCast}, false, 0, 0.15, 1},
                          Case{{Affect::TimeDistorsion}, false, 0, 0.05, 1}, Case{{Affect::Thaw}, true, 4, 0.6, 1},
                          Case{{Affect::Thaw}, true, 0, 0.3, 1}, Case{{Affect::Taunted}, true, 0, 1.5, 2},
                          Case{{Affect::Taunted}, false, 0, 1, 1}, Case{{}, true, 0, 1, 1}}) {
        Entity* e = c.mob ? static_cast<Entity*>(makeMob(c.genTags)) : Owner::make();
        for (Affect a : c.affects) setAffect(e, a);
        tool::Skill* s = tool::Skill::create(u"s", e);
        EXPECT_DOUBLE_EQ(s->getCastSpeed(), c.cast);
        EXPECT_DOUBLE_EQ(s->getCooldownSpeed(), c.cooldown);
    }
}

TEST(tool_Skill, InterruptReportsProgressAndCostsTheFullCooldown) {
    Rig r(Owner::make(), 10.0 / 60, 1);
    r.s->prepare();
    r.s->interrupt();
    EXPECT_EQ(r.log->back(), "interrupt " + std::to_string(0.0));
    EXPECT_EQ(r.s->coolDownF, 60);
    EXPECT_EQ(r.s->chargeF, -1);

    r.s->coolDownF = 0;
    r.s->prepare();
    r.s->chargeF = 0.005;
    r.s->interrupt();
    EXPECT_EQ(r.log->back(), "interrupt " + std::to_string(1.0));

    r.s->coolDownF = 0;
    r.s->ignoreInterrupt = true;
    r.s->prepare();
    r.s->interrupt();
    EXPECT_TRUE(r.s->isCharging());
}

TEST(tool_Skill, UnconsciousOwnerInterruptsAtHalfTheCooldown) {
    Owner* o = Owner::make();
    Rig r(o, 10.0 / 60, 1);
    r.s->prepare();
    o->knockedOut = true;
    r.frames(1);
    EXPECT_FALSE(r.s->isCharging());
    EXPECT_EQ(r.s->coolDownF, 30 - 1);  // half, then this frame's cooldown step
    EXPECT_EQ(r.log->back().rfind("interrupt", 0), 0u);
}

TEST(tool_Skill, DeadOwnerEndsTheCooldownUnlessInTemporaryDeath) {
    Owner* o = Owner::make();
    Rig r(o, 10.0 / 60, 1);
    r.s->prepare();
    r.s->coolDownF = 20;
    o->life = 0;
    r.frames(2);
    EXPECT_EQ(std::count(r.log->begin(), r.log->end(), "cooled"), 1);
    EXPECT_EQ(r.s->chargeF, -1);

    // A monster lying in temporary death keeps its timers (its revive skill ignores unconsciousness).
    en::Mob* m = makeMob();
    Rig t(m, 10.0 / 60, 1);
    t.s->ignoreUnconsciousness = true;
    t.s->prepare();
    t.s->coolDownF = 20;
    m->life = 0;
    m->cd->setS(tool::Cooldown::key(u"tempDeath"), 5);
    t.frames(2);
    EXPECT_EQ(t.s->chargeF, 8);
    EXPECT_EQ(t.s->coolDownF, 18);
}

TEST(tool_Skill, SetTimersEndsAChargeSilently) {
    Rig r(Owner::make());
    r.s->prepare();
    r.s->setTimers(0.5, 1, 2);
    EXPECT_FALSE(r.s->isCharging());
    EXPECT_EQ(r.s->coolDownF, 0);
    EXPECT_EQ(r.s->chargeMaxF, 60);
    EXPECT_EQ(r.s->coolDownMaxF, 120);
    EXPECT_EQ(r.s->lockControlsAfterUseS, 0.5);
    EXPECT_EQ(*r.log, (Rig::Log{"start"}));
}

// A hook that restarts the charge in the frame it would complete cancels that completion.
TEST(tool_Skill, HookRestartingTheChargeCancelsTheCompletion) {
    Rig r(Owner::make(), 2.0 / 60, 0);
    bool once = true;
    r.s->onCharging = [&r, &once](rt::Float ratio) {
        if (ratio >= 1 && once) {
            once = false;
            r.s->chargeF = 2;
        }
    };
    r.s->prepare();
    r.frames(2);
    EXPECT_TRUE(r.s->isCharging());
    r.frames(2);
    EXPECT_EQ(r.log->back(), "execute 1");
}

TEST(tool_Skill, ChargingMobLocksItsAi) {
    en::Mob* m = makeMob();
    Rig r(m, 1, 0);
    r.s->prepare();
    EXPECT_TRUE(m->aiLocked());
    m->unlockAi();
    r.s->canMoveDuringCharge = true;
    r.frames(1);
    EXPECT_FALSE(m->aiLocked());
    r.s->lockControlsAfterUseS = 2;
    r.s->execute();
    EXPECT_EQ(m->cd->getF(tool::Cooldown::key(u"ai")), 120);
}

TEST(tool_Skill, MobRowGivesIdTimersAndDoubledHitFrame) {
    Rig r(Owner::make());
    auto* row = new rt::DynRecord();
    row->set(u"id", rt::Dyn(rt::String(u"bite")));
    row->set(u"charge", rt::Dyn(0.5));
    row->set(u"coolDown", rt::Dyn(2));
    row->set(u"lockAiAfter", rt::Dyn(0.25));
    row->set(u"hitFrame", rt::Dyn(3));
    r.s->useMobSkillInfos(row);
    EXPECT_EQ(r.s->toString().toStdString(), "bite");
    EXPECT_EQ(r.s->chargeMaxF, 30);
    EXPECT_EQ(r.s->coolDownMaxF, 120);
    EXPECT_EQ(r.s->lockControlsAfterUseS, 0.25);
    EXPECT_EQ(r.s->hitFrame, 6);
    EXPECT_FALSE(r.s->fxStartFrame.has_value());
    EXPECT_EQ(r.s->playHitSfx(), nullptr);  // no hit sound: nothing plays
}

TEST(tool_Skill, DestroyedOwnerEndsTheSkill) {
    Owner* o = Owner::make();
    Rig r(o);
    o->destroyed = true;
    r.frames(1);
    EXPECT_TRUE(r.s->destroyed);
}

TEST(tool_Skill, ChargingHeroLocksItsControlsUntilTheUse) {
    en::Hero* hero = en::Hero::create(nullptr, 5, 5);
    rt::Int lock = tool::Cooldown::key(u"ctrlLockSkill");
    Rig r(hero, 1, 0);
    r.s->prepare();
    r.frames(1);
    EXPECT_DOUBLE_EQ(hero->cd->getF(lock), 5.1);  // 0.085 s, renewed every charging frame
    r.s->execute();
    EXPECT_FALSE(hero->cd->has(lock));  // no lock after use: the charge lock ends at once
    r.s->lockControlsAfterUseS = 0.5;
    r.s->execute();
    EXPECT_EQ(hero->cd->getF(lock), 30);
}

// Where a skill's sounds play: following a charging monster, at the owner's middle, or heard
// everywhere for the hero and for kinds that ask for it.
TEST(tool_Skill, SoundsFollowMonstersAndStayFlatForTheHero) {
    gcore::res::Sound* snd = vvtest::snd::pcmSound("sfx/enm/charge.wav", 22050);  // half a second
    en::Mob* mob = makeMob();
    tool::Skill* s = tool::Skill::create(u"s", mob);
    s->sfxCharge = s->sfxRelease = snd;
    s->setTimers(0, 1, 0);
    Owner* o = Owner::make();
    tool::Skill* plain = tool::Skill::create(u"p", o);
    plain->sfxCharge = plain->sfxRelease = snd;
    tool::Skill* heroSkill = tool::Skill::create(u"h", en::Hero::create(nullptr, 5, 5));
    heroSkill->sfxRelease = snd;
    EXPECT_EQ(s->playChargeSfx(), nullptr);  // no running level: nothing plays

    // The running game's level, for the sounds only.
    auto* game = new pr::Game();
    pr::Level* lv = pr::Level::create();
    lv->lAudio = level::LevelAudio::create(lv);
    game->curLevel = lv;
    pr::Game* previous = pr::Game::ME;
    pr::Game::ME = game;

    s->prepare();
    level::_LevelAudio::Event* e = s->playChargeSfx();
    EXPECT_EQ(e->target, mob);
    ASSERT_TRUE(static_cast<bool>(e->holdCond));
    EXPECT_EQ(e->fadeOutTime, 0.1);
    EXPECT_TRUE(e->holdCond());
    s->resetCharge();
    EXPECT_FALSE(e->holdCond());  // held while the skill charges

    auto* props = new rt::DynRecord();
    props->set(u"dontSpatialiseSounds", rt::Dyn(true));
    mob->_infos->set(u"props", rt::Dyn(props));
    e = s->playReleaseSfx();
    EXPECT_FALSE(e->isPositional());

    e = plain->playReleaseSfx();
    ASSERT_NE(e->pos, nullptr);
    EXPECT_EQ(e->pos->x, (o->cx + o->xr) * 24);
    EXPECT_EQ(e->pos->y, (o->cy + o->yr) * 24 - o->hei / 2);
    EXPECT_FALSE(static_cast<bool>(e->holdCond));
    e = plain->playChargeSfx(1, [] { return true; });
    EXPECT_EQ(e->target, o);
    EXPECT_DOUBLE_EQ(e->fadeOutTime, 0.5);  // the charge sound's length

    EXPECT_FALSE(heroSkill->playReleaseSfx()->isPositional());
    EXPECT_EQ(heroSkill->playHitSfx(), nullptr);

    pr::Game::ME = previous;
    lv->disposeImmediately();
}

// An active item's cooldown is the item's own, except 1 s for the hero's group-0 items while it
// carries "ASP_Tinker".
TEST(tool_Skill, ActiveItemsTakeTheirCooldownOrTheTinkersSecond) {
    // The item tests' database, with a group-0 item that has a cooldown and the aspect.
    std::string db = fixture::ITEMS_DB;
    std::string heal = R"({"id": "Heal", "group": 0, "name": "Heal"})";
    db.replace(db.find(heal), heal.size(),
               heal + R"(, {"id": "Flask", "group": 0, "castCD": 20}, {"id": "ASP_Tinker", "group": 14})");
    fixture::loadDatabase(db.c_str());
    en::Hero* hero = en::Hero::create(nullptr, 5, 5);
    hero->inventory = new tool::Inventory();
    tool::Skill* s = tool::Skill::create(u"active", hero);
    auto item = [](const char16_t* id) { return tool::InventItem::fromItem(rt::String::fromUnits(id)); };
    struct Case { const char16_t* id; bool tinker; double frames; };
    for (Case c : {Case{u"Flask", false, 20 * 60}, Case{u"Flask", true, 60}, Case{u"Turret", true, 7 * 60}}) {
        if (c.tinker && !hero->inventory->hasItem(u"ASP_Tinker")) hero->inventory->items->push(item(u"ASP_Tinker"));
        s->useActiveItem(item(c.id));
        EXPECT_EQ(s->coolDownMaxF, c.frames);
        EXPECT_EQ(s->chargeMaxF, 0);
        EXPECT_EQ(s->lockControlsAfterUseS, 0);
    }
}
