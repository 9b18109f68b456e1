#pragma once
// The game's language: the table of languages it offers, the current language and its message
// catalogue `t` (through which every displayed text is fetched), the choice of a default from
// the device's locale, the font family in use and the charset logic that decides which font
// set can draw a text; and the shared functions that turn game values (difficulties, tiers,
// item groups, modifiers, presets, achievements, upgrade marks, durations) into display texts.
// Everything is static: there is one language state per program.
#include <optional>

#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs::data {
class GetText;
}
namespace level {
enum class GameplayMod : rt::Int;
}
namespace achievements {
enum class EAchievement : rt::Int;
}
enum class CGPreset : rt::Int;
class LangServices;

// One language the game offers.
class LangRecord : public rt::Object {
public:
    rt::String id;                              // also names the catalogue "lang/main." + id + ".mo"
    rt::String name;                            // the language's own name, for the language menu
    rt::Array<rt::String>* codes = nullptr;     // locale codes (lower case) that select it
    rt::String chars;                           // its charset
    bool isMod = false;                         // added by a modification
    rt::String mo;                              // a catalogue file on disk read instead of the resource
    rt::String src;                             // a base language whose catalogue this one is laid over
};

// The font families that have glyphs for one charset.
class FontCompatibility : public rt::Object {
public:
    rt::String chars;
    rt::Array<rt::String>* fonts = nullptr;
};

class Lang {
public:
    // -- start-up --
    // Puts every static back to its initial value (the program initialisation; tests).
    static void initStatics();
    static void init();
    // Sorts LANGS by id, in lower case, keeping the order of equal ids.
    static void sanitize();
    static void check();

    // -- choosing the language --
    // The device's preferred locale code with its region, lower case; empty when it has none.
    static rt::Array<rt::String>* listDefaults();
    // The language a locale code selects (level 0 loosest, 2 strictest), or null.
    static rt::String getId(const rt::String& code, rt::Int level = 0);
    static LangRecord* get(const rt::String& id);
    static void setDefault();
    // Makes the language of `lang` (any code getId understands; "en" when none) current,
    // loading its fonts and catalogue when the language or font changed, or when forced.
    static void set(const rt::String& lang, bool force = false);
    // A new catalogue for the language; an empty one when loading fails (reported, except for
    // "_debug").
    static libs::data::GetText* getTexts(const rt::String& id);
    static rt::String getCurrentCharset();

    // -- fonts and charsets --
    static rt::String getFontName(const rt::String& font);
    static rt::Array<rt::String>* getCompatibleFonts(const rt::String& chars);
    static bool isFontCompatible(const rt::String& chars, const rt::String& font);
    // The charset of one UTF-16 code unit, or null.
    static rt::String detectCharset(rt::Int code);
    static rt::String detectStringCharset(const rt::String& s);
    // The charset to draw a text that may come from outside the catalogues (player names).
    static rt::String detectUnknownStringCharset(const rt::String& s);
    // The charset whose font draws most of s; charsets without a font set are passed over.
    static rt::String getBestCharset(const rt::String& s);
    // Every surrogate pair (or lone surrogate and the unit after it) becomes U+FFFD.
    static rt::String cleanUtf16String(const rt::String& s);

    // -- localised names --
    static rt::String getDifficultyName(rt::Int index);
    static rt::String getTierName(const rt::String& kind);
    static rt::String roman(rt::Int n);
    static rt::String getRawItemUpgradeSuffix(rt::Int level, bool legendary);
    static rt::String getItemUpgradeSuffix(rt::Int level, bool legendary);
    // `header`: the wording of list headings and group wrappers.
    static rt::String getGroupName(rt::Int group, bool header = false);
    static rt::String getGPModeDesc(std::optional<level::GameplayMod> mod);
    static rt::String getCustomPresetName(std::optional<CGPreset> preset);
    static rt::String getAchievementName(std::optional<achievements::EAchievement> a);
    static rt::String getAchievementDesc(std::optional<achievements::EAchievement> a);

    // -- time --
    // A duration in the catalogue's wording: seconds, minutes or hours, with milliseconds when
    // asked; `altWording` is the second wording (timed pick-ups, end of a scoring run).
    static rt::String ftime(rt::Float seconds, bool altWording = false, bool withMs = false);
    // "mm:ss" within the hour, not translated.
    static rt::String dTime(rt::Float seconds);

    // -- where the catalogues and the neighbours' services come from --
    // Catalogues come from the packed resources (gcore.Res). When this is set they are read
    // through it instead: it answers the bytes at a resource path ("/"-separated, from the
    // resource root), or null when there is no such file (tests, tools).
    static rt::Fn<const rt::Bytes*(rt::String)> fileReader;
    // Fonts, font option, log and error reports (see LangServices); never null after
    // initStatics.
    static LangServices* services;

    // -- state --
    static rt::String LANG;                                   // "??" until the first set
    static rt::String FONT_USED;                              // "classic"
    static rt::Array<FontCompatibility*>* FONTS_COMPATIBILITY;
    static rt::Array<rt::String>* CUSTOM_FONTS;               // families the font option never offers
    static rt::Array<LangRecord*>* LANGS;
    static rt::Array<rt::String>* CHARS;                      // the charsets getBestCharset tries, in order
    static libs::data::GetText* t;                            // null until the first set
    static bool checkDone;
    static const rt::String NBSP;                             // U+00A0

private:
    // Builds the tables on first use, so no collected memory is touched before the collector runs.
    static void ensureStatics();
    static void loadInto(libs::data::GetText* c, const rt::String& id);
};
