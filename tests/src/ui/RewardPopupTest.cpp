// The unlock announcement over the root process: validation by the controller and by touch, the
// optional note under the reward, the box fitted to its content and centred, and the burst of
// particles a quarter of a second after opening.
#include "ui/RewardPopup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Audio.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Interactive.h"
#include "g2d/Text.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "src/DataFixture.h"
#include "src/ui/ScreenFixture.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace {

constexpr rt::Int KEY_OK = 65;

std::string rewardDb() {
    std::string s = uitest::screenSheet();
    s.erase(s.rfind(']'));
    s += R"(,
  {"name": "item", "columns": "id:Id group:Int name:String gameplayDesc:String", "lines": [
    {"id": "Flask1", "group": 9, "name": "Second Flask", "gameplayDesc": "One more flask at every start."},
    {"id": "Long", "group": 9, "name": "Long", "gameplayDesc": "A description long enough to need several lines in a box of this size, and then some more words, and more words again, so many words that the lines of text stand taller than the icon beside them, however small the letters are."},
    {"id": "Cloak", "group": 13, "name": "Cloak", "gameplayDesc": "A cloak."},
    {"id": "BankUnlock", "group": 9, "name": "Bank", "gameplayDesc": "Keeps gold."}]}
])";
    return s;
}

class ui_RewardPopup : public uitest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fixture::loadDatabase(rewardDb().c_str());
        ui::Text::onCdbReload();
        Assets::fx = libs::gfx::slib::assets::Atlas::load(u"atlas/fxCommon.atlas");
        bindKey(ui::RewardPopup::ACTION_VALIDATE, KEY_OK);
    }
    void TearDown() override {
        Audio::ME = nullptr;
        Assets::fx = nullptr;
        ScreenTest::TearDown();
    }
    ui::RewardPopup* open(const char16_t* id, bool unlockTitle = false) {
        return ui::RewardPopup::create(Data::item->resolve(rt::String::fromUnits(id)), [this] { validations++; },
                                       unlockTitle);
    }
    static rt::Int up(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }
    rt::Int validations = 0;
};

}  // namespace

TEST_F(ui_RewardPopup, TheValidateActionCallsBackOnceAndCloses) {
    ui::RewardPopup* r = open(u"Flask1");
    EXPECT_EQ(ctrl()->exclusiveId, r->controller->id) << "the pop-up holds the input";
    frames(8);  // past the silence of a new access
    EXPECT_EQ(validations, 0);
    pressThenFrame({KEY_OK});
    EXPECT_EQ(validations, 1);
    EXPECT_TRUE(r->isDisposed());
    EXPECT_TRUE(ctrl()->exclusiveId.isNull()) << "disposal gives the input back";
    EXPECT_EQ(r->wrapper->parent, nullptr);
    EXPECT_EQ(r->blackBG->parent, nullptr);
    pressThenFrame({KEY_OK});
    EXPECT_EQ(validations, 1);
}

TEST_F(ui_RewardPopup, ATouchOnTheHintPlaysTheSelectSoundAndValidatesOnce) {
    Audio* audio = Audio::create(Main::ME);
    gcore::res::Sound* select = gcore::Res::load(u"sfx/ui/menu_select.wav")->toSound();
    gcore::res::Sound* jingle = gcore::Res::load(u"sfx/ui/jingle_unlock_collector2.wav")->toSound();
    auto heard = [&](gcore::res::Sound* s) {
        rt::Int n = 0;
        for (gcore::snd::Channel* ch = gcore::snd::Manager::get()->channels; ch; ch = ch->next)
            if (ch->sound == s && ch->channelGroup == audio->uiChanGroup) n++;
        return n;
    };
    rt::Int selects = heard(select), jingles = heard(jingle);
    ui::RewardPopup* r = open(u"Flask1");
    EXPECT_EQ(heard(jingle), jingles + 1) << "the jingle on opening";
    r->clYes->interactive->onRelease(nullptr);
    r->clYes->interactive->onRelease(nullptr);
    EXPECT_EQ(validations, 1);
    EXPECT_EQ(heard(select), selects + 1);

    // The controller validates without the select sound.
    ui::RewardPopup* r2 = open(u"Flask1");
    frames(8);
    pressThenFrame({KEY_OK});
    EXPECT_EQ(validations, 2);
    EXPECT_EQ(heard(select), selects + 1);
    EXPECT_TRUE(r->isDisposed());
    EXPECT_TRUE(r2->isDisposed());
}

TEST_F(ui_RewardPopup, SkinsAndTheBankGetANoteAndTheBoxGrowsToFitIt) {
    struct Case {
        const char16_t* id;
        bool note;
    };
    rt::Int plainHeight = 0;
    for (Case c : {Case{u"Flask1", false}, Case{u"Cloak", true}, Case{u"BankUnlock", true}}) {
        std::string what = rt::String::fromUnits(c.id).toStdString();
        ui::RewardPopup* r = open(c.id);
        EXPECT_EQ(r->skinText != nullptr, c.note) << what;
        ui::UIBox* box = r->box;
        EXPECT_EQ(box->wid, 480) << what << ": 40 % of the stage";
        EXPECT_EQ(box->hei, static_cast<rt::Int>(r->clYes->get_y()) + up(r->clYes->calculatedHeight)) << what;
        // The button sits 4 pixels under the lower line, which sits 4 pixels under the content.
        rt::Float bottom = r->skinText ? r->skinText->get_y() + static_cast<rt::Int>(r->skinText->get_scaleY() *
                                                                                     r->skinText->get_textHeight())
                                       : r->fItem->get_y() + up(r->fItem->calculatedHeight);
        EXPECT_EQ(r->botLine->get_y(), bottom + 4) << what;
        EXPECT_EQ(r->clYes->get_y(), r->botLine->get_y() + 4) << what;
        if (r->skinText) {
            EXPECT_EQ(r->skinText->textColor, ui::Text::COLORS->get(u"MI")) << what;
            EXPECT_GT(box->hei, plainHeight) << what;
        } else {
            plainHeight = box->hei;
        }
        // Centred on the stage, frame included.
        EXPECT_EQ(r->wrapper->get_x(), (1200 - box->wid - 2 * box->padH) >> 1) << what;
        EXPECT_EQ(r->wrapper->get_y(), (600 - box->hei - 2 * box->padV) >> 1) << what;
        r->disposeImmediately();
    }
}

TEST_F(ui_RewardPopup, LongDescriptionsWrapBesideTheIcon) {
    ui::RewardPopup* r = open(u"Long");
    auto* desc = dynamic_cast<ui::Text*>(r->fTexts->children->get(1));
    ASSERT_NE(desc, nullptr);
    rt::Int wanted = static_cast<rt::Int>(0.85 * r->box->wid) - 30 - 5;
    EXPECT_EQ(desc->maxWidthWanted, wanted);
    EXPECT_LE(desc->get_scaleX() * desc->get_textWidth(), wanted);
    EXPECT_EQ(r->fItem->verticalAlign, g2d::FlowAlign::Top) << "texts taller than the icon " << r->fTexts->calculatedHeight << " " << desc->get_textHeight() << " " << r->fTexts->children->length();
    ui::RewardPopup* r2 = open(u"Flask1", true);
    EXPECT_EQ(r2->fItem->verticalAlign, g2d::FlowAlign::Middle) << "texts no taller than the icon";
}

TEST_F(ui_RewardPopup, TheBurstComesAQuarterOfASecondLaterAndMovesAtHalfSpeed) {
    ui::RewardPopup* r = open(u"Flask1");
    frames(14);
    EXPECT_EQ(r->fxPool->getAllocateds(), 0);
    frames(2);
    rt::Int n = r->fxPool->getAllocateds();
    EXPECT_GE(n, 51) << "50 to 60 dots and a ring";
    EXPECT_LE(n, 61);
    // A dot lives at least 12 of the pool's frames, and the pool steps half a frame per game
    // frame: 22 frames later every particle is still there.
    frames(22);
    EXPECT_EQ(r->fxPool->getAllocateds(), n);
    frames(70);
    EXPECT_EQ(r->fxPool->getAllocateds(), 0) << "all faded out";
}
