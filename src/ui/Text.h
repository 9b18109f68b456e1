#pragma once
// The text widget of every screen: markup text with colour tags ("{inner@XY}", XY a code of the
// colour table) and inline images ("{name@img}", a group of the interface library at the size
// nearest the font's), drawn in the font of its language group and style at the device's pixel
// scale. It also owns the game-wide table of named text colours, the three stat-tier colours
// included (the player may override those).
#include <optional>

#include "g2d/HtmlText.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"

class FontConf;

namespace ui {

enum class ImageVerticalAlign { Bottom, Middle, Top };

// A font override: a charset and a font family name.
class CustomFont : public rt::Object {
public:
    CustomFont(const rt::String& chars, const rt::String& font) : chars(chars), font(font) {}
    rt::String chars;
    rt::String font;
};

class Text : public g2d::HtmlText {
public:
    // -- life cycle --
    Text() = default;
    static Text* create(g2d::Object* parent = nullptr, bool big = false, bool isMedieval = false, rt::Float scale = 1,
                        ImageVerticalAlign imageVerticalAlign = ImageVerticalAlign::Bottom,
                        CustomFont* customFont = nullptr) {
        return (new Text())->construct(parent, big, isMedieval, scale, imageVerticalAlign, customFont);
    }

    // -- text --
    // Keeps t as rawText and shows its conversion; null shows nothing.
    rt::String set_text(const rt::String& t) override;
    // Converts rawText again (after the colour table changed).
    void refresh();
    // The markup of t in the engine's markup language (may set charset, see below).
    rt::String convert(const rt::String& t);
    // The opening font tag of a colour code; the text's own colour for an unknown code.
    rt::String getColorFrom(const rt::String& code);

    // -- font --
    // Picks font and scale again from charset, style flags, custom scale and wrapping width,
    // then refresh. Screens call it on resize and after changing those fields.
    void onResize();
    // charset := the language group of s (the displayed text when null), then onResize.
    void autoCharset(const rt::String& s = rt::String());
    // For a language's name written in its own script.
    void setLangCharset(const rt::String& lang);
    FontConf* getFontConf();

    // -- overridden --
    // The engine's layout, then inline images moved to their vertical alignment.
    void initGlyphs(const rt::String& t, bool rebuild = true, bool handleAlign = true,
                    rt::Array<rt::Int>* lines = nullptr) override;

    // -- colour table --
    // Fills COLORS from the "gui" sheet; nothing while the sheet is not loaded.
    static void onCdbReload();
    // The three tier colours from the options (or the sheet when an override is off).
    static void applyTierColors();
    // "Brutality", "Survival", "Tactic" read BR, SU, TA; any other string is a code; 0 when absent.
    static rt::Int getTierColor(const rt::String& tier);
    // The size suffixes of inline images, smallest first.
    static constexpr rt::Int IMAGE_SIZES[3] = {12, 18, 27};

    bool big = false;
    rt::String charset;  // null: the current language's font
    rt::Float maxWidthWanted = -1;  // screen pixels; negative: no wrapping
    bool isMedieval = false;
    rt::Float customScale = 1;
    ImageVerticalAlign imageVerticalAlign = ImageVerticalAlign::Bottom;
    CustomFont* customFont = nullptr;
    rt::Fn<rt::Float()> get_pixelScale;
    rt::String rawText;  // as last given to set_text

    static inline rt::Map<rt::String, rt::Int>* COLORS = nullptr;

protected:
    Text* construct(g2d::Object* parent, bool big, bool isMedieval, rt::Float scale,
                    ImageVerticalAlign imageVerticalAlign, CustomFont* customFont);
    // The tile of an inline image's name, or an empty tile when the library has none.
    g2d::Tile* imageTile(const rt::String& name);
};

}  // namespace ui
