#pragma once
// Which font of a font set draws a text at the device's pixel scale, and at what scale: fonts
// are pixel fonts, so each pixel scale has the size that stays sharp and fills the same room.
#include "rt/Object.h"
#include "rt/Types.h"

class FontConf;
namespace gcore::res {
class BitmapFont;
}

namespace pl {

// A font file and the scale to draw it at.
class MobileFont : public rt::Object {
public:
    gcore::res::BitmapFont* font = nullptr;  // null when the set has no font of that size
    rt::Float scale = 1;
};

class FontUtils {
public:
    // big: the large size; medieval: the title style; langsText: the text is drawn with the
    // "langs" charset (language names), which never takes the legacy look. The pixel scale is
    // the root process's, 1 without one.
    static MobileFont* getMobileFontFromConfig(FontConf* conf, bool big = true, bool medieval = false,
                                               bool langsText = true);
};

}  // namespace pl
