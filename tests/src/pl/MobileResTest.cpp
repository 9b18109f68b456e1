#include "pl/MobileRes.h"

#include <gtest/gtest.h>

#include "gcore/Res.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "gcore/res/Loader.h"
#include "gcore/res/PackFixture.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "support/Errors.h"

using pl::MobileRes;

namespace {

// The sample pack the build made, as the game opens it.
struct SamplePack {
    SamplePack() { mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res"); }
    ~SamplePack() { gcore::Res::set_loader(nullptr); }
};

std::string pathOf(gcore::res::Resource* r) { return r->entry->get_path().toStdString(); }

}  // namespace

TEST(pl_MobileRes, EveryRecordLoadsItsPicturesFromTheSamplePack) {
    SamplePack pack;
    MobileRes::ButtonImages* b = MobileRes::Button();
    MobileRes::PadImages* p = MobileRes::Pad();
    MobileRes::MiscImages* m = MobileRes::Misc();
    struct Case {
        gcore::res::Image* image;
        const char* path;
    };
    for (Case c : {
             Case{b->background, "mobile/buttonBG.png"}, Case{b->action, "mobile/bt_Action.png"},
             Case{b->menu, "mobile/bt_Home.png"}, Case{b->jump, "mobile/bt_Jump.png"},
             Case{b->dodge, "mobile/bt_Dash.png"}, Case{b->plus, "mobile/bt_Plus.png"},
             Case{p->base, "mobile/padBase.png"}, Case{p->handle, "mobile/padHandle.png"},
             Case{m->leftArrow_unpressed, "mobile/leftArrow_unpressed.png"},
             Case{m->bossRuneArrowLeft, "mobile/bossRuneArrowLeft.png"}, Case{m->veskarFg, "mobile/Veskar_Link.png"},
             Case{m->achievementsIconApple, "mobile/achIconApple.png"},
             Case{m->leaderboardIconApple, "mobile/lbIconApple.png"}, Case{m->naberixWing, "mobile/naberixIcon.png"},
         }) {
        ASSERT_NE(c.image, nullptr) << c.path;
        EXPECT_EQ(pathOf(c.image), c.path);
        // The header reads: a real PNG of the pack, not just a name.
        EXPECT_EQ(c.image->getSize()->format, gcore::res::ImageInfo::PNG) << c.path;
        EXPECT_GT(c.image->getSize()->width, 0) << c.path;
    }
    EXPECT_EQ(b->background->getSize()->width, 32);
    EXPECT_EQ(p->base->getSize()->width, 64);
}

TEST(pl_MobileRes, ControllerPicturesAreNamedByTheirFieldAndFoundByName) {
    SamplePack pack;
    MobileRes::ControllerImages* c = MobileRes::Controller();
    for (const char* field : {"A", "B", "X", "Y", "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "LB", "LT", "RB",
                              "RT", "LStick", "LStickLeft", "LStickRight", "LStickDown", "LStickUp", "RStick",
                              "RStickLeft", "RStickRight", "RStickDown", "RStickUp", "Start", "Select"}) {
        gcore::res::Image* image = c->get(rt::String::fromUtf8(field));
        ASSERT_NE(image, nullptr) << field;
        EXPECT_EQ(pathOf(image), std::string("mobile/controller") + field + ".png");
        EXPECT_EQ(image->getSize()->format, gcore::res::ImageInfo::PNG) << field;
    }
    EXPECT_EQ(c->get(u"X"), c->X);
    EXPECT_EQ(c->get(u"RStickUp"), c->RStickUp);
    EXPECT_EQ(c->get(u"x"), nullptr) << "names are exact";
    EXPECT_EQ(c->get(u"Home"), nullptr);
}

TEST(pl_MobileRes, RecordsAreNewButTheirPicturesAreTheCachedOnes) {
    SamplePack pack;
    MobileRes::ButtonImages* a = MobileRes::Button();
    MobileRes::ButtonImages* b = MobileRes::Button();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->background, b->background);
    EXPECT_EQ(a->plus, b->plus);
    EXPECT_EQ(MobileRes::Controller()->A, MobileRes::Controller()->A);
    // load is the untyped handle of the same file, not cached.
    gcore::res::Any* raw = MobileRes::load(u"buttonBG.png");
    EXPECT_EQ(pathOf(raw), "mobile/buttonBG.png");
    EXPECT_NE(raw, MobileRes::load(u"buttonBG.png"));
    EXPECT_EQ(raw->toImage(), a->background);
}

TEST(pl_MobileRes, LoadTexturePrefersTheKtxOfTheName) {
    {
        SamplePack pack;  // the sample pack has the PNG only
        EXPECT_EQ(pathOf(MobileRes::loadTexture(u"choosemode")), "mobile/choosemode.png");
    }
    vvtest::PackFixture pack;
    pack.add("mobile/choosemode.ktx", "ktx");
    pack.add("mobile/choosemode.png", "png");
    pack.add("mobile/other.png", "png");
    pack.open();
    EXPECT_EQ(pathOf(MobileRes::loadTexture(u"choosemode")), "mobile/choosemode.ktx");
    EXPECT_EQ(pathOf(MobileRes::loadTexture(u"other")), "mobile/other.png");
    EXPECT_THROW(MobileRes::loadTexture(u"absent"), rt::Error) << "neither form: the not-found error";
}

TEST(pl_MobileRes, WithoutALoaderEveryCallStopsWithTheInitialisationMessage) {
    gcore::Res::set_loader(nullptr);
    const std::string expected = "Resource loader not initialized: call to gcore.Res.initXXX() required";
    EXPECT_EQ(vvtest::errorOf([] { MobileRes::Button(); }), expected);
    EXPECT_EQ(vvtest::errorOf([] { MobileRes::loadTexture(u"choosemode"); }), expected);
    EXPECT_EQ(vvtest::errorOf([] { MobileRes::load(u"padBase.png"); }), expected);
}
