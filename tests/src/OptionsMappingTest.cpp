#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Boot.h"
#include "ControlAction.h"
#include "Lang.h"
#include "Options.h"
#include "pl/TouchController.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Map.h"
#include "src/LangFixture.h"
#include "src/SaveDirFixture.h"
#include "tool/Controller.h"
#include "ui/OptionsBase.h"

namespace {

using A = ControlAction;
constexpr rt::Int N = -1;  // unbound

struct Binding {
    rt::Int action;
    rt::Int pad[3];
    rt::Int keys[3];
};

// The default table on a "qwerty" keyboard (the letters converted from "azerty") with the
// default roles: left stick moves, right stick aims, d-pad gives the shortcut buttons.
const Binding DEFAULTS[] = {
    {A::JUMP, {0, N, N}, {32, 87, 38}},
    {A::DODGE, {1, N, N}, {16, 17, N}},
    {A::MAIN_WEAPON, {2, N, N}, {0, 49, N}},
    {A::SIDE_WEAPON, {3, N, N}, {1, 50, N}},
    {A::RIGHT_SKILL, {7, N, N}, {69, 4, 51}},
    {A::LEFT_SKILL, {6, N, N}, {81, 3, 52}},
    {A::ACTIVATE, {9, N, N}, {82, N, N}},
    {A::HEAL, {8, N, N}, {70, 72, 2}},
    {A::UP, {21, 29, 29}, {87, 38, N}},
    {A::LEFT, {17, 29, 29}, {65, 37, N}},
    {A::DOWN, {20, 29, 29}, {83, 40, N}},
    {A::RIGHT, {18, 29, 29}, {68, 39, N}},
    {A::CAM_UP, {29, 27, 29}, {73, N, N}},
    {A::CAM_LEFT, {29, 23, 29}, {74, N, N}},
    {A::CAM_DOWN, {29, 26, 29}, {75, N, N}},
    {A::CAM_RIGHT, {29, 24, 29}, {76, N, N}},
    {A::MENU_SECONDARY, {2, N, N}, {9, 81, N}},
    {A::VALIDATE, {0, N, N}, {32, 13, N}},
    {A::CANCEL, {1, N, N}, {27, N, N}},
    {A::MAP_ZOOM_IN, {7, N, N}, {79, 107, N}},
    {A::MAP_ZOOM_OUT, {6, N, N}, {85, 109, N}},
    {A::MAP_UP, {29, 27, 29}, {73, 104, N}},
    {A::MAP_LEFT, {29, 23, 29}, {74, 100, N}},
    {A::MAP_DOWN, {29, 26, 29}, {75, 98, N}},
    {A::MAP_RIGHT, {29, 24, 29}, {76, 102, N}},
    {A::MAP_SWITCH, {2, N, N}, {81, N, N}},
    {A::UI_SWAP, {2, N, N}, {88, N, N}},
    {A::UI_SWAP_ALT, {3, N, N}, {89, N, N}},
    {A::UI_PREV, {6, 8, N}, {81, 33, N}},
    {A::UI_NEXT, {7, 9, N}, {69, 34, N}},
    {A::UI_SWAP_BP, {9, N, N}, {82, N, N}},
    {A::LONG_ACTIVATE, {28, N, N}, {N, N, N}},
    {A::DIVE_ATTACK, {28, N, N}, {N, N, N}},
    {A::HOMUNCULUS, {12, N, N}, {86, 2, N}},
    {A::MENU, {14, N, N}, {27, N, N}},
    {A::MAP, {15, N, N}, {9, N, N}},
    {A::MAP_FOCUS, {3, N, N}, {72, 96, N}},
};

class OptionsMapping : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        makeController();
        Options::keyLayout = u"qwerty";
        o = new Options();
    }
    tool::Controller* ctrl() const { return Boot::ME->controller; }
    static std::string pads(tool::BindingProfiles* p, rt::Int a) {
        return std::to_string((*p->padA)[a]) + "," + std::to_string((*p->padB)[a]) + "," +
               std::to_string((*p->padC)[a]);
    }
    static std::string text(const rt::Dyn& v) { return rt::Json::stringify(v).toStdString(); }
    std::string padMapping(rt::Int a) { return text(o->get_gamepad()->get(A::keyOf(a))); }
    void storePad(const char* key, const char* json) {
        rt::DynRecord*& m = o->isEditingCustomBindings ? o->gamepad_custom : o->gamepad_normal;
        if (!m) m = new rt::DynRecord();
        m->set(rt::String::fromUtf8(key), rt::Json::parse(std::string_view(json)));
    }

    Options* o = nullptr;
};

}  // namespace

TEST_F(OptionsMapping, WithNoStoredMappingsBothProfilesHoldTheDefaultTable) {
    o->apply(true);
    for (tool::BindingProfiles* p : {ctrl()->normalBindings, ctrl()->customBindings})
        for (const Binding& b : DEFAULTS) {
            const char* name = A::nameOf(b.action).utf8();
            EXPECT_EQ((*p->padA)[b.action], b.pad[0]) << name;
            EXPECT_EQ((*p->padB)[b.action], b.pad[1]) << name;
            EXPECT_EQ((*p->padC)[b.action], b.pad[2]) << name;
            EXPECT_EQ((*p->primary)[b.action], b.keys[0]) << name;
            EXPECT_EQ((*p->secondary)[b.action], b.keys[1]) << name;
            EXPECT_EQ((*p->third)[b.action], b.keys[2]) << name;
            EXPECT_EQ((*ctrl()->touch)[b.action], pl::TouchController::getTouchMapping(b.action).value_or(-1)) << name;
        }
    // The pad mappings now mirror the controller, unbound as null; the key mappings are empty.
    EXPECT_EQ(o->gamepad_normal->size(), A::LENGTH);
    EXPECT_EQ(text(o->gamepad_normal->get(u"jump")), "[0,null,null]");
    EXPECT_EQ(text(o->gamepad_normal->get(u"ui_prev")), "[6,8,null]");
    EXPECT_EQ(text(o->gamepad_custom->get(u"up")), "[21,29,29]");
    EXPECT_EQ(o->keyboard_normal->size(), 0);
    EXPECT_EQ(o->keyboard_custom->size(), 0);
}

TEST_F(OptionsMapping, StickAndDpadRolesChooseTheDirectionalBindings) {
    struct Case {
        rt::Int l, r, d;
        const char* up;        // pads of UP
        const char* left;      // pads of LEFT
        const char* camUp;     // pads of CAM_UP (and MAP_UP)
        const char* mapRight;  // pads of MAP_RIGHT
        rt::Int shortcuts[4];  // HOMUNCULUS, MENU, MAP, MAP_FOCUS
    };
    const Case cases[] = {
        {0, 1, 2, "21,29,29", "17,29,29", "29,27,29", "29,24,29", {12, 14, 15, 3}},
        {0, 0, 2, "21,27,29", "17,23,29", "29,29,29", "29,29,29", {12, 14, 15, 3}},
        {1, 0, 0, "29,27,12", "29,23,14", "21,29,29", "18,29,29", {11, 5, 4, 11}},
        {2, 2, 1, "29,29,29", "29,29,29", "29,29,12", "29,29,15", {11, 5, 4, 11}},
    };
    for (const Case& c : cases) {
        o = new Options();  // nothing stored yet
        o->lstickFunction = c.l;
        o->rstickFunction = c.r;
        o->dpadFunction = c.d;
        o->apply(true);
        tool::BindingProfiles* p = ctrl()->normalBindings;
        std::string label = std::to_string(c.l) + std::to_string(c.r) + std::to_string(c.d);
        EXPECT_EQ(pads(p, A::UP), c.up) << label;
        EXPECT_EQ(pads(p, A::LEFT), c.left) << label;
        EXPECT_EQ(pads(p, A::CAM_UP), c.camUp) << label;
        EXPECT_EQ(pads(p, A::MAP_UP), c.camUp) << label;
        EXPECT_EQ(pads(p, A::MAP_RIGHT), c.mapRight) << label;
        rt::Int shortcutActions[4] = {A::HOMUNCULUS, A::MENU, A::MAP, A::MAP_FOCUS};
        for (int i = 0; i < 4; i++) EXPECT_EQ((*p->padA)[shortcutActions[i]], c.shortcuts[i]) << label << " " << i;
    }

    // Once stored, the shortcuts on the d-pad are freed when the d-pad starts moving the hero.
    o = new Options();
    o->apply(true);
    o->dpadFunction = 0;
    o->apply(true);
    tool::BindingProfiles* p = ctrl()->normalBindings;
    EXPECT_EQ(pads(p, A::UP), "21,29,12");
    EXPECT_EQ((*p->padA)[A::HOMUNCULUS], 28);
    EXPECT_EQ((*p->padA)[A::MENU], 28);
    EXPECT_EQ((*p->padA)[A::MAP], 28);
    EXPECT_EQ((*p->padA)[A::MAP_FOCUS], 3) << "not on the d-pad";
}

TEST_F(OptionsMapping, RightStickMovingFreesTheInGameActionsBoundToIt) {
    o->apply(true);
    o->setPadMapping(A::JUMP, 27);  // jump on the right stick's up while it aims
    o->setPadMapping(A::HEAL, 5);
    o->rstickFunction = 0;
    o->apply(true);
    EXPECT_EQ(pads(ctrl()->normalBindings, A::UP), "21,27,29");
    EXPECT_EQ(padMapping(A::JUMP), "[28,null,null]");
    EXPECT_EQ((*ctrl()->normalBindings->padA)[A::JUMP], 28);
    EXPECT_EQ(padMapping(A::HEAL), "[5,null,null]") << "not on a stick: kept";
}

TEST_F(OptionsMapping, StoredPadInputsReplaceDefaultsExceptOnUnservedDirections) {
    struct Case {
        const char* key;
        const char* stored;
        rt::Int lstick;
        rt::Int action;
        const char* pads;
    };
    const Case cases[] = {
        {"jump", "[5]", 0, A::JUMP, "5,-1,-1"},
        {"jump", "[null, 4]", 0, A::JUMP, "0,4,-1"},
        {"up", "[12]", 0, A::UP, "12,29,29"},
        {"up", "[12]", 1, A::UP, "29,29,29"},  // the left stick does not move: its slot stays free
        {"up", "[29]", 0, A::UP, "21,29,29"},
        {"up", "[]", 0, A::UP, "21,29,29"},
        {"ui_prev", "[1, 2, 3, 4]", 0, A::UI_PREV, "1,2,3"},
    };
    for (bool custom : {false, true}) {
        for (const Case& c : cases) {
            o = new Options();
            o->isEditingCustomBindings = custom;
            o->lstickFunction = c.lstick;
            storePad(c.key, c.stored);
            o->apply(true);
            tool::BindingProfiles* mine = custom ? ctrl()->customBindings : ctrl()->normalBindings;
            tool::BindingProfiles* other = custom ? ctrl()->normalBindings : ctrl()->customBindings;
            EXPECT_EQ(pads(mine, c.action), c.pads) << c.key << " " << c.stored << (custom ? " custom" : "");
            if (c.action == A::JUMP) {
                EXPECT_EQ(pads(other, c.action), "0,-1,-1") << "the other profile keeps the default";
            }
        }
    }
}

TEST_F(OptionsMapping, PadInputsStayUniqueAmongInGameActionsOfTheNormalProfile) {
    o->apply(true);
    o->setPadMapping(A::JUMP, 1);  // dodge holds 1
    EXPECT_EQ(padMapping(A::JUMP), "[1]");
    EXPECT_EQ(padMapping(A::DODGE), "[0,null,null]") << "dodge takes jump's former inputs";
    EXPECT_TRUE(ui::OptionsBase::shouldUpdateEveryWidget);
    EXPECT_EQ(o->getPadMapping(1).toStdString(), "jump");
    EXPECT_TRUE(o->getPadMapping(40).isNull());
    EXPECT_EQ(o->getPadMapping(0).toStdString(), "dodge") << "validate also holds 0 but is not an in-game action";

    ui::OptionsBase::shouldUpdateEveryWidget = false;
    o->isEditingCustomBindings = true;
    o->setPadMapping(A::JUMP, 1);
    EXPECT_EQ(padMapping(A::JUMP), "[1]");
    EXPECT_EQ(padMapping(A::DODGE), "[1,null,null]") << "the custom profile allows doubles";
    EXPECT_FALSE(ui::OptionsBase::shouldUpdateEveryWidget);

    o->isEditingCustomBindings = false;
    o->setPadMapping(A::VALIDATE, 2);  // not an in-game action: no swap
    EXPECT_EQ(padMapping(A::MAIN_WEAPON), "[2,null,null]");
}

TEST_F(OptionsMapping, KeysStayUniqueAmongTheRestrainedActions) {
    o->setKeyMapping(A::SIDE_WEAPON, 0, 50);
    o->setKeyMapping(A::MAIN_WEAPON, 0, 49);
    o->setKeyMapping(A::MAIN_WEAPON, 1, 70);
    o->setKeyMapping(A::MAIN_WEAPON, 0, 50);  // side weapon holds 50
    EXPECT_EQ(text(o->keyboard_normal->get(u"main_weapon")), "[50,70]");
    EXPECT_EQ(text(o->keyboard_normal->get(u"side_weapon")), "[49]") << "main weapon's former key where 50 was";
    EXPECT_TRUE(ui::OptionsBase::shouldUpdateEveryWidget);
    EXPECT_EQ(o->getKeyMapping(49).toStdString(), "side_weapon");

    o->setKeyMapping(A::LEFT_SKILL, 2, 70);  // slot 2 of an empty array; main weapon holds 70
    EXPECT_EQ(text(o->keyboard_normal->get(u"left_skill")), "[null,null,70]");
    EXPECT_EQ(text(o->keyboard_normal->get(u"main_weapon")), "[50,null]") << "the slot's former key was none";

    o->setKeyMapping(A::JUMP, 0, 50);  // not restrained: main weapon keeps 50
    EXPECT_EQ(text(o->keyboard_normal->get(u"main_weapon")), "[50,null]");
    o->resetKeyMapping();
    EXPECT_EQ(o->getKeysFromKeyMapping(A::JUMP), nullptr);
    EXPECT_NE(o->keyboard_normal, nullptr) << "asked again: an empty mapping";
}

TEST_F(OptionsMapping, LettersFollowTheKeyboardLayout) {
    struct Case {
        const char16_t* layout;
        rt::Int in, out;
    };
    const Case cases[] = {
        {u"qwerty", 90, 87}, {u"qwerty", 87, 90}, {u"qwerty", 65, 81}, {u"qwerty", 81, 65}, {u"qwerty", 83, 83},
        {u"azerty", 90, 90}, {u"azerty", 65, 65},
        {u"qwertz", 90, 87}, {u"qwertz", 87, 89}, {u"qwertz", 89, 90}, {u"qwertz", 81, 65}, {u"qwertz", 65, 81},
        {u"qzerty", 81, 65}, {u"qzerty", 65, 81}, {u"qzerty", 90, 90},
        {u"unknown", 90, 87}, {u"unknown", 68, 68},
    };
    for (const Case& c : cases) {
        Options::keyLayout = rt::String::fromUnits(c.layout);
        EXPECT_EQ(Options::convKey(c.in), c.out) << Options::keyLayout.utf8() << " " << c.in;
    }
    Options::keyLayout = rt::String();
    EXPECT_EQ(Options::convKey(90), 87);
    EXPECT_EQ(Options::keyLayout.toStdString(), "unknown") << "detected on first use; no keyboard headless";
}

TEST_F(OptionsMapping, KeyNames) {
    struct Case {
        rt::Int code;
        const char* english;
        const char* french;
    };
    // Digits, letters and function keys are themselves in every language; the named keys come
    // from the catalogue; anything else is "?".
    const Case cases[] = {
        {65, "A", "A"},           {90, "Z", "Z"},          {48, "0", "0"},         {57, "9", "9"},
        {112, "F1", "F1"},        {123, "F12", "F12"},     {300, "?", "?"},        {124, "?", "?"},
        {-1, "?", "?"},           {5, "?", "?"},           {47, "?", "?"},         {271, "?", "?"},
        {32, "Space", "Espace"},  {37, "Left", "Gauche"},  {27, "Escape", "Échap"}, {0, "Left Click", "Clic gauche"},
        {96, "Numpad 0", "Pavé num. 0"}, {108, "Numpad Enter", "Pavé num. Entrée"}, {530, "Right Alt", "Alt droite"},
    };
    fixture::freshLang(fixture::builtCatalogues());
    Lang::set(u"en");
    for (const Case& c : cases) EXPECT_EQ(Options::keyName(c.code).toStdString(), c.english) << c.code;
    Lang::set(u"fr");
    for (const Case& c : cases) EXPECT_EQ(Options::keyName(c.code).toStdString(), c.french) << c.code;

    // Every code with a catalogue name has its own entry: none shows as a bare message id, and
    // no two keys share a name.
    Lang::set(u"en");
    auto* seen = new rt::Map<rt::String, rt::Int>();
    auto check = [seen](rt::Int code) {
        rt::String name = Options::keyName(code);
        EXPECT_NE(name.length(), 40) << code << " " << name.utf8();
        EXPECT_NE(name, rt::String(u"?")) << code;
        EXPECT_FALSE(seen->exists(name)) << code << " and " << seen->get(name) << " are both " << name.utf8();
        seen->set(name, code);
    };
    for (rt::Int code : {0, 1, 2, 3, 4, 8, 9, 13, 16, 17, 18, 27, 45, 46, 272, 273, 274, 528, 529, 530}) check(code);
    for (rt::Int code = 32; code <= 40; code++) check(code);
    for (rt::Int code = 96; code <= 111; code++) check(code);

    // Without a catalogue a named key cannot be told; the others still can.
    Lang::t = nullptr;
    EXPECT_EQ(Options::keyName(70).toStdString(), "F");
    EXPECT_THROW(Options::keyName(32), rt::Error);
}

TEST_F(OptionsMapping, AutomaticModeEnablesTheAssistedModeOnlyWithoutController) {
    o->setupAutoMode(true);
    EXPECT_TRUE(o->assistMode->modeAuto);
    EXPECT_TRUE(o->assistMode->enabled);

    Options* withPad = new Options();
    pl::TouchController::lastKnownControllerCount = 1;
    withPad->setupAutoMode(true, true);
    EXPECT_TRUE(withPad->assistMode->modeAuto);
    EXPECT_FALSE(withPad->assistMode->enabled);
    EXPECT_NE(read(save(Options::FILE)).find("\"modeAuto\": true"), std::string::npos) << "saved when asked";

    withPad->assistMode->enabled = true;
    withPad->setupAutoMode(true);
    withPad->setupAutoMode(false);
    EXPECT_FALSE(withPad->assistMode->modeAuto);
    EXPECT_TRUE(withPad->assistMode->enabled) << "switching off leaves the assisted mode as it is";
}
