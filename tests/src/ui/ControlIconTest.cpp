// Control icons and button hints: an action resolved against the input mode and bindings, the
// pad-button tile names, the four drawn forms (pad picture, drawn round button, keycap, touch
// button) read back from the screen, the icon registry with syncAll, the options' apply
// redrawing attached icons, and the button hint's touch and pad layouts.
#include "ui/ControlIcon.h"

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/Text.h"
#include "g2d/TileGroup.h"
#include "g2d/col/Point.h"
#include "g2d/FlowProperties.h"
#include "libs/misc/Color.h"
#include "src/ui/UiFixture.h"
#include "tool/BindingProfiles.h"
#include "ui/ControlLabel.h"
#include "ui/UIBox.h"

using tool::MainKey;
using tool::MainMode;

namespace {

class ui_ControlIcon : public uitest::UiTest {
protected:
    // Binds action 7 in the normal profile.
    void bindPad(std::optional<rt::Int> a, std::optional<rt::Int> b, std::optional<rt::Int> c) {
        ctrl()->bind(7, a, b, c, std::nullopt, std::nullopt, std::nullopt, true, 7);
    }
    static std::string key(const MainKey& k) {
        const char* kind = k.kind == MainKey::Kind::MK_Gamepad    ? "pad"
                           : k.kind == MainKey::Kind::MK_Keyboard ? "key"
                                                                  : "touch";
        return std::string(kind) + "(" + (k.code ? std::to_string(*k.code) : "null") + ")";
    }
    static gltest::Rgba argb(unsigned c) {
        return {static_cast<rt::Int>((c >> 16) & 0xFF), static_cast<rt::Int>((c >> 8) & 0xFF),
                static_cast<rt::Int>(c & 0xFF), static_cast<rt::Int>(c >> 24)};
    }
    template <class T>
    static T* childOf(g2d::Object* o) {
        for (g2d::Object* c : *o->children)
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
};

}  // namespace

TEST_F(ui_ControlIcon, ActionsResolveByModeAndBindings) {
    struct Case {
        std::optional<rt::Int> a, b, c;
        const char* want;
    } pad[] = {
        {30, 2, 5, "pad(2)"},    {30, 31, 40, "pad(30)"}, {4, 2, 5, "pad(4)"},
        {-1, 2, 5, "pad(null)"}, {30, -1, 5, "pad(null)"}, {27, 28, 29, "pad(27)"},
    };
    for (const Case& c : pad) {
        bindPad(c.a, c.b, c.c);
        EXPECT_EQ(key(ui::ControlIcon::resolve(7)), c.want) << *c.a << "," << *c.b << "," << *c.c;
    }
    EXPECT_EQ(key(ui::ControlIcon::resolve(500)), "pad(0)") << "past the table: code 0";

    // The custom profile while it is in use.
    ctrl()->bind(7, 9, std::nullopt, std::nullopt, 65, std::nullopt, std::nullopt, false);
    ctrl()->useCustomBindings = true;
    EXPECT_EQ(key(ui::ControlIcon::resolve(7)), "pad(9)");
    ctrl()->mainMode = MainMode::MM_Keyboard;
    EXPECT_EQ(key(ui::ControlIcon::resolve(7)), "key(65)");
    ctrl()->useCustomBindings = false;
    EXPECT_EQ(key(ui::ControlIcon::resolve(7)), "key(null)") << "unbound in the normal profile";
    EXPECT_EQ(key(ui::ControlIcon::resolve(500)), "key(0)");

    ctrl()->mainMode = MainMode::MM_Touch;
    ctrl()->touch->set(7, 7);
    EXPECT_EQ(key(ui::ControlIcon::resolve(7)), "touch(7)");
    ctrl()->touch->set(7, -1);
    EXPECT_EQ(key(ui::ControlIcon::resolve(7)), "touch(null)");
    EXPECT_EQ(key(ui::ControlIcon::resolve(500)), "touch(0)");
}

TEST_F(ui_ControlIcon, PadTileNamesOfTheGenericFamily) {
    EXPECT_EQ(ui::ControlIcon::padFamily(), ui::ControlIcon::PadFamily::Generic) << "no pad device";
    struct Case {
        MainKey k;
        const char* want;
    } cases[] = {
        {MainKey::MK_Gamepad(0), "mobileA"},         {MainKey::MK_Gamepad(11), "mobileRStick"},
        {MainKey::MK_Gamepad(20), "mobileStickLDown"}, {MainKey::MK_Gamepad(27), "mobileStickRUp"},
        {MainKey::MK_Gamepad(16), "(none)"},         {MainKey::MK_Gamepad(25), "(none)"},
        {MainKey::MK_Gamepad(28), "btnNone"},        {MainKey::MK_Gamepad(), "btnNone"},
        {MainKey::MK_Keyboard(65), "(none)"},        {MainKey::MK_Touch(7), "(none)"},
    };
    for (const Case& c : cases) {
        rt::String got = Assets::getControlId(c.k);
        EXPECT_EQ(got.isNull() ? std::string("(none)") : got.toStdString(), c.want) << key(c.k);
    }
    ui::ControlIcon* i = ui::ControlIcon::create();
    EXPECT_NE(i->getPadTile(u"mobileStickLDown"), nullptr);
    EXPECT_EQ(i->getPadTile(u"mobileStickLDown")->width, 16);
    EXPECT_EQ(i->getPadTile(u"switchB"), nullptr) << "Switch names have no picture";
    EXPECT_EQ(i->getPadTile(u"btnNone"), nullptr) << "not a generic name";
    EXPECT_EQ(i->getTouchTile(u"jump")->width, 32);
    EXPECT_EQ(i->getTouchTile(u"menu"), nullptr);
}

TEST_F(ui_ControlIcon, APadButtonWithAPictureIsDrawnAtThePixelScale) {
    rootAt(2);
    bindPad(0, std::nullopt, std::nullopt);
    ui::ControlIcon* i = ui::ControlIcon::action(7, 0.5, 0.5, scene);
    i->setPosition(32, 32);
    EXPECT_EQ(i->width, 32);
    EXPECT_EQ(i->height, 32);
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 32, 32), argb(0xFF40B050u), "the green A in the middle");
    gltest::expectNear(gltest::at(p, 18, 32), argb(0xFF40B050u), "its left side, 14 pixels out");
    EXPECT_EQ(gltest::at(p, 14, 32).a, 0) << "centred by the pivot";
}

TEST_F(ui_ControlIcon, APadButtonWithoutPictureIsTheDrawnRoundButton) {
    bindPad(31, 40, 29);  // no button: drawn with "?" for a generic pad
    ui::ControlIcon* i = ui::ControlIcon::action(7, 0, 0, scene);
    i->setPosition(10, 10);
    EXPECT_EQ(i->height, 12);
    EXPECT_EQ(i->width, 12) << "a narrow label keeps the 12-wide button";
    EXPECT_EQ(i->get_scaleX(), 1) << "not scaled by the pixel scale";
    auto* label = childOf<ui::Text>(i);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->rawText.toStdString(), "?");
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 10 + 6, 10 + 13), argb(0xFF000000u | static_cast<unsigned>(
                                                               libs::misc::Color::brightnessInt(0x646F95, -0.4))),
                       "shadow below the face");
    gltest::expectNear(gltest::at(p, 10 + 10, 10 + 6), argb(0xFF646F95u), "face");

    // A generic pad has pictures for the d-pad (the direction words are for pads without them).
    i->setKey(MainKey::MK_Gamepad(13));
    EXPECT_EQ(childOf<ui::Text>(i), nullptr);
    ASSERT_NE(childOf<g2d::Bitmap>(i), nullptr);
    EXPECT_EQ(i->width, 16);
}

TEST_F(ui_ControlIcon, AKeyIsAKeycapWithItsName) {
    ctrl()->mainMode = MainMode::MM_Keyboard;
    ctrl()->bind(7, std::nullopt, std::nullopt, std::nullopt, 65);
    ui::ControlIcon* i = ui::ControlIcon::action(7, 0, 0, scene);
    i->setPosition(4, 4);
    EXPECT_EQ(i->width, 16) << "a one-letter name keeps the 16-wide cap";
    EXPECT_EQ(i->height, 16);
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 4, 10), argb(0xFF303848u), "left outline");
    gltest::expectNear(gltest::at(p, 4 + 15, 10), argb(0xFF303848u), "right outline");
    gltest::expectNear(gltest::at(p, 4 + 2, 4 + 14), argb(0xFF8A9ABAu), "shadow row of the cap");
    bool ink = false;
    for (int y = 5; y < 17; y++)
        for (int x = 6; x < 18; x++) {
            gltest::Rgba c = gltest::at(p, x, y);
            if (c.r < 0x40 && c.g < 0x40 && c.b < 0x40 && c.a == 255) ink = true;
        }
    EXPECT_TRUE(ink) << "the black letter on the cap";

    // A longer name stretches the middle: the cap is the text's width + 4, scaled by ps.
    rootAt(2);
    Lang::set(u"en");  // named keys are named in the language
    i->setKey(MainKey::MK_Keyboard(32));  // "Space"
    auto* t = childOf<g2d::Text>(i);
    ASSERT_NE(t, nullptr);
    rt::Int tw = static_cast<rt::Int>(std::ceil(t->get_textWidth()));
    ASSERT_GE(tw, 13);
    EXPECT_EQ(i->width, (tw + 4) * 2);
    EXPECT_EQ(i->height, 32);
    EXPECT_EQ(i->get_scaleX(), 2);
}

TEST_F(ui_ControlIcon, OnlyTheTouchActionButtonIsDrawn) {
    ctrl()->mainMode = MainMode::MM_Touch;
    ctrl()->touch->set(7, 7);
    ui::ControlIcon* i = ui::ControlIcon::action(7, 0, 0, scene);
    i->setPosition(8, 8);
    EXPECT_EQ(i->height, 18) << "18 units high at pixel scale 1";
    EXPECT_EQ(i->width, 18);
    gcore::Pixels* p = shot();
    gltest::expectNear(gltest::at(p, 8 + 9, 8 + 9), argb(0xFFD03040u), "red action button");

    i->setKey(MainKey::MK_Touch(0));
    EXPECT_EQ(i->width, 0);
    EXPECT_EQ(i->children->length(), 0);
    i->setKey(std::nullopt);
    EXPECT_EQ(i->height, 0);
}

TEST_F(ui_ControlIcon, OnlyAttachedIconsWithAnActionAreSynced) {
    bindPad(0, std::nullopt, std::nullopt);
    ui::ControlIcon* attached = ui::ControlIcon::action(7, 0, 0, scene);
    ui::ControlIcon* detached = ui::ControlIcon::action(7);
    ui::ControlIcon* keyOnly = ui::ControlIcon::create(0, 0, scene);
    keyOnly->setKey(MainKey::MK_Keyboard(66));
    int synced = 0;
    attached->onSync = [&] { synced++; };
    EXPECT_TRUE(ui::ControlIcon::ALL->contains(attached));
    EXPECT_FALSE(ui::ControlIcon::ALL->contains(detached));

    ctrl()->mainMode = MainMode::MM_Touch;
    ui::ControlIcon::syncAll();
    EXPECT_EQ(key(*attached->id), "touch(7)");
    EXPECT_EQ(key(*detached->id), "pad(0)");
    EXPECT_EQ(key(*keyOnly->id), "key(66)");
    EXPECT_EQ(synced, 1);

    // A hook that detaches icons (a screen rebuilding its hints) neither breaks the walk nor
    // lets a detached icon be redrawn; one it attaches waits for the next sync.
    ui::ControlIcon* second = ui::ControlIcon::action(7, 0, 0, scene);
    ui::ControlIcon* third = ui::ControlIcon::action(7, 0, 0, scene);
    ui::ControlIcon* late = ui::ControlIcon::action(7);
    attached->onSync = [&] {
        synced++;
        second->remove();
        scene->addChild(late);
    };
    ctrl()->mainMode = MainMode::MM_Keyboard;
    ui::ControlIcon::syncAll();
    EXPECT_EQ(synced, 2);
    EXPECT_EQ(key(*attached->id), "key(null)");
    EXPECT_EQ(key(*third->id), "key(null)");
    EXPECT_EQ(key(*second->id), "touch(7)") << "detached before its turn";
    EXPECT_EQ(key(*late->id), "touch(7)") << "made in touch mode, not synced yet";
    attached->onSync = [] {};

    attached->remove();
    EXPECT_FALSE(ui::ControlIcon::ALL->contains(attached));
    ctrl()->mainMode = MainMode::MM_Gamepad;
    ui::ControlIcon::syncAll();
    EXPECT_EQ(key(*attached->id), "key(null)") << "detached icons are left alone";
    EXPECT_EQ(key(*late->id), "pad(0)");
}

TEST_F(ui_ControlIcon, ApplyingRebindingsRedrawsAttachedIcons) {
    Options* o = new Options();
    o->apply(true);
    ui::ControlIcon* i = ui::ControlIcon::action(7, 0, 0, scene);
    rt::Int before = *i->id->code;
    rt::Int other = before == 5 ? 4 : 5;  // Start or Select: a picture of another size
    o->setPadMapping(7, other);
    EXPECT_EQ(*i->id->code, before) << "not before the options are applied";
    o->apply(true);
    ASSERT_TRUE(i->id->code.has_value());
    EXPECT_EQ(*i->id->code, other);
    auto* b = childOf<g2d::Bitmap>(i);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->tile->width, 20) << "the Start or Select picture";
    EXPECT_EQ(i->width, 20);
}

// -- button hints --

namespace {
class ui_ControlLabel : public ui_ControlIcon {};
}  // namespace

TEST_F(ui_ControlLabel, ATouchHintIsAPressableBoxOfAtLeastTheMinimumSize) {
    rootAt(2);
    ctrl()->mainMode = MainMode::MM_Touch;
    ctrl()->touch->set(7, 7);
    auto* h = ui::ControlLabel::create(new rt::Array<rt::Int>({7}), u"Go");
    scene->addChild(h);
    EXPECT_EQ(h->icons->length(), 1);
    EXPECT_GE(h->boxWidth, 80);
    EXPECT_GE(h->boxHeight, 30);
    g2d::col::Point* inner = h->getInnerSize();
    EXPECT_GE(inner->y, 2 * 2 + 36) << "the 36-high touch button with hpadding above and below";
    EXPECT_EQ(h->boxHeight, std::max<rt::Int>(30, static_cast<rt::Int>(inner->y)));
    EXPECT_EQ(h->boxWidth, std::max<rt::Int>(80, static_cast<rt::Int>(inner->x)));
    EXPECT_EQ(h->content->parent, h);
    EXPECT_EQ(h->icons->get(0)->parent, h->content);
    EXPECT_FALSE(h->box->visible);

    // The touch target: a tenth of the width beyond each side, a quarter of the height above and below.
    EXPECT_EQ(h->interactive->width, std::ceil(1.2 * h->calculatedWidth));
    EXPECT_EQ(h->interactive->height, std::ceil(1.5 * h->calculatedHeight));
    EXPECT_EQ(h->interactive->get_x(), -0.1 * h->calculatedWidth);

    // Pressing shows the filter as onPush says; releasing hides it.
    h->interactive->onPush(nullptr);
    EXPECT_TRUE(h->colorFilter->visible);
    h->interactive->onRelease(nullptr);
    EXPECT_FALSE(h->colorFilter->visible);
    h->onPush = [](gcore::Event*) { return false; };
    h->interactive->onPush(nullptr);
    EXPECT_FALSE(h->colorFilter->visible);
    h->set_isActive(false);
    EXPECT_TRUE(h->colorFilter->visible);
    EXPECT_EQ(h->colorFilter->get_scaleX(), h->boxWidth);
}

TEST_F(ui_ControlLabel, ADrawnTouchHintShowsItsFrameIconAndLabel) {
    ctrl()->mainMode = MainMode::MM_Touch;
    ctrl()->touch->set(7, 7);
    scene->setFixedSize(128, 64);
    tex = new g3d::mat::Texture(128, 64, {g3d::mat::TextureFlags::Target});
    auto* h = ui::ControlLabel::create(new rt::Array<rt::Int>({7}), u"A");
    h->showBorder();
    h->reflow();
    scene->addChild(h);
    ASSERT_LE(h->boxWidth, 128);
    gcore::Pixels* p = shot();
    rt::Int x = h->icons->get(0)->get_x(), y = h->icons->get(0)->get_y();
    gltest::expectNear(gltest::at(p, x + 9, y + 9), argb(0xFFD03040u), "the touch action button");
    gltest::expectNear(gltest::at(p, 0, h->boxHeight / 2), argb(0xFF8A9ABAu), "the validation frame's ring");
    bool label = false;
    rt::Int lx = h->tfLabel->get_x();
    for (int yy = 0; yy < h->boxHeight; yy++)
        for (int xx = lx; xx < lx + 8 && xx < 128; xx++) {
            gltest::Rgba c = gltest::at(p, xx, yy);
            if (c.r > 0xF0 && c.g > 0xF0 && c.b > 0xF0) label = true;
        }
    EXPECT_TRUE(label) << "the white label right of the icon";
}

TEST_F(ui_ControlLabel, WithAPadTheFlowLaysOutIconsAndLabel) {
    rootAt(2);
    pl::TouchController::lastKnownControllerCount = 1;
    bindPad(0, std::nullopt, std::nullopt);
    auto* h = ui::ControlLabel::create(new rt::Array<rt::Int>({7}), u"Go", false, 0xFFFFFF, true, true);
    EXPECT_EQ(h->icons->get(0)->parent, h);
    EXPECT_EQ(h->tfLabel->parent, h);
    EXPECT_EQ(h->children->indexOf(h->tfLabel) < h->children->indexOf(h->icons->get(0)), true) << "flipped";
    EXPECT_EQ(h->getProperties(h->tfLabel)->paddingTop, -6);
    EXPECT_EQ(h->getProperties(h->tfLabel)->paddingRight, 8);
    EXPECT_EQ(h->horizontalSpacing, 2);
    EXPECT_FALSE(h->box->visible);
    EXPECT_GT(h->calculatedWidth, 0);

    // Switching to touch gives the hint its touch area; back to the pad, the area is kept.
    pl::TouchController::lastKnownControllerCount = 0;
    h->reflow();
    rt::Float touchW = h->interactive->width;
    EXPECT_EQ(touchW, std::ceil(1.2 * h->calculatedWidth));
    pl::TouchController::lastKnownControllerCount = 1;
    h->reflow();
    EXPECT_EQ(h->interactive->width, touchW);
    g2d::col::Point* inner = h->getInnerSize();
    EXPECT_EQ(inner->x, static_cast<rt::Int>(h->tfLabel->get_textWidth() * h->tfLabel->get_scaleX()) + 32 + 16)
        << "no touch margin with a pad";
}

TEST_F(ui_ControlLabel, LongPressHintsFollowTheLongActivateBinding) {
    rootAt(1);
    Lang::set(u"en");
    Main::ME->options->longActivateBind = 1;
    pl::TouchController::lastKnownControllerCount = 1;
    auto* h = ui::ControlLabel::create(new rt::Array<rt::Int>({6, 7}), u"Sell", true);
    EXPECT_EQ(*h->icons->get(0)->act, 35) << "the long-activate binding's own action";
    EXPECT_EQ(*h->icons->get(1)->act, 7);
    EXPECT_EQ(h->tfLabel->rawText.toStdString(), "Sell") << "no long-press mark";

    pl::TouchController::lastKnownControllerCount = 0;
    auto* t = ui::ControlLabel::create(new rt::Array<rt::Int>({6}), u"Sell", true);
    EXPECT_EQ(*t->icons->get(0)->act, 6);
    EXPECT_EQ(t->tfLabel->rawText.toStdString(), "Hold Sell");
    t->updateText(u"Buy");
    EXPECT_EQ(t->tfLabel->rawText.toStdString(), "Buy (hold)");
}

// -- sample content --

TEST_F(ui_ControlIcon, TheSampleInterfaceLibraryHoldsWhatIconsAndFramesDrawWith) {
    struct Case {
        const char16_t* group;
        rt::Int w, h;
    } cases[] = {
        {u"keyboardLeft", 8, 16}, {u"keyboardRight", 8, 16}, {u"keyboardTile", 1, 16},   {u"btnA", 12, 12},
        {u"btnNone", 12, 12},     {u"ps4Cross", 12, 12},     {u"boxValidation", 20, 20}, {u"boxMain", 8, 8},
        {u"logoVarnholtSmall", 6, 6}, {u"walterWhite", 1, 1}, {u"key12", 12, 12},
    };
    libs::gfx::slib::SpriteLib* lib = Assets::ui;
    EXPECT_EQ(lib->pages->length(), 1) << "keycaps need a single page";
    for (const Case& c : cases) {
        ASSERT_TRUE(lib->hasFrames(rt::String::fromUnits(c.group))) << rt::String::fromUnits(c.group).toStdString();
        g2d::Tile* t = lib->getTile(rt::String::fromUnits(c.group));
        EXPECT_EQ(t->width, c.w) << rt::String::fromUnits(c.group).toStdString();
        EXPECT_EQ(t->height, c.h) << rt::String::fromUnits(c.group).toStdString();
    }
}
