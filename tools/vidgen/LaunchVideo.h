#pragma once
// The sample pack's launch video: the game's logo (the title screen's, in the pixel font) rising
// into the middle of a dark stage and a gold line sweeping under it, 1.5 seconds at 12 pictures a
// second, 320 x 180. Written under every name the launch-video player chooses from.
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace gfxgen {
class Canvas;
class PixelFont;
}

namespace vidgen {

class LaunchVideo {
public:
    static constexpr rt::Int WIDTH = 320;
    static constexpr rt::Int HEIGHT = 180;
    static constexpr rt::Int FPS = 12;
    static constexpr rt::Int FRAMES = 18;

    // The pictures, in order.
    static rt::Array<gfxgen::Canvas*>* pictures(const gfxgen::PixelFont* font);
    // File name -> bytes: the one video under each encoding's name.
    static rt::Map<rt::String, rt::Bytes*>* files(const gfxgen::PixelFont* font);
    // The encodings the player picks from by the screen's shape.
    static rt::Array<rt::String>* names();
};

}  // namespace vidgen
