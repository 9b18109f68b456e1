#include "gfxgen/SampleAtlas.h"

#include <algorithm>

#include "gfxgen/ByteWriter.h"
#include "gfxgen/Canvas.h"

namespace gfxgen {

namespace {

constexpr rt::Int INK = static_cast<rt::Int>(0xFF303848u);
constexpr rt::Int FACE = static_cast<rt::Int>(0xFF5A6A8Au);
constexpr rt::Int LIGHT = static_cast<rt::Int>(0xFF8A9ABAu);
constexpr rt::Int GOLD = static_cast<rt::Int>(0xFFE8B830u);
constexpr rt::Int SHADE = static_cast<rt::Int>(0xCC1A1E28u);
constexpr rt::Int RED = static_cast<rt::Int>(0xFFD03040u);
constexpr rt::Int CYAN = static_cast<rt::Int>(0xFF40C8E0u);
constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);
constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF40B050u);

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

// One region of the text layout; offsets measured from the untrimmed picture's bottom-left.
rt::String region(const rt::String& name, rt::Int index, rt::Int x, rt::Int y, rt::Int w, rt::Int h, rt::Int origW,
                  rt::Int origH, rt::Int offX, rt::Int offY) {
    return name + u"\n  rotate: false\n  xy: " + num(x) + u", " + num(y) + u"\n  size: " + num(w) + u", " +
           num(h) + u"\n  orig: " + num(origW) + u", " + num(origH) + u"\n  offset: " + num(offX) + u", " + num(offY) +
           u"\n  index: " + num(index) + u"\n";
}

// The keycap's left and right ends (8 x 16, a light cap with a dark outline and a shadow row)
// and its middle column (1 x 16); an Xbox A, an empty and a PlayStation cross button (12 x 12
// discs); the frames "boxValidation" (20 x 20, 8-pixel borders: a light outer ring, a gold
// inner ring, clear inside) and "boxMain" (8 x 8, 3-pixel borders); "logoVarnholtSmall" (6 x 6);
// "walterWhite" (one white pixel); the inline image "key12" (12 x 12).
void controlPieces(Canvas* c, rt::String& text) {
    const rt::Int cap = WHITE, capShadow = LIGHT;
    c->fill(0, 28, 8, 16, cap);
    c->fill(0, 42, 8, 2, capShadow);
    c->fill(0, 28, 1, 16, INK);
    c->fill(0, 28, 8, 1, INK);
    c->fill(0, 43, 8, 1, INK);
    text += region(u"keyboardLeft", -1, 0, 28, 8, 16, 8, 16, 0, 0);
    c->fill(9, 28, 1, 16, cap);
    c->fill(9, 42, 1, 2, capShadow);
    c->fill(9, 28, 1, 1, INK);
    c->fill(9, 43, 1, 1, INK);
    text += region(u"keyboardTile", -1, 9, 28, 1, 16, 1, 16, 0, 0);
    c->fill(11, 28, 8, 16, cap);
    c->fill(11, 42, 8, 2, capShadow);
    c->fill(18, 28, 1, 16, INK);
    c->fill(11, 28, 8, 1, INK);
    c->fill(11, 43, 8, 1, INK);
    text += region(u"keyboardRight", -1, 11, 28, 8, 16, 8, 16, 0, 0);
    c->ellipse(20, 28, 12, 12, GREEN);
    text += region(u"btnA", -1, 20, 28, 12, 12, 12, 12, 0, 0);
    c->ellipse(33, 28, 12, 12, LIGHT);
    text += region(u"btnNone", -1, 33, 28, 12, 12, 12, 12, 0, 0);
    c->ellipse(46, 28, 12, 12, CYAN);
    text += region(u"ps4Cross", -1, 46, 28, 12, 12, 12, 12, 0, 0);
    c->frame(0, 44, 20, 20, LIGHT);
    c->frame(1, 45, 18, 18, GOLD);
    text += region(u"boxValidation", -1, 0, 44, 20, 20, 20, 20, 0, 0);
    c->fill(21, 44, 8, 8, FACE);
    c->frame(21, 44, 8, 8, WHITE);
    text += region(u"boxMain", -1, 21, 44, 8, 8, 8, 8, 0, 0);
    c->fill(30, 44, 6, 6, GOLD);
    text += region(u"logoVarnholtSmall", -1, 30, 44, 6, 6, 6, 6, 0, 0);
    c->fill(37, 44, 1, 1, WHITE);
    text += region(u"walterWhite", -1, 37, 44, 1, 1, 1, 1, 0, 0);
    c->fill(39, 44, 12, 12, RED);
    text += region(u"key12", -1, 39, 44, 12, 12, 12, 12, 0, 0);
}

// What the progress bars and the item and tier icons draw with: the fill and end caps of the
// default bar kind "cell" (green) and of the preview fill (red), each 4 pixels high; the
// "locked" and "unlocked" symbols (8 x 8); the scroll and perk backgrounds (8 x 8); the four
// tier symbols (5 x 5), white where a tier colour tints them. One clear pixel between pieces.
void barAndIconPieces(Canvas* c, rt::String& text) {
    c->fill(26, 9, 2, 4, GREEN);
    text += region(u"cellStartEnd", -1, 26, 9, 2, 4, 2, 4, 0, 0);
    c->fill(29, 9, 1, 4, GREEN);
    text += region(u"cellFull", -1, 29, 9, 1, 4, 1, 4, 0, 0);
    c->fill(31, 9, 2, 4, RED);
    text += region(u"lifeBossStartEnd", -1, 31, 9, 2, 4, 2, 4, 0, 0);
    c->fill(34, 9, 1, 4, RED);
    text += region(u"lifeFullBoss", -1, 34, 9, 1, 4, 1, 4, 0, 0);
    c->fill(21, 53, 8, 8, GOLD);
    text += region(u"locked", -1, 21, 53, 8, 8, 8, 8, 0, 0);
    c->fill(30, 53, 8, 8, CYAN);
    text += region(u"unlocked", -1, 30, 53, 8, 8, 8, 8, 0, 0);
    c->fill(52, 44, 8, 8, LIGHT);
    text += region(u"scrollUpBg", -1, 52, 44, 8, 8, 8, 8, 0, 0);
    c->fill(52, 53, 8, 8, WHITE);
    text += region(u"perkBg", -1, 52, 53, 8, 8, 8, 8, 0, 0);
    c->fill(53, 14, 5, 5, LIGHT);
    text += region(u"iconNeutral", -1, 53, 14, 5, 5, 5, 5, 0, 0);
    c->fill(59, 14, 5, 5, WHITE);
    text += region(u"iconBrutality", -1, 59, 14, 5, 5, 5, 5, 0, 0);
    c->fill(53, 20, 5, 5, WHITE);
    text += region(u"iconSurvive", -1, 53, 20, 5, 5, 5, 5, 0, 0);
    c->fill(59, 20, 5, 5, WHITE);
    text += region(u"iconTactic", -1, 59, 20, 5, 5, 5, 5, 0, 0);
}

// What windows and menu backgrounds draw with, below the first 64 rows: the menu background's
// bottom band (white, opaque at its left edge and fading to clear at its right; the background
// colours it black and turns it upright), the game's logo (12 x 8), and the frame style
// "boxInfo" of windows (12 x 12, 5-pixel borders: a light and a dark ring, clear inside, where
// the box's own colour shows), and the leaderboard's run-end icons.
void windowPieces(Canvas* c, rt::String& text) {
    for (rt::Int x = 0; x < 12; x++)
        c->fill(x, 64, 1, 4, static_cast<rt::Int>(static_cast<rt::UInt>(255 - 21 * x) << 24) | 0xFFFFFF);
    text += region(u"gradientTop", -1, 0, 64, 12, 4, 12, 4, 0, 0);
    c->fill(13, 64, 12, 8, FACE);
    c->frame(13, 64, 12, 8, GOLD);
    text += region(u"logoVarnholt", -1, 13, 64, 12, 8, 12, 8, 0, 0);
    c->frame(26, 64, 12, 12, LIGHT);
    c->frame(27, 65, 10, 10, INK);
    text += region(u"boxInfo", -1, 26, 64, 12, 12, 12, 12, 0, 0);
    // How a daily run ended, for the leaderboard (8 x 8, from row 96): won (a gold star), out of
    // time (a light clock face), died (a red skull-ish disc with two dark eyes).
    c->fill(10, 99, 8, 2, GOLD);
    c->fill(13, 96, 2, 8, GOLD);
    c->fill(11, 97, 6, 6, GOLD);
    text += region(u"leaderboardStar", -1, 10, 96, 8, 8, 8, 8, 0, 0);
    c->ellipse(20, 96, 8, 8, LIGHT);
    c->fill(23, 97, 1, 4, INK);
    c->fill(23, 100, 3, 1, INK);
    text += region(u"leaderboardTime", -1, 20, 96, 8, 8, 8, 8, 0, 0);
    c->ellipse(30, 96, 8, 8, RED);
    c->fill(32, 98, 1, 2, INK);
    c->fill(35, 98, 1, 2, INK);
    text += region(u"leaderboardDeath", -1, 30, 96, 8, 8, 8, 8, 0, 0);
}

// What the rows of settings menus draw with, from row 84: the side cursor "selectLeftRight"
// (6 x 8, a gold wedge pointing right), the check boxes "checkOn" (8 x 8, green with a white
// centre) and "checkOff" (8 x 8, an empty light frame), the radio buttons "radioButtonOn" and
// "radioButtonOff" (8 x 8: a gold disc, a light ring) and the arrow "arrowLight" (5 x 7, white,
// pointing left).
void menuRowPieces(Canvas* c, rt::String& text) {
    for (rt::Int j = 0; j < 4; j++) c->fill(0, 84 + j, j + 1 + 2, 1, GOLD);
    for (rt::Int j = 0; j < 4; j++) c->fill(0, 88 + j, 6 - j, 1, GOLD);
    text += region(u"selectLeftRight", -1, 0, 84, 6, 8, 6, 8, 0, 0);
    c->fill(8, 84, 8, 8, GREEN);
    c->fill(10, 86, 4, 4, WHITE);
    text += region(u"checkOn", -1, 8, 84, 8, 8, 8, 8, 0, 0);
    c->frame(18, 84, 8, 8, LIGHT);
    text += region(u"checkOff", -1, 18, 84, 8, 8, 8, 8, 0, 0);
    c->ellipse(28, 84, 8, 8, GOLD);
    text += region(u"radioButtonOn", -1, 28, 84, 8, 8, 8, 8, 0, 0);
    c->ellipse(38, 84, 8, 8, LIGHT);
    c->ellipse(40, 86, 4, 4, 0);
    text += region(u"radioButtonOff", -1, 38, 84, 8, 8, 8, 8, 0, 0);
    for (rt::Int i = 0; i < 4; i++) c->fill(48 + i, 87 - i, 1, 1 + 2 * i, WHITE);
    c->fill(52, 84, 1, 7, WHITE);
    text += region(u"arrowLight", -1, 48, 84, 5, 7, 5, 7, 0, 0);
}

// What the item panels draw with, in the rows below the first 128: the legendary outline
// "boxLegendary" (113 x 113, 56-pixel borders: a gold ring two pixels thick and a white one
// inside it, clear inside); "gradientBot" (12 x 4, white, opaque at its bottom row and fading
// to clear at its top; panels tint it); the cooldown "hourglass" (5 x 7, white); the inline
// images (12 x 12) of the plain affix mark and of the fire synergy, dim and lit; the big tier
// symbols of the tier choice.
void itemPanelPieces(Canvas* c, rt::String& text) {
    c->frame(0, 128, 113, 113, GOLD);
    c->frame(1, 129, 111, 111, GOLD);
    c->frame(2, 130, 109, 109, WHITE);
    text += region(u"boxLegendary", -1, 0, 128, 113, 113, 113, 113, 0, 0);
    for (rt::Int y = 0; y < 4; y++)
        c->fill(114, 128 + y, 12, 1, static_cast<rt::Int>(static_cast<rt::UInt>(60 + 65 * y) << 24) | 0xFFFFFF);
    text += region(u"gradientBot", -1, 114, 128, 12, 4, 12, 4, 0, 0);
    c->fill(114, 133, 5, 1, WHITE);
    c->fill(115, 134, 3, 2, WHITE);
    c->fill(116, 136, 1, 1, WHITE);
    c->fill(115, 137, 3, 2, WHITE);
    c->fill(114, 139, 5, 1, WHITE);
    text += region(u"hourglass", -1, 114, 133, 5, 7, 5, 7, 0, 0);
    c->fill(114, 141, 12, 12, LIGHT);
    text += region(u"iconAffix12", -1, 114, 141, 12, 12, 12, 12, 0, 0);
    c->ellipse(114, 154, 12, 12, FACE);
    text += region(u"iconSynergyFire12", -1, 114, 154, 12, 12, 12, 12, 0, 0);
    c->ellipse(114, 167, 12, 12, RED);
    text += region(u"iconSynergyFireOn12", -1, 114, 167, 12, 12, 12, 12, 0, 0);
    // The big tier symbols of the tier choice (16 x 16, white: the cards tint them).
    c->ellipse(0, 242, 16, 13, WHITE);
    text += region(u"iconBrutalityBig", -1, 0, 242, 16, 13, 16, 13, 0, 0);
    c->fill(17, 242, 16, 13, WHITE);
    text += region(u"iconTacticBig", -1, 17, 242, 16, 13, 16, 13, 0, 0);
    c->frame(34, 242, 16, 13, WHITE);
    text += region(u"iconSurviveBig", -1, 34, 242, 16, 13, 16, 13, 0, 0);
}

// The interface page: a button, a four-frame spinning coin numbered from 1, a pointer trimmed
// out of a larger picture, a panel, the loading screen's corner shade, the scroll bar's thumb,
// an outline frame, a selection frame, what windows and menu backgrounds draw with, and what the
// control icons and frames draw with (keycap pieces, pad buttons, two frame styles, the small
// logo, a white pixel, an inline image), and what the item panels draw with.
void uiAtlas(rt::Map<rt::String, rt::Bytes*>* files) {
    Canvas* c = new Canvas(128, 256);
    c->fill(0, 0, 24, 12, FACE);
    c->fill(1, 1, 22, 1, LIGHT);
    c->frame(0, 0, 24, 12, INK);
    rt::String text = u"\nui.png\nsize: 128,256\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n";
    text += region(u"button", -1, 0, 0, 24, 12, 24, 12, 0, 0);
    const rt::Int coinWidths[4] = {8, 6, 2, 6};
    for (rt::Int k = 0; k < 4; k++) {
        rt::Int x = 26 + 9 * k;
        c->ellipse(x + (8 - coinWidths[k]) / 2, 0, coinWidths[k], 8, GOLD);
        text += region(u"coin", k + 1, x, 0, 8, 8, 8, 8, 0, 0);
    }
    // The pointer's 7 x 7 triangle sits one pixel in from the left and the bottom of its 9 x 9
    // picture.
    for (rt::Int j = 0; j < 7; j++) c->fill(0, 14 + j, j + 1, 1, j == 6 ? INK : WHITE);
    text += region(u"pointer", -1, 0, 14, 7, 7, 9, 9, 1, 1);
    c->fill(10, 14, 12, 12, SHADE);
    c->frame(10, 14, 12, 12, LIGHT);
    text += region(u"panel", -1, 10, 14, 12, 12, 12, 12, 0, 0);
    // The loading screen's corner shade: black, opaque at the top-left, fading out towards the
    // bottom-right; four of them, flipped, darken the corners of a screen. Its edge pixels are
    // repeated one pixel around it, so that a smoothed, stretched draw does not fade at the rim.
    for (rt::Int y = -1; y <= 12; y++)
        for (rt::Int x = -1; x <= 12; x++) {
            rt::Int a = 224 - 16 * (std::clamp<rt::Int>(x, 0, 11) + std::clamp<rt::Int>(y, 0, 11));
            if (a > 0) c->set(40 + x, 14 + y, static_cast<rt::Int>(static_cast<rt::UInt>(a) << 24));
        }
    text += region(u"gradientCorner", -1, 40, 14, 12, 12, 12, 12, 0, 0);
    // The scroll bar's thumb: a light 6 x 10 bar with a dark outline; the outline frame
    // "boxLine" (9 x 9, 4-pixel borders): a white ring two pixels thick, clear inside.
    c->fill(23, 15, 6, 10, LIGHT);
    c->frame(23, 15, 6, 10, INK);
    text += region(u"sliderButtonOff", -1, 23, 15, 6, 10, 6, 10, 0, 0);
    c->frame(30, 15, 9, 9, WHITE);
    c->frame(31, 16, 7, 7, WHITE);
    text += region(u"boxLine", -1, 30, 15, 9, 9, 9, 9, 0, 0);
    controlPieces(c, text);
    barAndIconPieces(c, text);
    windowPieces(c, text);
    // The selection frame "boxSelect" (17 x 17, 8-pixel borders): a gold ring two pixels thick,
    // clear inside, beside the window pieces.
    c->frame(40, 64, 17, 17, GOLD);
    c->frame(41, 65, 15, 15, GOLD);
    text += region(u"boxSelect", -1, 40, 64, 17, 17, 17, 17, 0, 0);
    menuRowPieces(c, text);
    itemPanelPieces(c, text);
    files->set(u"atlas/ui.png", c->toPNG());
    files->set(u"atlas/ui.atlas", rt::Bytes::ofText(text + u"\n"));
    // The pattern the leaderboard repeats over the empty part of its list: a white diagonal
    // hatching on clear (8 x 8).
    Canvas* trame = new Canvas(8, 8);
    for (rt::Int k = 0; k < 8; k++) trame->set(k, 7 - k, WHITE);
    files->set(u"textures/trame.png", trame->toPNG());
}

void name(ByteWriter* w, const rt::String& s) {
    rt::Bytes* b = rt::Bytes::ofText(s);
    w->u8(b->length());
    w->raw(b);
}

void binaryRegion(ByteWriter* w, const rt::String& n, rt::Int index, rt::Int x, rt::Int y, rt::Int width, rt::Int height,
                  rt::Int dx, rt::Int dy, rt::Int origW, rt::Int origH) {
    name(w, n);
    for (rt::Int v : {index, x, y, width, height, dx, dy, origW, origH}) w->u16(v);
}

// The icon page in the binary layout: a heart, a gem, and a dot in two frames of which the
// first is trimmed.
void iconAtlas(rt::Map<rt::String, rt::Bytes*>* files) {
    Canvas* c = new Canvas(32, 8);
    c->ellipse(0, 0, 4, 4, RED);
    c->ellipse(4, 0, 4, 4, RED);
    for (rt::Int j = 2; j < 8; j++) c->fill(j - 2, j, 8 - 2 * (j - 2), 1, RED);
    for (rt::Int j = 0; j < 8; j++) {
        rt::Int half = j < 4 ? j + 1 : 8 - j;
        c->fill(12 - half, j, 2 * half, 1, CYAN);
    }
    c->ellipse(16, 0, 4, 4, WHITE);
    c->ellipse(24, 0, 8, 8, WHITE);
    ByteWriter* w = new ByteWriter();
    w->text(u"BATL");
    name(w, u"icons.png");
    binaryRegion(w, u"heart", 0, 0, 0, 8, 8, 0, 0, 8, 8);
    binaryRegion(w, u"gem", 0, 8, 0, 8, 8, 0, 0, 8, 8);
    binaryRegion(w, u"dot", 0, 16, 0, 4, 4, 2, 2, 8, 8);
    binaryRegion(w, u"dot", 1, 24, 0, 8, 8, 0, 0, 8, 8);
    w->u8(0);  // end of the page
    w->u8(0);  // end of the file
    files->set(u"atlas/icons.png", c->toPNG());
    files->set(u"atlas/icons.atlas", w->bytes());
}

}  // namespace

void SampleAtlas::make(rt::Map<rt::String, rt::Bytes*>* files) {
    uiAtlas(files);
    iconAtlas(files);
}

}  // namespace gfxgen
