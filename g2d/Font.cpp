#include "g2d/Font.h"

#include "g2d/FontChar.h"
#include "g2d/Tile.h"
#include "gcore/Charset.h"

namespace g2d {

Font::Font(const rt::String& name, rt::Int size) : name(name), size(size), initSize(size) {
    nullChar = new FontChar(new Tile(nullptr, 0, 0, 0, 0), 0);
    defaultChar = nullChar;
    charset = gcore::Charset::getDefault();
    if (!name.isNull()) {
        // Only a dot in the last path segment starts an extension.
        rt::Int dot = name.lastIndexOf(u".");
        rt::Int slash = name.lastIndexOf(u"/");
        tilePath = (dot > slash ? name.substring(0, dot) : name) + u".png";
    }
}

bool Font::hasChar(rt::Int code) { return glyphs->exists(code); }

FontChar* Font::glyphFor(rt::Int code) {
    if (FontChar* c = glyphs->get(code)) return c;
    if (FontChar* c = charset->resolveChar(code, glyphs)) return c;
    return code == 13 || code == 10 ? nullChar : defaultChar;
}

}  // namespace g2d
