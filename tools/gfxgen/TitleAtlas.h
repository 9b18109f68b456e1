#pragma once
// The title screen's atlas ("atlas/titleScreen.atlas" and its page), drawn in code: the pictures
// of the classic landscape (sky and sea, the land in front, foliage, the boat, grass tufts) and of
// the licensed pack's night scene (sky, clouds, mountain, castle, rows of pine trees, rock,
// window light, hovering bats, grass tufts), on one page. The backgrounds are 800 x 480, the
// scenes' logical size. Same bytes on every run.
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {

class Canvas;
class PixelFont;

class TitleAtlas {
public:
    // Resource path -> file bytes, added to files.
    // The logo writes the game's name in the font.
    static void make(rt::Map<rt::String, rt::Bytes*>* files, const PixelFont* font);
    // The game's logo in the rectangle (x, y, w, h): its name in the pixel font, gold on a dark
    // plate inside a gold double frame, a red bar underneath.
    static void drawLogo(Canvas* c, const PixelFont* font, rt::Int x, rt::Int y, rt::Int w, rt::Int h);

    static constexpr const char16_t* GAME_NAME = u"VEVODO";
    static constexpr rt::Int LOGO_TEXT_SCALE = 7;
    static constexpr rt::Int LOGO_GOLD = static_cast<rt::Int>(0xFFE8B830u);

    static constexpr rt::Int SCENE_WIDTH = 800;
    static constexpr rt::Int SCENE_HEIGHT = 480;
};

}  // namespace gfxgen
