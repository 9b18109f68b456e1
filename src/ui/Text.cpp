#include "ui/Text.h"

#include "Assets.h"
#include "Cdb.h"
#include "Data.h"
#include "FontConf.h"
#include "Lang.h"
#include "Main.h"
#include "src/Options.h"  // the player's settings, not this folder's menu
#include "g2d/Bitmap.h"
#include "g2d/Font.h"
#include "g2d/Tile.h"
#include "gcore/res/BitmapFont.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pl/FontUtils.h"

namespace ui {

namespace {

// The codes of the colour table read from the "gui" sheet ("tc_" + the code in lower case).
constexpr const char16_t* COLOR_CODES[] = {u"AF", u"BA", u"BL", u"CC", u"CE", u"CL", u"CO", u"EL", u"FI",
                                           u"GO", u"HT", u"IC", u"LE", u"LO", u"MI", u"MO", u"PA", u"PE",
                                           u"RA", u"RO", u"SH", u"ST", u"TE", u"TO", u"WE"};

bool isCapital(char16_t c) { return c >= u'A' && c <= u'Z'; }

bool isImageNameChar(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'-';
}

// The entity forms of "<", ">" and "&", so the engine shows them as they are.
rt::String escape(const rt::String& s) {
    if (s.indexOf(u"<") < 0 && s.indexOf(u">") < 0 && s.indexOf(u"&") < 0) return s;
    return s.replace(u"&", u"&amp;").replace(u"<", u"&lt;").replace(u">", u"&gt;");
}

// One tag found in a text: [start, end) with the inner text and the code ("img" for images).
struct Tag {
    rt::Int start = -1;
    rt::Int end = -1;
    rt::String inner;
    rt::String code;
};

// The first tag at or after from: from the leftmost "{" that opens one, the shortest inner text
// (on one line) followed by "@" and two capitals or "img", then "}".
Tag findTag(const rt::String& s, rt::Int from) {
    rt::Int n = s.length();
    for (rt::Int i = from; i < n; i++) {
        if (s.unitAt(i) != u'{') continue;
        for (rt::Int j = i + 1; j < n && s.unitAt(j) != u'\n'; j++) {
            if (s.unitAt(j) != u'@') continue;
            if (j + 3 < n && isCapital(s.unitAt(j + 1)) && isCapital(s.unitAt(j + 2)) && s.unitAt(j + 3) == u'}')
                return {i, j + 4, s.substring(i + 1, j), s.substring(j + 1, j + 3)};
            if (j + 4 < n && s.substring(j + 1, j + 4) == u"img" && s.unitAt(j + 4) == u'}')
                return {i, j + 5, s.substring(i + 1, j), u"img"};
        }
    }
    return {};
}

bool isImageName(const rt::String& name) {
    if (name.length() == 0) return false;
    for (rt::Int i = 0; i < name.length(); i++)
        if (!isImageNameChar(name.unitAt(i))) return false;
    return true;
}

}  // namespace

Text* Text::construct(g2d::Object* parent, bool big, bool isMedieval, rt::Float scale,
                      ImageVerticalAlign imageVerticalAlign, CustomFont* customFont) {
    get_pixelScale = [] { return Main::ME ? Main::ME->pixelScale : 1.0; };
    loadImage = [this](const rt::String& name) { return imageTile(name); };
    g2d::HtmlText::construct(nullptr, parent);
    this->big = big;
    this->isMedieval = isMedieval;
    this->customScale = scale;
    this->imageVerticalAlign = imageVerticalAlign;
    this->customFont = customFont;
    maxWidthWanted = -1;
    if (!COLORS) onCdbReload();
    onResize();
    rawText = rt::String();
    g2d::HtmlText::set_text(u"");
    return this;
}

// -- text --

rt::String Text::set_text(const rt::String& t) {
    rawText = t;
    return g2d::HtmlText::set_text(t.isNull() ? rt::String(u"") : convert(t));
}

void Text::refresh() { set_text(rawText); }

rt::String Text::convert(const rt::String& t) {
    rt::String out;
    bool tagged = false;
    rt::Int pos = 0;
    for (Tag tag = findTag(t, 0); tag.start >= 0; tag = findTag(t, pos)) {
        if (!tagged) out = u"";
        tagged = true;
        out += escape(t.substring(pos, tag.start));
        if (tag.code != u"img")
            out += getColorFrom(tag.code) + escape(tag.inner) + u"</font>";
        else if (isImageName(tag.inner))
            out += u"<img src=\"" + tag.inner + u"\"/>";
        else
            out += escape(t.substring(tag.start, tag.end));
        pos = tag.end;
    }
    rt::String rest = t.substring(pos);
    out = tagged ? out + escape(rest) : escape(t);
    if (customFont && charset.isNull() && rest.length() > 0) charset = Lang::detectStringCharset(rest);
    if (out.indexOf(u"\n") >= 0) out = out.replace(u"\n", u"<br/>");
    return out;
}

rt::String Text::getColorFrom(const rt::String& code) {
    rt::Int color = COLORS && COLORS->exists(code) ? COLORS->get(code) : textColor;
    rt::String hex = u"";
    static const char16_t DIGITS[] = u"0123456789ABCDEF";
    auto v = static_cast<std::uint32_t>(color);
    do {
        hex = rt::String::fromUnits(&DIGITS[v & 15], 1) + hex;
        v >>= 4;
    } while (v != 0);
    while (hex.length() < 6) hex = u"0" + hex;
    return u"<font color=\"#" + hex + u"\">";
}

// -- font --

FontConf* Text::getFontConf() {
    if (charset.isNull()) return Assets::fontConf;
    return Assets::getFont(charset, Main::ME && Main::ME->options ? Main::ME->options->font : rt::String(u"classic"));
}

void Text::onResize() {
    FontConf* conf;
    rt::String family = Main::ME && Main::ME->options ? Main::ME->options->font : rt::String(u"classic");
    if (customFont)
        conf = Assets::getFont(charset.isNull() ? customFont->chars : charset, customFont->font);
    else if (!charset.isNull())
        conf = Assets::getFont(charset, family);
    else
        conf = Assets::fontConf;
    if (!conf) throw rt::Error(u"Fonts are not initialised: call Assets.initFont first");
    pl::MobileFont* pick = pl::FontUtils::getMobileFontFromConfig(conf, big, isMedieval, charset == u"langs");
    // A set without a font of that size draws with the game-wide small font, as the factories do.
    g2d::Font* f = pick->font ? pick->font->toFont() : Assets::font12;
    rt::Float s = pick->font ? pick->scale : 1.0;
    if (f != font) set_font(f);
    set_scaleX(s * customScale);
    set_scaleY(s * customScale);
    if (maxWidthWanted >= 0) set_maxWidth(maxWidthWanted / (s * customScale));
    refresh();
}

void Text::autoCharset(const rt::String& s) {
    charset = Lang::detectUnknownStringCharset(s.isNull() ? text : s);
    onResize();
}

void Text::setLangCharset(const rt::String& lang) {
    bool allLangs = true;
    for (rt::Int i = 0; i < text.length() && allLangs; i++)
        allLangs = Assets::FONT_LANGS_CHARS.indexOf(text.substring(i, i + 1)) >= 0;
    if (allLangs)
        charset = u"langs";
    else if (!lang.isNull() && Assets::AVAILABLE_FONTS && Assets::AVAILABLE_FONTS->contains(lang))
        charset = lang;
    else
        charset = Lang::detectUnknownStringCharset(text);
    onResize();
}

// -- images --

g2d::Tile* Text::imageTile(const rt::String& name) {
    rt::Int wanted = 2;  // index into IMAGE_SIZES
    for (rt::Int k = 0; k < 3; k++)
        if (IMAGE_SIZES[k] >= (font ? font->size : 0)) {
            wanted = k;
            break;
        }
    libs::gfx::slib::SpriteLib* lib = Assets::ui;
    for (rt::Int k = wanted; lib && k >= 0; k--) {
        rt::String group = name + rt::String::ofInt(IMAGE_SIZES[k]);
        if (!lib->hasFrames(group)) continue;
        g2d::Tile* t = lib->getTile(group);
        if (k != wanted) {
            rt::Float f = static_cast<rt::Float>(IMAGE_SIZES[wanted]) / IMAGE_SIZES[k];
            t->setSize(static_cast<rt::Int>(t->width * f), static_cast<rt::Int>(t->height * f));
        }
        return t;
    }
    // No picture: an empty tile, so the engine draws nothing in its place.
    g2d::Tile* none = g2d::Tile::fromColor(0, 1, 1, 0);
    none->setSize(0, 0);
    return none;
}

void Text::initGlyphs(const rt::String& t, bool rebuild, bool handleAlign, rt::Array<rt::Int>* lines) {
    g2d::HtmlText::initGlyphs(t, rebuild, handleAlign, lines);
    if (!rebuild || imageVerticalAlign == ImageVerticalAlign::Bottom || !font) return;
    for (g2d::Object* e : *elements) {
        auto* b = dynamic_cast<g2d::Bitmap*>(e);
        if (!b || !b->tile) continue;
        rt::Float h = b->tile->height;
        rt::Float y = b->get_y() - (font->baseLine - h);
        if (imageVerticalAlign == ImageVerticalAlign::Middle) y += font->lineHeight * 0.5 - h * 0.5;
        b->set_y(y);
    }
}

// -- colour table --

void Text::onCdbReload() {
    if (!Data::gui) return;
    auto* colors = new rt::Map<rt::String, rt::Int>();
    for (const char16_t* code : COLOR_CODES) {
        rt::String c = rt::String::fromUnits(code);
        colors->set(c, Cdb::getGUIColor(u"tc_" + c.toLowerCase()));
    }
    COLORS = colors;
    applyTierColors();
}

void Text::applyTierColors() {
    if (!COLORS) {
        if (!Data::gui) {
            COLORS = new rt::Map<rt::String, rt::Int>();
        } else {
            onCdbReload();
            return;
        }
    }
    Options* o = Main::ME ? Main::ME->options : nullptr;
    struct Tier {
        const char16_t* code;
        bool override;
        rt::Int color;
    };
    Tier tiers[] = {{u"BR", o && o->doOverrideBrutalityColor, o ? o->overrideBrutalityColor : 0},
                    {u"TA", o && o->doOverrideTacticColor, o ? o->overrideTacticColor : 0},
                    {u"SU", o && o->doOverrideSurvivalColor, o ? o->overrideSurvivalColor : 0}};
    for (const Tier& t : tiers) {
        rt::String code = rt::String::fromUnits(t.code);
        if (t.override)
            COLORS->set(code, t.color);
        else if (Data::gui)
            COLORS->set(code, Cdb::getGUIColor(u"tc_" + code.toLowerCase()));
    }
}

rt::Int Text::getTierColor(const rt::String& tier) {
    if (!COLORS) onCdbReload();
    rt::String code = tier == u"Brutality" ? rt::String(u"BR")
                      : tier == u"Survival" ? rt::String(u"SU")
                      : tier == u"Tactic"   ? rt::String(u"TA")
                                            : tier;
    return COLORS && COLORS->exists(code) ? COLORS->get(code) : 0;
}

}  // namespace ui
