#pragma once
// The sample pack's launch video: the game's logo (the title screen's, in the pixel font) rising
// into the middle of a dark stage and a gold line sweeping under it, 1.5 seconds at 12 pictures a
// second, 180 pixels high. Each screen shape the launch-video player chooses from gets its own
// width (4:3 is 240 wide, 16:9 is 320), so the player's fill cuts little of it.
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
    static constexpr rt::Int HEIGHT = 180;
    static constexpr rt::Int FPS = 12;
    static constexpr rt::Int FRAMES = 18;

    // The pictures of a video `width` pixels wide, in order.
    static rt::Array<gfxgen::Canvas*>* pictures(const gfxgen::PixelFont* font, rt::Int width);
    // File name -> bytes: each encoding's video under its name.
    static rt::Map<rt::String, rt::Bytes*>* files(const gfxgen::PixelFont* font);
    // The width of an encoding's pictures: its shape's ratio at 180 pixels high, made even.
    static rt::Int widthOf(const rt::String& encoding);
    // The encodings the player picks from by the screen's shape, and their file names.
    static rt::Array<rt::String>* encodings();
    static rt::String nameOf(const rt::String& encoding);
};

}  // namespace vidgen
