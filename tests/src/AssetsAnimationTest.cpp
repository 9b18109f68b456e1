// Animation tracks read beside an atlas, and the back frames of the hero's attachments.
#include <gtest/gtest.h>

#include <string>

#include "Assets.h"
#include "g2d/Object.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/PackFixture.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SlibFixture.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "src/AssetsPackFixture.h"
#include "src/DataFixture.h"

using libs::gfx::slib::HSprite;

namespace {

std::string ints(rt::Array<rt::Int>* a) {
    if (!a) return "none";
    std::string s;
    for (rt::Int v : *a) s += (s.empty() ? "" : " ") + std::to_string(v);
    return s;
}

class AssetsTracksPack : public fixture::AssetsPack {};

}  // namespace

TEST_F(AssetsTracksPack, TracksOfTheSamplePackAreReadOncePerPath) {
    Assets::TrackTable* t = Assets::getAnimationTracks(gcore::Res::load(u"atlas/hero_tracks.json"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), 2);
    EXPECT_EQ(ints(t->get(u"run")->get(u"headX")), "0 1 0 -1");
    EXPECT_EQ(ints(t->get(u"run")->get(u"headY")), "-12 -13 -12 -13");
    EXPECT_EQ(ints(t->get(u"idle")->get(u"headY")), "-12 -11");
    EXPECT_EQ(Assets::getAnimationTracks(gcore::Res::load(u"atlas/hero_tracks.json")), t);
}

TEST(AssetsTracks, ASecondReadOfAPathKeepsTheFirstTableWithoutReadingTheFile) {
    Assets::initStatics();
    Assets::TrackTable* first = nullptr;
    {
        vvtest::PackFixture pack;
        pack.add("atlas/boss_tracks.json", R"({"attack": {"hit": [3, 4]}})");
        pack.open();
        first = Assets::getAnimationTracks(gcore::Res::load(u"atlas/boss_tracks.json"));
    }
    // The same path now holds something that is not JSON: it is never parsed.
    vvtest::PackFixture pack;
    pack.add("atlas/boss_tracks.json", "not json");
    pack.open();
    EXPECT_EQ(Assets::getAnimationTracks(gcore::Res::load(u"atlas/boss_tracks.json")), first);
    EXPECT_EQ(ints(first->get(u"attack")->get(u"hit")), "3 4");
    Assets::initStatics();
    EXPECT_ANY_THROW(Assets::getAnimationTracks(gcore::Res::load(u"atlas/boss_tracks.json")));
    Assets::initStatics();
}

TEST(AssetsTracks, ATrackThatIsNotAListOfIntegersIsRefused) {
    for (const char* text : {R"({"a": {"t": 3}})", R"({"a": {"t": ["x"]}})", R"({"a": [1]})"}) {
        Assets::initStatics();
        vvtest::PackFixture pack;
        pack.add("t.json", text);
        pack.open();
        EXPECT_ANY_THROW(Assets::getAnimationTracks(gcore::Res::load(u"t.json"))) << text;
    }
    Assets::initStatics();
}

namespace {

// A sprite of a six-frame "run", a three-frame "idle" and a one-frame "still", and back frames:
// run mode 0 covers frame 1 and frames 3 onwards (end 0), mode 1 covers 0..2; idle mode 1 covers
// frame 1; a later "idle" row replaces an earlier one.
class AssetsBackFrames : public testing::Test {
protected:
    void SetUp() override {
        Assets::initStatics();
        fixture::loadDatabase(R"([{"name": "backFrames", "columns": "animId:String modes:List", "lines": [
            {"animId": "idle", "modes": [{"mode": 0, "startFrame": 0, "endFrame": 2}]},
            {"animId": "run", "modes": [{"mode": 0, "startFrame": 1, "endFrame": 1},
                                        {"mode": 1, "startFrame": 0, "endFrame": 2},
                                        {"mode": 0, "startFrame": 3, "endFrame": 0}]},
            {"animId": "idle", "modes": [{"mode": 1, "startFrame": 1, "endFrame": 1}]}
        ]}])");
        auto* lib = slibtest::lib();
        slibtest::strip(lib, u"run", 6);
        slibtest::strip(lib, u"idle", 3);
        slibtest::strip(lib, u"still", 1);
        spr = HSprite::create(lib, u"run", 0, new g2d::Object());
    }
    void TearDown() override { Assets::initStatics(); }
    // The sprite playing its group with the cursor at c.
    void playingAt(const char16_t* group, rt::Int c) {
        rt::String g = rt::String::fromUnits(group);
        spr->set(spr->lib, g, 0);
        spr->get_anim()->play(g)->loop();
        spr->get_anim()->stack->get(0)->animCursor = c;
    }
    HSprite* spr = nullptr;
};

}  // namespace

TEST_F(AssetsBackFrames, TheCursorOfThePlayingAnimationIsTestedAgainstEveryRangeOfTheMode) {
    struct Case {
        const char16_t* group;
        rt::Int cursor, mode;
        bool back;
    };
    for (Case c : {Case{u"run", 0, 0, false}, Case{u"run", 1, 0, true}, Case{u"run", 2, 0, false},
                   Case{u"run", 3, 0, true}, Case{u"run", 5, 0, true}, Case{u"run", 999, 0, true},
                   Case{u"run", 1000, 0, false}, Case{u"run", 2, 1, true}, Case{u"run", 3, 1, false},
                   Case{u"run", 1, 2, false},  // a mode the row does not list
                   Case{u"idle", 0, 0, false},  // the later idle row replaced the earlier one
                   Case{u"idle", 1, 1, true}, Case{u"still", 0, 0, false}}) {
        playingAt(c.group, c.cursor);
        EXPECT_EQ(Assets::checkBackFrames(spr, c.mode), c.back)
            << rt::String::fromUnits(c.group).toStdString() << " cursor " << c.cursor << " mode " << c.mode;
    }
    ASSERT_NE(Assets::backFramesCache, nullptr);
    EXPECT_EQ(Assets::backFramesCache->get(u"run")->get(0)->length(), 2);
}

TEST_F(AssetsBackFrames, WithoutAPlayingAnimationOnlyTheLastFrameCounts) {
    struct Case {
        rt::Int frame, mode;
        bool back;
    };
    // Frame 4 is not the last: the cursor reads 0. Frame 5 is the last of six: the cursor is 5.
    for (Case c : {Case{4, 0, false}, Case{4, 1, true}, Case{5, 0, true}, Case{5, 1, false}}) {
        spr->set(spr->lib, u"run", c.frame);
        spr->get_anim()->stop();
        ASSERT_TRUE(spr->get_anim()->stack->isEmpty());
        EXPECT_EQ(Assets::checkBackFrames(spr, c.mode), c.back) << "frame " << c.frame << " mode " << c.mode;
    }
}

TEST_F(AssetsTracksPack, TheSampleDatabaseBackFramesBecomeRanges) {
    Assets::init();
    Assets::initBackFramesCache();
    rt::Array<Assets::FrameRange>* run0 = Assets::backFramesCache->get(u"run")->get(0);
    ASSERT_EQ(run0->length(), 2);
    EXPECT_EQ(run0->get(0).start, 1);
    EXPECT_EQ(run0->get(0).end, 1);
    EXPECT_EQ(run0->get(1).start, 3);
    EXPECT_EQ(run0->get(1).end, 999);
    EXPECT_EQ(Assets::backFramesCache->get(u"idle")->get(1)->length(), 1);
}
