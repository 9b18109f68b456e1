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

class TitleAtlas {
public:
    // Resource path -> file bytes, added to files.
    static void make(rt::Map<rt::String, rt::Bytes*>* files);

    static constexpr rt::Int SCENE_WIDTH = 800;
    static constexpr rt::Int SCENE_HEIGHT = 480;
};

}  // namespace gfxgen
