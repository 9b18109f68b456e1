#pragma once
// A fresh language state for a test: the tables as built, catalogues served from memory, and
// neighbours that answer with small made-up fonts and write down what they are asked to do.
#include <initializer_list>
#include <string>
#include <utility>

#include "LangServices.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace fixture {

class FakeLangServices : public LangServices {
public:
    // A charset's font draws exactly the characters of its string; a charset without one has
    // no font set, and asking for its font fails as the asset code's lookup does.
    bool hasFontSet(const rt::String& charset) override;
    bool charsetFontHasChar(const rt::String& charset, rt::Int code) override;
    bool currentFontHasChar(rt::Int code) override;
    void initFont(const rt::String& charset, const rt::String& family) override;
    rt::String fontOption() override { return font; }
    void logInformation(const rt::String& message, const rt::String& className, const rt::String& method) override;
    void logError(const rt::String& message, const rt::String& className, const rt::String& method) override;
    void reportError(const rt::String& message) override;

    rt::Map<rt::String, rt::String>* fonts = new rt::Map<rt::String, rt::String>();
    rt::String currentFont = u"";                         // characters of the game-wide 12-pixel font
    rt::String font;                                      // the player's font option; null: no root process
    rt::Array<rt::String>* journal = new rt::Array<rt::String>();  // "initFont ...", "info ...", "error ...", "report ..."
};

// Resets the language state and serves `files` (resource path -> bytes) as the resources.
FakeLangServices* freshLang(rt::Map<rt::String, rt::Bytes*>* files = nullptr);
// Text for comparisons whose failures should read as text: "null" for a null string.
std::string text(const rt::String& s);
// A catalogue file with these entries (source text -> translation).
rt::Bytes* catalogue(std::initializer_list<std::pair<rt::String, rt::String>> entries);
// The sample catalogues the build packed from content/lang, at their resource paths.
rt::Map<rt::String, rt::Bytes*>* builtCatalogues();

}  // namespace fixture
