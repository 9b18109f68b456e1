#include <string>

#include "g2d/Flow.h"
#include "libs/Cooldown.h"
#include "src/Options.h"
#include "src/ui/OptionsFixture.h"
#include "tool/BindingProfiles.h"
#include "tool/ControllerAccess.h"
#include "tool/MainKey.h"
#include "ui/ControlIcon.h"
#include "ui/OptionWidget.h"
#include "ui/Options.h"
#include "ui/Text.h"

namespace {

using ui::OptionsSection;

// The row's control icons, in order.
void iconsOf(g2d::Object* o, rt::Array<ui::ControlIcon*>* out) {
    if (auto* i = dynamic_cast<ui::ControlIcon*>(o)) {
        out->push(i);
        return;
    }
    for (g2d::Object* c : *o->children) iconsOf(c, out);
}

ui::ControlIcon* iconAt(ui::OptionWidget* row, rt::Int n) {
    auto* list = new rt::Array<ui::ControlIcon*>();
    iconsOf(row, list);
    return n < list->length() ? (*list)[n] : nullptr;
}

std::optional<rt::Int> codeOf(ui::ControlIcon* i) {
    if (!i || !i->id) return -999;
    return i->id->code;
}

ui::Text* labelOf(g2d::Object* o) {
    if (auto* t = dynamic_cast<ui::Text*>(o)) return t;
    for (g2d::Object* c : *o->children)
        if (ui::Text* t = labelOf(c)) return t;
    return nullptr;
}

class ui_OptionsControls : public uitest::OptionsScreenTest {
protected:
    ui::Options* openOn(OptionsSection sec) {
        ui::Options* s = ui::Options::create();
        settle();
        s->setSection(sec);
        settle();
        return s;
    }
    // The row of the action's label.
    static rt::Int rowOf(ui::Options* s, const char16_t* id) {
        rt::String want = Lang::t->get(rt::String::fromUnits(id));
        for (rt::Int i = 0; i < s->widgets->length(); i++)
            if (labelOf((*s->widgets)[i])->rawText == want) return i;
        return -1;
    }
};

constexpr const char16_t* JUMP = u"64f9bd4cdd2a66a4e9839bf9ef37353fb2b0cec5";
constexpr const char16_t* DODGE = u"314c1e9e7702016a9cea27a821b7670db1e66c15";

}  // namespace

TEST_F(ui_OptionsControls, KeyboardRowTakesAKeyInItsSlotClearsWithBackspaceAndKeepsOnEscape) {
    ui::Options* s = openOn(OptionsSection::S_KeyboardRebind);
    rt::Int jump = rowOf(s, JUMP);
    ASSERT_GE(jump, 0);
    ui::OptionWidget* row = (*s->widgets)[jump];
    EXPECT_TRUE(row->isInScroller);
    EXPECT_TRUE(row->selectionIsMiddle);
    s->select(jump);
    frames(15);
    tool::BindingProfiles* b = ctrl()->get_bindings();
    EXPECT_EQ(codeOf(iconAt(row, 0)), std::optional<rt::Int>((*b->primary)[0]));

    // Left from the first slot goes to the third.
    pressThenFrame({uitest::K_LEFT});
    EXPECT_EQ(s->curSubKeyboard, 2);
    frames(15);

    struct Case {
        rt::Int key;
        std::optional<rt::Int> want;  // what the slot shows afterwards
        bool changes;
    } cases[] = {
        {75, 75, true},                    // K
        {27, 75, false},                   // Escape: unchanged
        {8, std::nullopt, true},           // Backspace clears the slot
        {76, 76, true},                    // L
        {46, std::nullopt, true},          // Delete clears it too
    };
    for (const Case& c : cases) {
        pressThenFrame({uitest::K_ENTER});
        EXPECT_TRUE(s->cd->has(ui::OptionsBase::CD_REBIND_WAIT));
        EXPECT_TRUE(s->pressText->visible);
        EXPECT_EQ(iconAt(row, 2)->alpha, 0);
        EXPECT_FALSE(Main::ME->options->getKeysFromKeyMapping(0) &&
                     Main::ME->options->getKeysFromKeyMapping(0)->length() > 2 &&
                     (*Main::ME->options->getKeysFromKeyMapping(0))[2] == rt::Dyn(uitest::K_ENTER))
            << "the press that starts the wait is not taken";
        frames(2);
        pressThenFrame({c.key});
        EXPECT_EQ(codeOf(iconAt(row, 2)), c.want) << c.key;
        EXPECT_EQ(iconAt(row, 2)->alpha, 1);
        EXPECT_FALSE(s->pressText->visible);
        EXPECT_EQ(s->curSubKeyboard, 2) << "only the chosen slot";
        frames(8);
        EXPECT_FALSE(s->cd->has(ui::OptionsBase::CD_REBIND_WAIT));
    }
    EXPECT_EQ(codeOf(iconAt(row, 0)), std::optional<rt::Int>((*b->primary)[0])) << "the other slots keep theirs";
    EXPECT_FALSE(s->destroyed) << "Escape during the wait does not leave the menu";
}

TEST_F(ui_OptionsControls, PadRowWaitsForAButtonAndTheBackActionCancels) {
    ui::Options* s = openOn(OptionsSection::S_GamepadRebind);
    rt::Int jump = rowOf(s, JUMP);
    ASSERT_EQ(jump, 0);
    ui::OptionWidget* row = (*s->widgets)[jump];
    ui::ControlIcon* icon = iconAt(row, 0);
    ASSERT_NE(icon, nullptr);
    std::optional<rt::Int> before = codeOf(icon);
    pressThenFrame({uitest::K_ENTER});
    EXPECT_TRUE(s->cd->has(ui::OptionsBase::CD_REBIND_WAIT));
    EXPECT_FALSE(icon->visible);
    EXPECT_TRUE(s->pressText->visible);
    pressThenFrame({uitest::K_DOWN});
    EXPECT_EQ(s->curWidgetId, jump) << "no navigation while waiting";
    frames(2);
    pressThenFrame({uitest::K_ESC});
    EXPECT_TRUE(icon->visible);
    EXPECT_FALSE(s->pressText->visible);
    EXPECT_EQ(codeOf(icon), before);
    EXPECT_EQ(s->curSection, OptionsSection::S_GamepadRebind) << "the cancel does not leave the section";
    frames(8);
    EXPECT_FALSE(s->cd->has(ui::OptionsBase::CD_REBIND_WAIT));
}

TEST_F(ui_OptionsControls, ASwapOfBindingsRedrawsEveryRowOnTheNextFrame) {
    ui::Options* s = openOn(OptionsSection::S_GamepadRebind);
    ui::ControlIcon* jump = iconAt((*s->widgets)[rowOf(s, JUMP)], 0);
    ui::ControlIcon* dodge = iconAt((*s->widgets)[rowOf(s, DODGE)], 0);
    std::optional<rt::Int> j = codeOf(jump), d = codeOf(dodge);
    ASSERT_NE(j, d);
    ASSERT_TRUE(d.has_value());
    // Jump takes dodge's button in the normal map: the two in-game actions swap.
    Main::ME->options->setPadMapping(0, *d);
    EXPECT_TRUE(ui::OptionsBase::shouldUpdateEveryWidget);
    frames(1);
    EXPECT_FALSE(ui::OptionsBase::shouldUpdateEveryWidget);
    EXPECT_EQ(codeOf(jump), d);
    EXPECT_EQ(codeOf(dodge), j);
}

TEST_F(ui_OptionsControls, RebindListsOfferTheOptionalActionsOnlyWithAPadAndTheirBinding) {
    struct Case {
        rt::Int controllers;
        rt::Int dive, longAct;
        bool diveRow, longRow;
    } cases[] = {{0, 3, 1, false, false}, {1, 3, 1, true, true}, {1, 0, 0, false, false}};
    for (const Case& c : cases) {
        pl::TouchController::lastKnownControllerCount = c.controllers;
        Main::ME->options->diveAttackBind = c.dive;
        Main::ME->options->longActivateBind = c.longAct;
        for (OptionsSection sec : {OptionsSection::S_GamepadRebind, OptionsSection::S_KeyboardRebind}) {
            ui::Options* s = openOn(sec);
            EXPECT_EQ(rowOf(s, u"ddc43fe68371f458a212edbc523b092ecd7add1b") >= 0, c.diveRow);
            EXPECT_EQ(rowOf(s, u"0f55c70f7191fa07995e2ff7c28a0b638caba2e4") >= 0, c.longRow);
            EXPECT_LT(rowOf(s, u"fba1cb00392e2ff922910af9c86d998d82cc6e73") < rowOf(s, u"fb5e43ce31f03a571fe470569e95277bec03feb4"),
                      sec == OptionsSection::S_KeyboardRebind ? 1 : 2)
                << "heal before interact on the pad list only";
            s->disposeImmediately();
            frames(12);
        }
    }
}

TEST_F(ui_OptionsControls, CommonListsShowTheFirstChoiceWithoutAPad) {
    struct Case {
        rt::Int controllers;
        const char16_t* shown;  // the dive attack list's value
    } cases[] = {{0, u"b6070aea863946573293ab7c4eb684f743fb7a8d"}, {1, u"3d022192e92ea662c71b60633bca5d7ec35738c4"}};
    for (const Case& c : cases) {
        pl::TouchController::lastKnownControllerCount = c.controllers;
        Main::ME->options->diveAttackBind = 3;
        ui::Options* s = openOn(OptionsSection::S_Keyboard);
        rt::Int list = rowOf(s, u"d34862b79a4e2f1019f4b4985cfb6ffc2e550dbb");
        ASSERT_GE(list, 0);
        rt::Int n = 0;
        rt::String shown;
        rt::Fn<void(g2d::Object*)> walk = [&](g2d::Object* o) {
            if (auto* t = dynamic_cast<ui::Text*>(o)) {
                if (n++ == 2) shown = t->rawText;  // label, description, value
                return;
            }
            for (g2d::Object* ch : *o->children) walk(ch);
        };
        walk((*s->widgets)[list]);
        EXPECT_EQ(shown, Lang::t->get(rt::String::fromUnits(c.shown)));
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_OptionsControls, ResetRestoresOnlyTheMapBeingEdited) {
    struct Case {
        bool custom;
        bool normalRestored;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        ::Options* o = Main::ME->options;
        o->isEditingCustomBindings = false;
        o->gamepad_normal = nullptr;
        o->apply();
        rt::Int jumpDefault = (*ctrl()->normalBindings->padA)[0];
        rt::Int other = jumpDefault == 3 ? 2 : 3;
        o->setPadMapping(0, other);
        o->apply();
        ASSERT_EQ((*ctrl()->normalBindings->padA)[0], other);

        ui::Options* s = ui::Options::create(nullptr, OptionsSection::S_Gamepad, c.custom);
        settle();
        rt::Int reset = rowOf(s, u"d6fde7661a96a3fb9140bd6a15e6777164f17dda");
        ASSERT_GE(reset, 0);
        s->select(reset);
        s->onValidate();
        EXPECT_EQ((*ctrl()->normalBindings->padA)[0], c.normalRestored ? jumpDefault : other) << c.custom;
        s->disposeImmediately();
        frames(12);
    }
}

TEST_F(ui_OptionsControls, DeadZoneSliderWritesTheSetting) {
    ui::Options* s = openOn(OptionsSection::S_GamepadRebind);
    ui::OptionWidget* zone = (*s->widgets)[s->widgets->length() - 1];
    ASSERT_TRUE(zone->isSlider);
    s->select(s->widgets->length() - 1);
    frames(15);
    pressThenFrame({uitest::K_RIGHT});
    EXPECT_NEAR(Main::ME->options->leftStickDeadzone, 0.32, 1e-9);
}

TEST_F(ui_OptionsControls, TouchTogglesAskForATouchRefreshOnlyDuringARun) {
    ui::Options* s = openOn(OptionsSection::S_Touch);
    bool before = Main::ME->options->floatingPad;
    s->select(0);
    s->onValidate();
    EXPECT_NE(Main::ME->options->floatingPad, before);
    EXPECT_FALSE(s->refreshInput) << "no game runs";
}
