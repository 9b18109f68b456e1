#include "tool/Cooldown.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/SaveBlobFixture.h"

using tool::Cooldown;

namespace {

struct Ended {
    std::string name;  // "<null>" for a key the table cannot name
    rt::Int sub;
    bool operator==(const Ended& o) const { return name == o.name && sub == o.sub; }
};

// A set with an end hook that records every report.
struct Recorder {
    std::vector<Ended>* ends = new std::vector<Ended>();  // test-only bookkeeping, no collected pointers
    Cooldown::EndHook hook() {
        auto* out = ends;
        return [out](rt::String name, rt::Int sub) {
            out->push_back({name.isNull() ? std::string("<null>") : name.toStdString(), sub});
        };
    }
    Cooldown* make() { return new Cooldown(60, hook()); }
};

constexpr rt::Int STUN = Cooldown::key(u"lockAi");
constexpr rt::Int GCD = Cooldown::key(u"globalAttackCD");

}  // namespace

TEST(tool_Cooldown, NameTableIsFixed) {
    EXPECT_EQ(Cooldown::NAME_COUNT, 1297);
    struct Case { rt::Int index; const char* name; };
    for (Case c : {Case{0, "BackPack_Shield_Active"}, Case{15, "onGroundRecent"}, Case{253, "globalAttackCD"},
                   Case{296, "ignore${opponent.id}"}, Case{367, "22"}, Case{1058, "backpackHoldedRangedExecute"},
                   Case{1127, "pressToggleShield$permanentId"}, Case{1296, "droneFlicker"}}) {
        rt::Int k = static_cast<rt::Int>(static_cast<rt::UInt>(c.index) << 21);
        EXPECT_EQ(Cooldown::nameOf(k).toStdString(), c.name) << c.index;
    }
    std::set<std::u16string> seen;
    for (const char16_t* n : tool::COOLDOWN_NAMES) EXPECT_TRUE(seen.insert(n).second) << rt::String::fromUnits(n).toStdString();
    static_assert(Cooldown::key(u"BackPack_Shield_Active") == 0);
    static_assert(Cooldown::key(u"bumpDown") == (1 << 21));
}

// Names at index 1024 and above make negative keys; an arithmetic shift would lose their names.
TEST(tool_Cooldown, KeysAboveIndex1023UnpackUnsigned) {
    constexpr rt::Int held = Cooldown::key(u"backpackHoldedRangedExecute");
    static_assert(held < 0);
    Recorder r;
    Cooldown* cd = r.make();
    cd->setF(Cooldown::withSubIndex(held, 4242), 2);
    cd->setF(Cooldown::withSubIndex(Cooldown::key(u"droneFlicker"), 0x1FFFFF), 1);
    EXPECT_TRUE(cd->has(Cooldown::withSubIndex(held, 4242)));
    EXPECT_FALSE(cd->has(held));
    cd->update(1);
    cd->update(1);
    EXPECT_EQ(*r.ends, (std::vector<Ended>{{"droneFlicker", 0x1FFFFF}, {"backpackHoldedRangedExecute", 4242}}));
    // A sub-index wider than 21 bits never spills into the name.
    EXPECT_EQ(Cooldown::indexOf(Cooldown::withSubIndex(held, -1)), 1058u);
}

TEST(tool_Cooldown, SecondsBecomeFramesAndEndOnce) {
    Recorder r;
    Cooldown* cd = r.make();
    cd->setS(STUN, 1);
    EXPECT_EQ(cd->getF(STUN), 60);
    for (int i = 1; i < 60; i++) cd->update(1);
    EXPECT_TRUE(cd->has(STUN));
    EXPECT_TRUE(r.ends->empty());
    cd->update(1);
    EXPECT_FALSE(cd->has(STUN));
    EXPECT_EQ(cd->getF(STUN), 0);
    cd->update(1);
    EXPECT_EQ(*r.ends, (std::vector<Ended>{{"lockAi", 0}}));
}

TEST(tool_Cooldown, SettingRoundsAndHonoursTheLoweringFlag) {
    Recorder r;
    Cooldown* cd = r.make();
    cd->setF(STUN, 10.12345);
    EXPECT_DOUBLE_EQ(cd->getF(STUN), 10.123);

    struct Case { rt::Float set; bool allowLower; rt::Float left; bool runs; };
    for (Case c : {Case{5, false, 8, true}, Case{5, true, 5, true}, Case{12, false, 12, true}, Case{0, false, 8, true},
                   Case{0, true, 0, false}, Case{-3, true, 0, false}}) {
        cd->setF(GCD, 8);
        cd->setF(GCD, c.set, c.allowLower);
        EXPECT_EQ(cd->getF(GCD), c.left) << c.set << " " << c.allowLower;
        EXPECT_EQ(cd->has(GCD), c.runs) << c.set << " " << c.allowLower;
        cd->unset(GCD);
    }
    EXPECT_TRUE(r.ends->empty());  // neither unset nor a stop by setF reports
}

TEST(tool_Cooldown, ZeroFramesOnAnIdleKeyEndsAtTheNextUpdate) {
    Recorder r;
    Cooldown* cd = r.make();
    cd->setF(STUN, 0);
    EXPECT_TRUE(cd->has(STUN));
    cd->update(0);
    EXPECT_FALSE(cd->has(STUN));
    EXPECT_EQ(*r.ends, (std::vector<Ended>{{"lockAi", 0}}));
}

TEST(tool_Cooldown, SubIndexesRunApartAndReportInStartOrder) {
    Recorder r;
    Cooldown* cd = r.make();
    rt::Int by = Cooldown::key(u"recentContactBy");
    cd->setF(Cooldown::withSubIndex(by, 7), 3);
    cd->setF(Cooldown::withSubIndex(by, 9), 2);
    cd->setF(Cooldown::withSubIndex(by, 3), 2);
    cd->update(2);
    EXPECT_TRUE(cd->has(Cooldown::withSubIndex(by, 7)));
    EXPECT_EQ(*r.ends, (std::vector<Ended>{{"recentContactBy", 9}, {"recentContactBy", 3}}));
}

TEST(tool_Cooldown, RatioCanPassOneAfterALengthening) {
    Cooldown* cd = Recorder().make();
    EXPECT_EQ(cd->_getRatio(STUN), 0);
    cd->setF(STUN, 10);
    cd->update(5);
    EXPECT_DOUBLE_EQ(cd->_getRatio(STUN), 0.5);
    cd->setF(STUN, 20);
    EXPECT_DOUBLE_EQ(cd->_getRatio(STUN), 2.0);
}

// The hook may start timers: one appended during the walk is counted down in the same update.
TEST(tool_Cooldown, EndHookCanStartTimersOfTheSameSet) {
    Cooldown* cd = nullptr;
    auto* ends = new std::vector<std::string>();
    cd = new Cooldown(60, [&cd, ends](rt::String name, rt::Int) {
        ends->push_back(name.toStdString());
        if (name == rt::String(u"lockAi")) cd->setF(GCD, 1);
    });
    cd->setF(STUN, 1);
    cd->update(1);
    EXPECT_EQ(*ends, (std::vector<std::string>{"lockAi", "globalAttackCD"}));
}

TEST(tool_Cooldown, SavedTimersSurviveALoad) {
    fixture::useGameClasses();
    Cooldown* cd = Recorder().make();
    cd->setF(STUN, 10.5);
    cd->update(0.25);
    cd->setF(Cooldown::withSubIndex(Cooldown::key(u"droneFlicker"), 5), 3);

    Cooldown* back = fixture::roundTrip(cd);
    Recorder r;
    back->init(r.hook());
    EXPECT_EQ(back->baseFps, 60);
    ASSERT_EQ(back->cdList->length(), 2);
    EXPECT_FLOAT_EQ((*back->cdList)[0]->frames, 10.25f);
    EXPECT_FLOAT_EQ((*back->cdList)[0]->initial, 10.5f);
    EXPECT_EQ((*back->cdList)[1]->subIndexBits, 21);
    EXPECT_TRUE(back->has(STUN));
    back->update(4);
    EXPECT_EQ(*r.ends, (std::vector<Ended>{{"droneFlicker", 5}}));
}

// A save may hold keys beyond the table (an edited file, a newer build): they are dropped at load,
// and nothing is ever read past the table's end.
TEST(tool_Cooldown, UnknownSavedKeysAreDroppedAtLoad) {
    fixture::useGameClasses();
    rt::Int unknown = static_cast<rt::Int>(1297u << 21);
    rt::Int last = static_cast<rt::Int>(0xFFFFFFFFu);
    EXPECT_TRUE(Cooldown::nameOf(unknown).isNull());
    EXPECT_TRUE(Cooldown::nameOf(last).isNull());

    Cooldown* cd = Recorder().make();
    cd->setF(unknown, 5);
    cd->setF(STUN, 5);
    cd->setF(last, 5);
    // Two entries with one key also break the one-timer-per-key rule.
    auto* twin = new Cooldown::CdInst();
    twin->k = STUN;
    twin->frames = twin->initial = 50;
    cd->cdList->push(twin);

    Cooldown* back = fixture::roundTrip(cd);
    Recorder r;
    back->init(r.hook());
    ASSERT_EQ(back->cdList->length(), 1);
    EXPECT_FALSE(back->has(unknown));
    EXPECT_FALSE(back->has(last));
    EXPECT_EQ(back->getF(STUN), 5);
    back->update(10);
    EXPECT_EQ(*r.ends, (std::vector<Ended>{{"lockAi", 0}}));

    // Set at run time such a key still ends, with no name.
    Recorder live;
    Cooldown* now = live.make();
    now->setF(unknown, 1);
    now->update(1);
    EXPECT_EQ(*live.ends, (std::vector<Ended>{{"<null>", 0}}));
}

TEST(tool_Cooldown, DestroyDropsEverything) {
    Cooldown* cd = Recorder().make();
    cd->setF(STUN, 5);
    cd->destroy();
    EXPECT_EQ(cd->cdList, nullptr);
    EXPECT_EQ(cd->fastCheck, nullptr);
    cd->update(1);  // a destroyed set counts nothing
}
