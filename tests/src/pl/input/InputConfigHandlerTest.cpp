#include "pl/input/InputConfigHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Options.h"
#include "gcore/Res.h"
#include "gcore/res/Loader.h"
#include "pl/input/InputData.h"
#include "pl/input/LayoutData.h"
#include "pl/input/Vector2.h"
#include "rt/Error.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "src/SaveDirFixture.h"
#include "tool/LogUtils.h"

using pl::input::InputConfigHandler;
using pl::input::InputData;
using pl::input::InputLayout;
using pl::input::LayoutData;

namespace {

// Six layouts of two inputs each; input 0 of layout L sits at x = 10 + L.
std::string resource() {
    std::string layouts;
    for (int l = 0; l < 6; l++) {
        if (l) layouts += ",";
        layouts += R"({"inputs": [{"percentXPos": ")" + std::to_string(10 + l) +
                   R"(", "percentYPos": "20", "visualSize": "12", "inputSizeRatioX": "1.5", "inputSizeRatioY": "2",
                    "inputOffsetRatioX": "0.25", "inputOffsetRatioY": "-0.5", "shape": "CIRCLE",
                    "delayTouch": "0.3", "forceInactive": "false"},
                   {"percentXPos": "50", "percentYPos": "50", "visualSize": "30", "inputSizeRatioX": "1",
                    "inputSizeRatioY": "1", "inputOffsetRatioX": "0", "inputOffsetRatioY": "0",
                    "delayTouch": "-1", "forceInactive": "TRUE"}]})";
    }
    return R"({"layouts": [)" + layouts + "]}";
}

class TouchLayouts : public fixture::SaveDir {
protected:
    static void loadText(const std::string& text, std::optional<bool> force = std::nullopt,
                         std::optional<InputLayout> target = std::nullopt) {
        InputConfigHandler::loadLayoutsFromJSON(rt::String::fromUtf8(text.c_str()), force, target);
    }
    static LayoutData* layout(InputLayout l) { return InputConfigHandler::inputLayoutData->get(l); }
    static double firstX(InputLayout l) { return (*layout(l)->inputs)[0]->position->x; }
    rt::String file(int index) const { return doc(u"LayoutData" + rt::String::ofInt(index) + u".sav"); }
    // The player moves the first input of every layout and the game saves them.
    static void moveAll(double x) {
        for (int l = 0; l < 6; l++) (*layout(static_cast<InputLayout>(l))->inputs)[0]->position->x = x;
        InputConfigHandler::saveLayouts();
    }
};

}  // namespace

TEST_F(TouchLayouts, FirstStartTakesTheResourceAndWritesSixFiles) {
    loadText(resource());
    for (int l = 0; l < 6; l++) {
        EXPECT_TRUE(rt::File::exists(file(l))) << l;
        LayoutData* d = layout(static_cast<InputLayout>(l));
        EXPECT_EQ(d->layoutIndex, l);
        ASSERT_EQ(d->inputs->length(), 2);
        EXPECT_EQ(firstX(static_cast<InputLayout>(l)), 10 + l);
    }
    InputData* a = (*layout(InputLayout::INGAME_TOUCH)->inputs)[0];
    InputData* b = (*layout(InputLayout::INGAME_TOUCH)->inputs)[1];
    EXPECT_EQ(a->inputType, 0);
    EXPECT_EQ(b->inputType, 1) << "its place in the list";
    EXPECT_EQ(a->position->y, 20);
    EXPECT_EQ(a->visualSize, 12);
    EXPECT_EQ(a->inputMargin->x, 1.5);
    EXPECT_EQ(a->inputMargin->y, 2);
    EXPECT_EQ(a->inputOffset->x, 0.25);
    EXPECT_EQ(a->inputOffset->y, -0.5);
    EXPECT_EQ(a->shape.toStdString(), "CIRCLE");
    EXPECT_EQ(a->delay, 0.3);
    EXPECT_FALSE(a->forceInactive);
    EXPECT_EQ(b->shape.toStdString(), "") << "no shape";
    EXPECT_TRUE(b->forceInactive) << "TRUE in any case";
}

TEST_F(TouchLayouts, SavedInGameLayoutsSurviveWhileMenuLayoutsComeFromTheResource) {
    loadText(resource());
    moveAll(77);
    InputConfigHandler::inputLayoutData = nullptr;
    loadText(resource());
    for (InputLayout l : {InputLayout::INGAME_TOUCH, InputLayout::INGAME_TOUCH_SWIPE, InputLayout::INGAME_AUTO,
                          InputLayout::INGAME_AUTO_SWIPE})
        EXPECT_EQ(firstX(l), 77) << static_cast<int>(l);
    EXPECT_EQ(firstX(InputLayout::AUGMENU), 14);
    EXPECT_EQ(firstX(InputLayout::MENU), 15);
    EXPECT_NE(read(file(5)).find("d15"), std::string::npos) << "the menu file is rewritten";
}

TEST_F(TouchLayouts, ResetBringsBackTheTargetOrEveryLayout) {
    loadText(resource());
    moveAll(77);
    loadText(resource(), true, InputLayout::INGAME_TOUCH_SWIPE);  // what resetting one layout does
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH_SWIPE), 11);
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH), 77);
    EXPECT_EQ(firstX(InputLayout::INGAME_AUTO_SWIPE), 77);

    loadText(resource(), true);
    for (int l = 0; l < 4; l++) EXPECT_EQ(firstX(static_cast<InputLayout>(l)), 10 + l) << l;
    InputConfigHandler::inputLayoutData = nullptr;
    loadText(resource());
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH), 10) << "the reset layouts were saved";
}

TEST_F(TouchLayouts, SavedFilesAreTakenWhenTheyReadBackAsTheirOwnLayout) {
    loadText(resource());
    moveAll(77);
    // Layout 0's file holds layout 1's record; layout 2's is not a record at all; layout 3's
    // was edited by hand (no check guards it).
    write(file(0), read(file(1)));
    write(file(2), "i42");
    std::string edited = read(file(3));
    auto at = edited.find("d77");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, 3, "d66");
    write(file(3), edited);
    InputConfigHandler::inputLayoutData = nullptr;
    loadText(resource());
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH), 10);
    EXPECT_EQ(layout(InputLayout::INGAME_TOUCH)->layoutIndex, 0);
    EXPECT_EQ(firstX(InputLayout::INGAME_AUTO), 12);
    EXPECT_EQ(firstX(InputLayout::INGAME_AUTO_SWIPE), 66);
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH_SWIPE), 77);
}

TEST_F(TouchLayouts, NumbersAreReadFromTheirTextsAndForceInactiveIsRequired) {
    struct Case {
        const char* json;
        double x;
        bool inactive;
    };
    for (Case c : {Case{R"({"percentXPos": " 12.5px", "forceInactive": "True"})", 12.5, true},
                   Case{R"({"percentXPos": "left", "forceInactive": "yes"})", NAN, false},
                   Case{R"({"forceInactive": "false"})", NAN, false}, Case{R"({"percentXPos": 7, "forceInactive": "true"})", 7, true}}) {
        InputData* d = InputData::createFromJson(rt::Json::parse(std::string_view(c.json)).asRecord(), 3);
        if (std::isnan(c.x))
            EXPECT_TRUE(std::isnan(d->position->x)) << c.json;
        else
            EXPECT_EQ(d->position->x, c.x) << c.json;
        EXPECT_TRUE(std::isnan(d->delay)) << "absent: NaN";
        EXPECT_EQ(d->forceInactive, c.inactive) << c.json;
        EXPECT_EQ(d->inputType, 3);
    }
    EXPECT_THROW(InputData::createFromJson(rt::Json::parse(std::string_view(R"({"percentXPos": "1"})")).asRecord(), 0),
                 rt::Error);
}

TEST_F(TouchLayouts, BrokenResourcesFailAndAreLogged) {
    EXPECT_THROW(loadText("{layouts"), rt::Error);
    EXPECT_THROW(loadText("null"), rt::Error);
    std::string log = tool::LogUtils::get().toStdString();
    EXPECT_NE(log.find("String received cannot be parsed : {layouts"), std::string::npos) << log;
    EXPECT_NE(log.find("String received is invalid : null"), std::string::npos) << log;
    EXPECT_THROW(loadText(R"({"layouts": [{"inputs": []}]})"), rt::Error) << "five layouts missing";
    EXPECT_THROW(loadText(R"({"layouts": [{}, {}, {}, {}, {}, {}]})"), rt::Error) << "no inputs";
}

TEST_F(TouchLayouts, EveryShapeOfScreenHasItsLayoutsInThePack) {
    usePack();
    for (const char16_t* suffix : {u"", u"_3_2_ratio", u"_4_3_ratio", u"_16_9_ratio", u"_16_10_ratio", u"_18_9_ratio",
                                   u"_21_9_ratio"}) {
        InputConfigHandler::load(rt::String::fromUnits(suffix));
        rt::String name = InputConfigHandler::getFileName();
        EXPECT_EQ(name, u"inputConfig" + rt::String::fromUnits(suffix) + u".txt");
        for (int l = 0; l < 6; l++) {
            LayoutData* d = layout(static_cast<InputLayout>(l));
            ASSERT_EQ(d->inputs->length(), 12) << name.utf8() << " layout " << l << ": the touch HUD's inputs";
            for (InputData* i : *d->inputs) {
                EXPECT_FALSE(std::isnan(i->position->x) || std::isnan(i->position->y) || std::isnan(i->visualSize))
                    << name.utf8() << " layout " << l << " input " << i->inputType;
                EXPECT_GT(i->visualSize, 0);
            }
        }
        InputConfigHandler::resetLayouts();
    }
}

TEST_F(TouchLayouts, ResettingTheTouchControlsOfTheOptionsRestoresTheLayouts) {
    usePack();
    makeController();
    Options::keyLayout = u"qwerty";
    InputConfigHandler::load(u"");
    double original = firstX(InputLayout::INGAME_TOUCH);
    moveAll(original + 5);
    Options* o = Options::load();
    o->customControls = true;
    o->swipeDodge = true;
    o->floatingPad = false;
    o->resetTouchControls(false);
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH), original);
    InputConfigHandler::inputLayoutData = nullptr;
    InputConfigHandler::load(u"");
    EXPECT_EQ(firstX(InputLayout::INGAME_TOUCH), original) << "and saved";
    EXPECT_FALSE(o->customControls);
    EXPECT_FALSE(o->swipeDodge);
    EXPECT_TRUE(o->floatingPad);
}
