#pragma once
// The fonts of one charset in one font family: which bitmap-font files draw the text sizes, the
// medieval title style and button labels, with the character set that resolves missing glyphs
// and line breaks. A field the family does not provide stays null.
#include "rt/Object.h"

namespace gcore {
class Charset;
}
namespace gcore::res {
class BitmapFont;
}

class FontConf : public rt::Object {
public:
    gcore::res::BitmapFont* buttonFont = nullptr;  // small font of button labels
    gcore::Charset* charset = nullptr;
    gcore::res::BitmapFont* font12 = nullptr;  // normal text, small
    gcore::res::BitmapFont* font18 = nullptr;  // normal text, medium
    gcore::res::BitmapFont* font27 = nullptr;  // normal text, large
    gcore::res::BitmapFont* font8 = nullptr;   // smallest text
    bool legacyFontCompatible = false;         // the charset can use the legacy look
    // The decorative title fonts of the medieval text style.
    gcore::res::BitmapFont* medievalFont12 = nullptr;
    gcore::res::BitmapFont* medievalFont18 = nullptr;
    gcore::res::BitmapFont* medievalFont27 = nullptr;
    gcore::res::BitmapFont* medievalFont48 = nullptr;
    gcore::res::BitmapFont* medievalFont8 = nullptr;
    bool useLegacyFont = false;  // the legacy look is selected
};
