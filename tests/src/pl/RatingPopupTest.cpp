#include "pl/RatingPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Audio.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "libs/gfx/slib/HSprite.h"
#include "mobile/Store.h"
#include "platform/Device.h"
#include "src/Const.h"
#include "src/pl/RatingFixture.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/UIBox.h"

namespace {

constexpr rt::Int KEY_YES = 65, KEY_LATER = 66, KEY_NO = 67;

struct Opened : rt::Object {
    rt::Array<rt::String>* urls = new rt::Array<rt::String>();
};

// The prompt over a screen on a 1200 x 600 stage; its three answers on keys; a store that knows the
// application and records the pages it opens.
class pl_RatingPopup : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        prefs.open();
        bindKey(pl::RatingPopup::ACTION_YES, KEY_YES);
        bindKey(pl::RatingPopup::ACTION_LATER, KEY_LATER);
        bindKey(pl::RatingPopup::ACTION_NO, KEY_NO);
        opener = ui::Process::create(Main::ME);
        opener->createRoot();
        opened = new Opened();
        mobile::Store::LOOKUP_URL = u"https://store.test/lookup";
        mobile::Store::APP_URL = u"store-app://store.test";
        platform::Device::setBundleInfo(u"CFBundleIdentifier", u"com.example.game");
        platform::Device::fetchText = [](const rt::String&) {
            return rt::String(u"{\"resultCount\":1,\"results\":[{\"trackId\":42}]}");
        };
        Opened* o = opened;
        platform::Device::openUrl = [o](const rt::String& url) {
            o->urls->push(url);
            return true;
        };
    }
    void TearDown() override {
        platform::Device::fetchText = nullptr;
        platform::Device::openUrl = nullptr;
        mobile::Store::LOOKUP_URL = u"";
        mobile::Store::APP_URL = u"";
        Audio::ME = nullptr;
        prefs.close();
        ScreenTest::TearDown();
    }
    pl::RatingPopup* open(ui::Process* from) {
        pl::RatingPopup* p = pl::RatingPopup::create(from);
        frames(8);  // past the silence of a new access
        return p;
    }
    rt::Float lastQueried() { return pl::UserPrefs::getFloat(pl::Rating::LAST_QUERIED, 0); }

    ratingtest::Prefs prefs;
    ui::Process* opener = nullptr;
    Opened* opened = nullptr;
};

}  // namespace

TEST_F(pl_RatingPopup, EachAnswerIsRecordedOnceAndYesOpensTheReviewPage) {
    struct Case {
        std::initializer_list<rt::Int> keys;
        bool rated, later, store, instant;
    } cases[] = {
        {{KEY_YES}, true, false, true, true},
        {{KEY_LATER}, false, true, false, false},
        {{KEY_NO}, true, false, false, false},
        {{KEY_LATER, KEY_YES}, true, false, true, true},   // the same frame: Yes wins
        {{KEY_NO, KEY_LATER}, false, true, false, false},  // and Later before No
    };
    rt::Int n = 0;
    for (const Case& c : cases) {
        pl::UserPrefs::saveBool(pl::Rating::APP_RATED, false);
        pl::UserPrefs::saveFloat(pl::Rating::LAST_QUERIED, 0);
        opened->urls->clear();
        pl::RatingPopup* p = open(opener);
        EXPECT_EQ(ctrl()->exclusiveId, p->controller->id);
        EXPECT_NE(opener->root->filter, nullptr) << "the screen below is blurred";
        pressThenFrame(c.keys);
        n++;
        EXPECT_EQ(ratingtest::Prefs::rated(), c.rated) << n;
        EXPECT_EQ(lastQueried(), c.later ? ratingtest::NOW : 0) << n;
        EXPECT_EQ(ratingtest::Prefs::queries(), n) << "every close counts";
        ASSERT_EQ(opened->urls->length(), c.store ? 1 : 0) << n;
        if (c.store) {
            EXPECT_EQ((*opened->urls)[0], rt::String(u"store-app://store.test/app/id42?action=write-review"));
        }
        EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "the input comes back at once";
        EXPECT_EQ(opener->root->filter, nullptr);
        EXPECT_EQ(p->isDisposed(), c.instant) << n;
        // A second answer while it closes is ignored.
        pressThenFrame({KEY_YES, KEY_LATER, KEY_NO});
        p->onCancel();
        EXPECT_EQ(ratingtest::Prefs::queries(), n);
        EXPECT_EQ(ratingtest::Prefs::rated(), c.rated);
        frames(12);
        EXPECT_TRUE(p->isDisposed()) << "gone 0.2 s after the answer";
    }
}

TEST_F(pl_RatingPopup, ButtonsReadYesLaterNoAndATapAnswersOnceWithOneSound) {
    Audio* audio = Audio::create(Main::ME);
    gcore::res::Sound* back = gcore::Res::load(u"sfx/ui/menu_back.wav")->toSound();
    auto heard = [&] {
        rt::Int k = 0;
        for (gcore::snd::Channel* ch = gcore::snd::Manager::get()->channels; ch; ch = ch->next)
            if (ch->sound == back && ch->channelGroup == audio->uiChanGroup) k++;
        return k;
    };
    pl::RatingPopup* p = open(nullptr);
    g2d::Flow* row = p->fControl;
    ASSERT_EQ(row->children->length(), 3);
    EXPECT_EQ(row->children->get(0), p->clYes);
    EXPECT_EQ(row->children->get(1), p->clLater);
    EXPECT_EQ(row->children->get(2), p->clNo);
    EXPECT_LT(p->clYes->get_x(), p->clLater->get_x());
    EXPECT_LT(p->clLater->get_x(), p->clNo->get_x());
    rt::Int before = heard();
    p->clLater->interactive->onRelease(nullptr);
    p->clLater->interactive->onRelease(nullptr);
    p->clNo->interactive->onRelease(nullptr);
    EXPECT_EQ(heard(), before + 1);
    EXPECT_EQ(ratingtest::Prefs::queries(), 1);
    EXPECT_FALSE(ratingtest::Prefs::rated()) << "only the first answer counts";
    EXPECT_EQ(lastQueried(), ratingtest::NOW);
}

TEST_F(pl_RatingPopup, BoxIsSixtyByFiftyPercentOfTheStageWithTheButtonsAtItsBottom) {
    pl::RatingPopup* p = open(opener);
    EXPECT_EQ(p->cancelLayer->width, 1200);
    EXPECT_EQ(p->cancelLayer->height, 600);
    EXPECT_EQ(p->blackBG->alpha, 0.8);
    EXPECT_EQ(static_cast<rt::Int>(std::ceil(p->fb->calculatedWidth)), 720);
    EXPECT_EQ(static_cast<rt::Int>(std::ceil(p->fb->calculatedHeight)), 300);
    frames(12);  // the slide in ends where the layout put the box
    EXPECT_EQ(p->fb->get_x(), 240);
    EXPECT_EQ(p->fb->get_y(), 150);
    g2d::Flow* row = p->fControl;
    EXPECT_EQ(row->get_x(), (720 - static_cast<rt::Int>(std::ceil(row->calculatedWidth))) / 2);
    EXPECT_EQ(row->get_y(), p->fb->box->hei + 2 * p->fb->box->padV - static_cast<rt::Int>(std::ceil(row->calculatedHeight)) - 10);
    EXPECT_EQ(Main::ME->root->getChildLayer(p->root), Const::ROOT_DP_MAX);
}

TEST_F(pl_RatingPopup, TheOpenersEndTakesThePromptUnanswered) {
    pl::RatingPopup* p = open(opener);
    opener->destroy();
    frames(2);
    EXPECT_TRUE(p->isDisposed());
    EXPECT_EQ(ratingtest::Prefs::queries(), 0);
    EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "disposal releases the access";
    EXPECT_EQ(p->fb->parent, nullptr);
    EXPECT_EQ(p->blackBG->parent, nullptr);
}

TEST_F(pl_RatingPopup, AfterThreeClosesThePromptNeverReturnsEvenAfterLaterAnswers) {
    ratingtest::Prefs::qualifying();
    rt::Float now = ratingtest::NOW;
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(pl::Rating::checkForRating()) << i;
        pl::RatingPopup* p = open(nullptr);
        p->onLater();
        EXPECT_FALSE(pl::Rating::checkForRating()) << "three hours before the next time";
        now += 10801;
        rt::Clock::setWallOverride(now * 1000);
        frames(12);
    }
    EXPECT_EQ(ratingtest::Prefs::queries(), 3);
    EXPECT_FALSE(pl::Rating::checkForRating());
    rt::Clock::setWallOverride((now + 1e6) * 1000);
    EXPECT_FALSE(pl::Rating::checkForRating());
}

TEST_F(pl_RatingPopup, DarkLayerDimsTheStageAtOnceAndFadesOnLater) {
    stage(64, 64);
    g2d::Bitmap::create(g2d::Tile::fromColor(0xFFFFFF, 64, 64, 1), opener->root);
    auto corner = [this] { return static_cast<int>(gltest::at(shot(), 1, 1).r); };
    ASSERT_EQ(corner(), 255);
    pl::RatingPopup* p = pl::RatingPopup::create(nullptr);
    EXPECT_NEAR(corner(), 51, 3) << "white under black at 0.8, with no fade in";
    p->onLater();
    frames(12);
    EXPECT_EQ(corner(), 255);
}
