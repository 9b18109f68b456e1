#pragma once
// The game's single point of access to shared graphical resources: static fields and functions
// only, no instances. This part holds the fonts: the font set of a charset and family, the
// game-wide fonts of the current language, and the factories of the screens' texts.
#include "rt/Array.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "ui/Text.h"

class FontConf;
namespace g2d {
class Font;
class Object;
class Text;
}  // namespace g2d
namespace gcore {
class JapaneseCharset;
class KoreanCharset;
class TraditionalChineseCharset;
}  // namespace gcore

class Assets {
public:
    // -- start-up --
    // Puts every static back to its initial value (the program initialisation; tests).
    static void initStatics();

    // -- fonts --
    // A configuration with no font, no charset and both flags false.
    static FontConf* defaultFontConf();
    // The fonts of a charset ("latin", "cyrillic", "greek", "thai", "japanese", "korean",
    // "tchinese", "langs", "numbers") in a family; a family the charset does not list becomes
    // "classic". Any other charset fails with "Unknown font category: " + category.
    static FontConf* getFont(const rt::String& category, const rt::String& family);
    // Whether getFont accepts the charset.
    static bool hasFontCategory(const rt::String& category);
    // Sets the fonts the family has for the charset; fields it has none for are left alone.
    static void setFontConfFonts(FontConf* conf, const rt::String& category, const rt::String& family);
    // Makes the fonts of the charset and family the game-wide fonts (on a language or font
    // change). The set must have the 12, 18 and 27 pixel fonts and a button font: every
    // language's charset has them.
    static void initFont(const rt::String& category, const rt::String& family);

    // -- texts --
    // A rich text of the current language under parent, in its font for the device's pixel
    // scale (big: the large size). No text: the empty string through the catalogue.
    static ui::Text* makeText(const rt::String& text, rt::Int color = 0xFFFFFF, bool big = false,
                               g2d::Object* parent = nullptr);
    // A title in the medieval style, in customFont's set when given, else the language's.
    static g2d::Text* makeMedievalText(const rt::String& text, bool big = false, g2d::Object* parent = nullptr,
                                       FontConf* customFont = nullptr);

    // -- fonts in use --
    static g2d::Font* font12;
    static g2d::Font* font18;
    static g2d::Font* font27;
    static g2d::Font* fontOnlyNum16;
    static g2d::Font* buttonFont;
    static FontConf* fontConf;  // of the current language; null until the first initFont

    // -- charsets --
    // The charsets a text accepts when one is given to it explicitly.
    static rt::Array<rt::String>* AVAILABLE_FONTS;
    // A text made only of these characters (the languages' own names) is drawn with "langs".
    static const rt::String FONT_LANGS_CHARS;
    static gcore::TraditionalChineseCharset* tchineseCharset;
    static gcore::JapaneseCharset* japaneseCharset;
    static gcore::KoreanCharset* koreanCharset;

private:
    // Builds the tables on first use, so no collected memory is touched before the collector runs.
    static void ensureStatics();
};
