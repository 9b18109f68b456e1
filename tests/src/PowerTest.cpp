#include "Power.h"

#include <gtest/gtest.h>

#include "PassivePower.h"
#include "src/AttackFixture.h"
#include "src/SaveBlobFixture.h"

using fixture::AttackTest;

namespace {

// A power that writes down every hook the level and its timers call, in order.
class JournalPower : public Power {
public:
    static JournalPower* create(Entity* owner, tool::InventItem* item = nullptr) {
        auto* p = new JournalPower();
        p->construct(owner, item);
        return p;
    }
    void onEnd() override { log(u"onEnd"); }
    void onDispose() override { log(u"onDispose"); }
    void onCooldownEnd(const rt::String& key, rt::Int) override { log(u"cd:" + key); }
    void fixedUpdate() override { steps++; }
    void onDurationEnd() override { log(u"onDurationEnd"); }
    void log(const rt::String& s) { journal = journal.isNull() || journal.length() == 0 ? s : journal + u" " + s; }
    rt::String journal = rt::String(u"");
    int steps = 0;
};

// A power that moves another one out of the level from inside its own update, as a level change
// started by a power does.
class MoverPower : public Power {
public:
    static MoverPower* create(Entity* owner, Power* victim) {
        auto* p = new MoverPower();
        p->construct(owner, nullptr);
        p->victim = victim;
        p->setDurationS(10);
        return p;
    }
    void preUpdate() override {
        Power::preUpdate();
        owner->_level->unregisterPower(victim);
    }
    Power* victim = nullptr;
};

class PowerTest : public AttackTest {
protected:
    // One frame of the level as it drives its powers.
    void frame(double tmod = 1) {
        level->tmod = tmod;
        level->updatePowers();
        level->postUpdatePowers();
    }
    const char* journal(JournalPower* p) { return p->journal.utf8(); }
};

}  // namespace

TEST_F(PowerTest, WithoutDurationItEndsAtItsFirstFrame) {
    auto* p = JournalPower::create(target());
    ASSERT_EQ(level->powers->length(), 1);
    frame();
    EXPECT_STREQ(journal(p), "onDurationEnd onEnd onDispose");
    EXPECT_EQ(level->powers->length(), 0);
}

TEST_F(PowerTest, DurationEndsByTimeOrBySettingZero) {
    auto* timed = JournalPower::create(target());
    timed->setDurationS(2.0 / 60);
    frame();
    EXPECT_STREQ(journal(timed), "");
    frame();
    EXPECT_STREQ(journal(timed), "cd:duration onDurationEnd onEnd onDispose");

    auto* cut = JournalPower::create(target());
    cut->setDurationS(5);
    frame();
    cut->setDurationS(0);
    frame();
    EXPECT_STREQ(journal(cut), "onDurationEnd onEnd onDispose");
}

TEST_F(PowerTest, DestroyRunsOnEndOnce) {
    auto* p = JournalPower::create(target());
    p->setDurationS(5);
    p->destroy();
    p->destroy();
    EXPECT_STREQ(journal(p), "onEnd");
    frame();
    EXPECT_STREQ(journal(p), "onEnd onDispose");
}

TEST_F(PowerTest, DeadOwnerEndsThePower) {
    auto* owner = target();
    auto* p = JournalPower::create(owner);
    p->setDurationS(5);
    owner->life = 0;
    frame();
    EXPECT_STREQ(journal(p), "onEnd onDispose");
    auto* gone = target();
    auto* q = JournalPower::create(gone);
    q->setDurationS(5);
    gone->destroyed = true;
    frame();
    EXPECT_STREQ(journal(q), "onDispose");  // no onEnd for a destroyed owner
}

TEST_F(PowerTest, FixedStepsFollowTheFrameTime) {
    auto* p = JournalPower::create(target());
    p->setDurationS(100);
    frame(1);
    EXPECT_EQ(p->steps, 0);
    frame(1);
    EXPECT_EQ(p->steps, 1);
    auto* q = JournalPower::create(target());
    q->setDurationS(100);
    frame(5);
    EXPECT_EQ(q->steps, 2);
    EXPECT_DOUBLE_EQ(q->accu, 1);
}

TEST_F(PowerTest, TierWithoutItemIsTheTruncatedMeanOfTheOwnersTiers) {
    struct Case {
        int b, s, t, tier;
    };
    for (Case c : {Case{1, 1, 2, 1}, Case{3, 3, 3, 3}, Case{2, 2, 3, 2}}) {
        auto* owner = target();
        owner->brutalityTier = c.b;
        owner->survivalTier = c.s;
        owner->tacticTier = c.t;
        EXPECT_EQ(JournalPower::create(owner)->tier, c.tier) << c.b << c.s << c.t;
    }
}

TEST_F(PowerTest, ExtendedDurationLengthensByTheAffix) {
    auto* item = tool::InventItem::fromItem(u"Turret");
    auto* p = JournalPower::create(target(), item);
    EXPECT_DOUBLE_EQ(p->getModifiedDuration(10), 10);
    item->affixes->push(u"ExtendedDuration");
    EXPECT_DOUBLE_EQ(p->getModifiedDuration(10), 15);
}

// A level change started from inside a power's update used to be refused while the level walked
// its powers; the move now waits for the end of the walk.
TEST_F(PowerTest, UnregisterDuringTheWalkWaitsForItsEnd) {
    auto* owner = target();
    auto* victim = JournalPower::create(owner);
    victim->setDurationS(10);
    MoverPower::create(owner, victim);
    ASSERT_EQ(level->powers->length(), 2);
    level->tmod = 1;
    level->updatePowers();
    EXPECT_FALSE(level->powersLocked);
    EXPECT_EQ(level->powers->length(), 1);
    EXPECT_FALSE(level->powers->contains(victim));
    EXPECT_FALSE(victim->destroyed);

    // Outside a walk the power leaves at once.
    auto* other = JournalPower::create(owner);
    level->unregisterPower(other);
    EXPECT_FALSE(level->powers->contains(other));
}

TEST_F(PowerTest, PowerFollowingTheHeroMovesToItsOwnersLevel) {
    auto* owner = target();
    auto* p = JournalPower::create(owner);
    p->onHeroLevelChanged(level);  // stays: the base power does not follow the hero
    EXPECT_TRUE(level->powers->contains(p));

    pr::Level* other = pr::Level::create(nullptr);
    auto* h = hero();
    // A passive power made directly, as the item classes do through their own factory.
    struct Maker : PassivePower {
        static PassivePower* make(Entity* o) { return (new Maker())->construct(o, nullptr); }
    };
    PassivePower* passive = Maker::make(h);
    ASSERT_TRUE(level->powers->contains(passive));
    EXPECT_EQ(passive->cd->getF(tool::Cooldown::key(u"duration")), 5999940);
    h->set_level(other);
    passive->onHeroLevelChanged(level);
    EXPECT_FALSE(level->powers->contains(passive));
    EXPECT_TRUE(other->powers->contains(passive));

    // Unequipping the item ends the power at the next frame of its level.
    passive->kill(false);
    other->tmod = 1;
    other->updatePowers();
    EXPECT_TRUE(passive->destroyed);
}

TEST_F(PowerTest, PassivePowerOfAnUnknownItemIsNotMade) {
    auto* owner = hero();
    for (const char16_t* id : {u"OddPassive", u"Sword"}) {
        EXPECT_EQ(PassivePower::create(owner, tool::InventItem::fromItem(rt::String::fromUnits(id))), nullptr);
        EXPECT_EQ(level->powers->length(), 0);
    }
}

TEST_F(PowerTest, RunningPowersByClassOwnerAndItem) {
    auto* a = target();
    auto* b = target();
    auto* item = tool::InventItem::fromItem(u"Turret");
    auto* p1 = JournalPower::create(a);
    JournalPower::create(b);
    auto* p3 = JournalPower::create(a, item);
    auto* out = new rt::Array<JournalPower*>();
    level->getRunningPowers<JournalPower>(a, nullptr, out);
    ASSERT_EQ(out->length(), 2);
    EXPECT_EQ((*out)[0], p1);
    EXPECT_EQ((*out)[1], p3);
    level->getRunningPowers<JournalPower>(a, item, out);
    ASSERT_EQ(out->length(), 1);
    EXPECT_EQ((*out)[0], p3);
}

TEST_F(PowerTest, SavedFieldsAndRoundTrip) {
    fixture::useGameClasses();  // restarts the object ids: make the level and owner afterwards
    level = pr::Level::create(nullptr);
    auto* owner = target();
    auto* p = Power::create(owner, tool::InventItem::fromItem(u"Turret"));
    p->setDurationS(3);
    p->accu = 1.1;
    p->tier = 4;
    EXPECT_EQ(fixture::schemaText(p),
              "owner:PSerializable(Entity) tier:PInt cd:PSerializable(tool.Cooldown) destroyed:PBool "
              "item:PSerializable(tool.InventItem) accu:PFloat");
    Power* back = fixture::roundTrip(p);
    EXPECT_EQ(back->tier, 4);
    EXPECT_FALSE(back->destroyed);
    EXPECT_FLOAT_EQ(back->accu, 1.1f);  // kept as a 32-bit float
    ASSERT_NE(back->cd, nullptr);
    back->onReload();
    EXPECT_DOUBLE_EQ(back->cd->getF(tool::Cooldown::key(u"duration")), 180);
    EXPECT_EQ(back->item->getItemKind(), rt::String(u"Turret"));
}

TEST_F(PowerTest, TheLevelsFrameRunsItsPowers) {
    auto* p = JournalPower::create(target());
    p->setDurationS(3.0 / 60);
    for (int i = 0; i < 3; i++) {
        level->tmod = 1;
        level->update();
        level->postUpdate();
    }
    EXPECT_STREQ(journal(p), "cd:duration onDurationEnd onEnd onDispose");
    EXPECT_EQ(p->steps, 1);
    EXPECT_EQ(level->powers->length(), 0);
}
