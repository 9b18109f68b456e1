#include "gfxgen/MobileImages.h"

#include "gfxgen/Canvas.h"

namespace gfxgen {

namespace {

constexpr rt::Int INK = static_cast<rt::Int>(0xFF303848u);
constexpr rt::Int FACE = static_cast<rt::Int>(0xC05A6A8Au);
constexpr rt::Int LIGHT = static_cast<rt::Int>(0xFF8A9ABAu);
constexpr rt::Int GOLD = static_cast<rt::Int>(0xFFE8B830u);
constexpr rt::Int RED = static_cast<rt::Int>(0xFFD03040u);
constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF40B050u);
constexpr rt::Int BLUE = static_cast<rt::Int>(0xFF4070D0u);
constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);

enum class Shape { Disc, Ring, Box, Arrow };

struct Picture {
    const char16_t* file;  // under "mobile/"
    rt::Int width, height;
    Shape shape;
    rt::Int colour;
};

// Sizes are those the touch layouts expect at scale 1; the controller pictures are one 16 x 16
// button each, told apart by colour.
constexpr Picture PICTURES[] = {
    {u"buttonBG.png", 32, 32, Shape::Ring, FACE},
    {u"bt_Action.png", 32, 32, Shape::Disc, RED},
    {u"bt_Home.png", 24, 24, Shape::Box, LIGHT},
    {u"bt_Jump.png", 32, 32, Shape::Disc, GREEN},
    {u"bt_Dash.png", 32, 32, Shape::Disc, BLUE},
    {u"bt_Plus.png", 16, 16, Shape::Box, GOLD},
    {u"padBase.png", 64, 64, Shape::Ring, FACE},
    {u"padHandle.png", 28, 28, Shape::Disc, LIGHT},
    {u"controllerA.png", 16, 16, Shape::Disc, GREEN},
    {u"controllerB.png", 16, 16, Shape::Disc, RED},
    {u"controllerX.png", 16, 16, Shape::Disc, BLUE},
    {u"controllerY.png", 16, 16, Shape::Disc, GOLD},
    {u"controllerDPadUp.png", 16, 16, Shape::Arrow, WHITE},
    {u"controllerDPadDown.png", 16, 16, Shape::Arrow, WHITE},
    {u"controllerDPadLeft.png", 16, 16, Shape::Arrow, WHITE},
    {u"controllerDPadRight.png", 16, 16, Shape::Arrow, WHITE},
    {u"controllerLB.png", 24, 12, Shape::Box, LIGHT},
    {u"controllerLT.png", 24, 12, Shape::Box, FACE},
    {u"controllerRB.png", 24, 12, Shape::Box, LIGHT},
    {u"controllerRT.png", 24, 12, Shape::Box, FACE},
    {u"controllerLStick.png", 16, 16, Shape::Ring, LIGHT},
    {u"controllerLStickLeft.png", 16, 16, Shape::Arrow, LIGHT},
    {u"controllerLStickRight.png", 16, 16, Shape::Arrow, LIGHT},
    {u"controllerLStickDown.png", 16, 16, Shape::Arrow, LIGHT},
    {u"controllerLStickUp.png", 16, 16, Shape::Arrow, LIGHT},
    {u"controllerRStick.png", 16, 16, Shape::Ring, WHITE},
    {u"controllerRStickLeft.png", 16, 16, Shape::Arrow, GOLD},
    {u"controllerRStickRight.png", 16, 16, Shape::Arrow, GOLD},
    {u"controllerRStickDown.png", 16, 16, Shape::Arrow, GOLD},
    {u"controllerRStickUp.png", 16, 16, Shape::Arrow, GOLD},
    {u"controllerStart.png", 20, 12, Shape::Box, WHITE},
    {u"controllerSelect.png", 20, 12, Shape::Box, LIGHT},
    {u"leftArrow_unpressed.png", 16, 24, Shape::Arrow, WHITE},
    {u"bossRuneArrowLeft.png", 12, 20, Shape::Arrow, RED},
    {u"Veskar_Link.png", 48, 48, Shape::Ring, BLUE},
    {u"achIconApple.png", 24, 24, Shape::Disc, GOLD},
    {u"lbIconApple.png", 24, 24, Shape::Box, GREEN},
    {u"naberixIcon.png", 32, 16, Shape::Disc, WHITE},
    // The mobile studio's logo on the splash screen, drawn 270 pixels high.
    {u"naberix.png", 48, 27, Shape::Box, BLUE},
    // The mode chooser's background, as a PNG only: the reader falls back to it when the pack has
    // no KTX of that name.
    {u"choosemode.png", 64, 32, Shape::Box, FACE},
    // The control-mode pop-up's illustrations of the normal and the automatic touch controls.
    {u"inputModeNormal.png", 48, 32, Shape::Box, GREEN},
    {u"inputModeAuto.png", 48, 32, Shape::Box, BLUE},
    // The touch layout editor's background, one per screen shape, in that shape's proportions.
    {u"background_3_2_ratio.png", 48, 32, Shape::Box, INK},
    {u"background_4_3_ratio.png", 48, 36, Shape::Box, INK},
    {u"background_16_9_ratio.png", 64, 36, Shape::Box, INK},
    {u"background_16_10_ratio.png", 64, 40, Shape::Box, INK},
    {u"background_18_9_ratio.png", 72, 36, Shape::Box, INK},
    {u"background_21_9_ratio.png", 84, 36, Shape::Box, INK},
};

Canvas* draw(const Picture& p) {
    Canvas* c = new Canvas(p.width, p.height);
    switch (p.shape) {
        case Shape::Disc:
            c->ellipse(0, 0, p.width, p.height, p.colour);
            break;
        case Shape::Ring:
            c->ellipse(0, 0, p.width, p.height, p.colour);
            c->ellipse(p.width / 4, p.height / 4, p.width / 2, p.height / 2, 0);
            break;
        case Shape::Box:
            c->fill(0, 0, p.width, p.height, p.colour);
            c->frame(0, 0, p.width, p.height, INK);
            break;
        case Shape::Arrow:
            // A triangle pointing left, its tip at mid-height.
            for (rt::Int x = 0; x < p.width; x++) {
                rt::Int half = (x * p.height) / (2 * p.width);
                c->fill(x, p.height / 2 - half, 1, 2 * half + 1, p.colour);
            }
            break;
    }
    return c;
}

}  // namespace

void MobileImages::make(rt::Map<rt::String, rt::Bytes*>* files) {
    for (const Picture& p : PICTURES) files->set(u"mobile/" + rt::String::fromUnits(p.file), draw(p)->toPNG());
}

}  // namespace gfxgen
