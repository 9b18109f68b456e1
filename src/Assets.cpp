#include "Assets.h"

#include "FontConf.h"
#include "Lang.h"
#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Text.h"
#include "gcore/Charset.h"
#include "gcore/JapaneseCharset.h"
#include "gcore/KoreanCharset.h"
#include "gcore/Res.h"
#include "gcore/TraditionalChineseCharset.h"
#include "gcore/res/BitmapFont.h"
#include "gcore/res/Loader.h"
#include "libs/data/GetText.h"
#include "pl/FontUtils.h"
#include "rt/Error.h"
#include "ui/Text.h"

namespace {

// One row of the font table: the families and charsets it serves and the file of each field,
// null where the family has none. "e/" + name stands for "fonts/exported/" + name + ".fnt", a
// plain name for "fonts/" + name + ".fnt".
struct FontRow {
    std::initializer_list<const char16_t*> families;
    std::initializer_list<const char16_t*> categories;
    const char16_t* font8;
    const char16_t* font12;
    const char16_t* font18;
    const char16_t* font27;
    const char16_t* medievalFont8;
    const char16_t* medievalFont12;
    const char16_t* medievalFont18;
    const char16_t* medievalFont27;
    const char16_t* medievalFont48;
    const char16_t* buttonFont;
};

constexpr const char16_t* NONE = nullptr;
constexpr const char16_t* FRANKLIN = u"franklin_gothic_medium_regular_7_pixel";

const FontRow FONT_ROWS[] = {
    {{u"classic"}, {u"latin"}, u"nova_flat_book_8", u"e/latin_12", u"e/latin_18", u"e/latin_27",
     u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_27",
     u"e/latin_medieval_48", u"victor_pixel_8"},
    {{u"legacy"}, {u"latin"}, u"nova_flat_book_8", u"nova_flat_book_12", u"e/latin_18", u"e/latin_27",
     u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_27",
     u"e/latin_medieval_48", u"victor_pixel_8"},
    {{u"classic", u"legacy"}, {u"cyrillic", u"greek"}, u"e/cyrillic_12", u"e/cyrillic_12", u"e/cyrillic_18",
     u"e/cyrillic_27", NONE, NONE, NONE, NONE, NONE, FRANKLIN},
    {{u"classic", u"legacy"}, {u"japanese"}, u"e/japanese_12", u"e/japanese_12", u"e/japanese_18",
     u"e/japanese_26", NONE, NONE, NONE, NONE, NONE, u"victor_pixel_8"},
    {{u"classic", u"legacy"}, {u"korean"}, u"e/korean_12", u"e/korean_12", u"e/korean_18", u"e/korean_27", NONE,
     NONE, NONE, NONE, NONE, u"noto_sans_cjk_kr_regular_pixel"},
    {{u"classic", u"legacy"}, {u"tchinese"}, u"e/tchinese_12", u"e/tchinese_12", u"e/tchinese_18",
     u"e/tchinese_26", NONE, NONE, NONE, NONE, NONE, u"ar_pl_pixel"},
    {{u"classic", u"legacy"}, {u"thai"}, u"e/thai_12", u"e/thai_12", u"e/thai_18", u"e/thai_27", NONE, NONE, NONE,
     NONE, NONE, u"victor_pixel_8"},
    {{u"classic", u"legacy"}, {u"langs"}, u"e/langs_12", u"e/langs_12", u"e/langs_18", u"e/langs_27", NONE, NONE,
     NONE, NONE, NONE, NONE},
    {{u"arial"}, {u"latin"}, u"e/latin_arial_12", u"e/latin_arial_12", u"e/latin_arial_18", u"e/latin_arial_27",
     NONE, NONE, NONE, NONE, NONE, u"victor_pixel_8"},
    {{u"arial"}, {u"cyrillic", u"greek"}, u"e/cyrillic_arial_12", u"e/cyrillic_arial_12", u"e/cyrillic_arial_18",
     u"e/cyrillic_arial_27", NONE, NONE, NONE, NONE, NONE, FRANKLIN},
    {{u"adys"}, {u"latin"}, NONE, u"e/latin_adys_12", u"e/latin_adys_18", u"e/latin_adys_27", NONE, NONE, NONE,
     NONE, NONE, u"victor_pixel_8"},
    {{u"adys"}, {u"cyrillic", u"greek"}, NONE, u"e/cyrillic_adys_12", u"e/cyrillic_adys_18",
     u"e/cyrillic_adys_27", NONE, NONE, NONE, NONE, NONE, FRANKLIN},
    {{u"avril"}, {u"latin"}, NONE, u"e/avril_18", u"e/avril_27", u"e/avril_48", NONE, NONE, u"e/avril_18",
     u"e/avril_27", u"e/avril_48", FRANKLIN},
    {{u"nightcall"}, {u"numbers"}, NONE, u"e/nightcall_20", u"e/nightcall_30", u"e/nightcall_45", NONE, NONE,
     NONE, NONE, NONE, NONE},
    {{u"ctt"}, {u"numbers"}, NONE, u"e/ctt_25", u"e/ctt_38", u"e/ctt_48", NONE, NONE, NONE, NONE, NONE, NONE},
};

bool listed(std::initializer_list<const char16_t*> names, const rt::String& name) {
    for (const char16_t* n : names)
        if (name == rt::String::fromUnits(n)) return true;
    return false;
}

// The bitmap-font resource of a table cell: one object per path for the whole run.
gcore::res::BitmapFont* fontFile(const char16_t* cell) {
    rt::String name = rt::String::fromUnits(cell);
    rt::String path = name.startsWith(u"e/") ? u"fonts/exported/" + name.substring(2) + u".fnt"
                                              : u"fonts/" + name + u".fnt";
    return gcore::Res::get_loader()->loadCache<gcore::res::BitmapFont>(path);
}

void assign(gcore::res::BitmapFont*& field, const char16_t* cell) {
    if (cell) field = fontFile(cell);
}

// The drawable font of a required field of the configuration.
g2d::Font* required(gcore::res::BitmapFont* file, const char16_t* field, const rt::String& category,
                    const rt::String& family) {
    if (!file)
        throw rt::Error(u"No " + rt::String::fromUnits(field) + u" in the fonts of " + category + u" in " + family);
    return file->toFont();
}

const rt::String UNKNOWN = u"Unknown font category: ";

}  // namespace

g2d::Font* Assets::font12 = nullptr;
g2d::Font* Assets::font18 = nullptr;
g2d::Font* Assets::font27 = nullptr;
g2d::Font* Assets::fontOnlyNum16 = nullptr;
g2d::Font* Assets::buttonFont = nullptr;
FontConf* Assets::fontConf = nullptr;
rt::Array<rt::String>* Assets::AVAILABLE_FONTS = nullptr;
const rt::String Assets::FONT_LANGS_CHARS = u"nsraeucovmскиทยългаνικньñüiçtpâêEgFDIРTБΕSУїRăčšPlhkйλурη日ά한국体中本어简文語繁體ไ";
gcore::TraditionalChineseCharset* Assets::tchineseCharset = nullptr;
gcore::JapaneseCharset* Assets::japaneseCharset = nullptr;
gcore::KoreanCharset* Assets::koreanCharset = nullptr;

void Assets::initStatics() {
    font12 = font18 = font27 = fontOnlyNum16 = buttonFont = nullptr;
    fontConf = nullptr;
    AVAILABLE_FONTS = nullptr;
    tchineseCharset = nullptr;
    japaneseCharset = nullptr;
    koreanCharset = nullptr;
    ensureStatics();
}

void Assets::ensureStatics() {
    if (AVAILABLE_FONTS) return;
    AVAILABLE_FONTS = new rt::Array<rt::String>(
        {u"latin", u"schinese", u"tchinese", u"greek", u"cyrillic", u"korean", u"japanese", u"thai"});
    // The East-Asian sets carry their scripts' line-breaking rules; they never change, so the
    // program shares one of each.
    tchineseCharset = gcore::TraditionalChineseCharset::instance();
    japaneseCharset = gcore::JapaneseCharset::instance();
    koreanCharset = gcore::KoreanCharset::instance();
}

// -- fonts --

FontConf* Assets::defaultFontConf() { return new FontConf(); }

bool Assets::hasFontCategory(const rt::String& category) {
    return listed({u"cyrillic", u"greek", u"latin", u"thai", u"japanese", u"korean", u"tchinese", u"langs",
                   u"numbers"},
                  category);
}

FontConf* Assets::getFont(const rt::String& category, const rt::String& family) {
    ensureStatics();
    rt::String fam = Lang::getCompatibleFonts(category)->contains(family) ? family : rt::String(u"classic");
    FontConf* conf = defaultFontConf();
    if (listed({u"cyrillic", u"greek", u"latin", u"thai"}, category)) {
        conf->legacyFontCompatible = true;
        conf->useLegacyFont = fam == rt::String(u"legacy");
        conf->charset = gcore::Charset::getDefault();
    } else if (listed({u"japanese", u"korean", u"tchinese"}, category)) {
        conf->legacyFontCompatible = true;
        conf->useLegacyFont = fam == rt::String(u"legacy");
        if (category == rt::String(u"japanese"))
            conf->charset = japaneseCharset;
        else if (category == rt::String(u"korean"))
            conf->charset = koreanCharset;
        else
            conf->charset = tchineseCharset;
    } else if (listed({u"langs", u"numbers"}, category)) {
        conf->charset = gcore::Charset::getDefault();
    } else {
        throw rt::Error(UNKNOWN + (category.isNull() ? rt::String(u"null") : category));
    }
    setFontConfFonts(conf, category, fam);
    return conf;
}

void Assets::setFontConfFonts(FontConf* conf, const rt::String& category, const rt::String& family) {
    for (const FontRow& row : FONT_ROWS) {
        if (!listed(row.families, family) || !listed(row.categories, category)) continue;
        assign(conf->font8, row.font8);
        assign(conf->font12, row.font12);
        assign(conf->font18, row.font18);
        assign(conf->font27, row.font27);
        assign(conf->medievalFont8, row.medievalFont8);
        assign(conf->medievalFont12, row.medievalFont12);
        assign(conf->medievalFont18, row.medievalFont18);
        assign(conf->medievalFont27, row.medievalFont27);
        assign(conf->medievalFont48, row.medievalFont48);
        assign(conf->buttonFont, row.buttonFont);
        return;
    }
}

void Assets::initFont(const rt::String& category, const rt::String& family) {
    FontConf* conf = getFont(category, family);
    fontConf = conf;
    struct Slot {
        gcore::res::BitmapFont* file;
        const char16_t* name;
        g2d::Font** field;
    };
    for (Slot s : {Slot{conf->font12, u"font12", &font12}, Slot{conf->font18, u"font18", &font18},
                   Slot{conf->font27, u"font27", &font27}}) {
        g2d::Font* f = required(s.file, s.name, category, family);
        *s.field = f;
        // Characters the font lacks are drawn as the replacement character when the font (or
        // its charset's look-alike) has one; otherwise the font keeps the default its file gave.
        if (g2d::FontChar* replacement = f->charset ? f->charset->resolveChar(0xFFFD, f->glyphs)
                                                    : f->glyphs->get(0xFFFD))
            f->defaultChar = replacement;
        f->charset = conf->charset;
    }
    fontOnlyNum16 = gcore::Res::get_loader()->loadCache<gcore::res::BitmapFont>(u"fonts/nova_flat_book_16.fnt")->toFont();
    buttonFont = required(conf->buttonFont, u"buttonFont", category, family);
}

// -- texts --

namespace {

// A text in the font the configuration draws with at the device's pixel scale. A set without a
// font of that size draws with the game-wide 12-pixel font.
g2d::Text* textIn(FontConf* conf, bool big, bool medieval, g2d::Object* parent) {
    if (!conf) throw rt::Error(u"Fonts are not initialised: call Assets.initFont first");
    pl::MobileFont* pick = pl::FontUtils::getMobileFontFromConfig(conf, big, medieval, false);
    g2d::Font* font = pick->font ? pick->font->toFont() : Assets::font12;
    rt::Float scale = pick->font ? pick->scale : 1;
    g2d::Text* t = g2d::Text::create(font, parent);
    t->set_scaleX(scale);
    t->set_scaleY(scale);
    return t;
}

}  // namespace

ui::Text* Assets::makeText(const rt::String& text, rt::Int color, bool big, g2d::Object* parent) {
    if (!fontConf) throw rt::Error(u"Fonts are not initialised: call Assets.initFont first");
    ui::Text* t = ui::Text::create(parent, big);
    if (color != t->textColor) t->set_textColor(color);
    rt::String shown = text;
    if (shown.isNull()) shown = Lang::t ? Lang::t->untranslated(rt::Dyn(rt::String(u""))) : rt::String(u"");
    t->set_text(shown);
    return t;
}

g2d::Text* Assets::makeMedievalText(const rt::String& text, bool big, g2d::Object* parent, FontConf* customFont) {
    g2d::Text* t = textIn(customFont ? customFont : fontConf, big, true, parent);
    if (!text.isNull()) t->set_text(text);
    return t;
}
