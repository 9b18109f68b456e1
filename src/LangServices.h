#pragma once
// What the language code needs of its neighbours: the game's fonts (the asset code), the
// player's font option (the root process's options), the log and the error reporter. The base
// class is the program's own answer: fonts are the asset code's (Assets), the font option is
// read from the root process's options; log lines go to the standard error stream while the
// log is not wired here, and errors go there too before they reach the error reporter. A
// subsystem that arrives overrides its part; tests install fakes.
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class LangServices : public rt::Object {
public:
    // -- fonts --
    // Whether the asset code has a font set for the charset (its font lookup accepts it).
    virtual bool hasFontSet(const rt::String& charset);
    // Whether the 12-pixel font of the charset's "classic" set has a glyph for the UTF-16 code
    // unit; asked only for charsets that have a font set.
    virtual bool charsetFontHasChar(const rt::String& charset, rt::Int code);
    // Whether the game-wide 12-pixel font has a glyph for the code unit.
    virtual bool currentFontHasChar(rt::Int code);
    // Makes the fonts of the charset and family the game-wide fonts; called only while a
    // renderer exists.
    virtual void initFont(const rt::String& charset, const rt::String& family);

    // -- the root process --
    // The player's font option; null while there is no root process or it has no options yet.
    virtual rt::String fontOption();

    // -- reports --
    virtual void logInformation(const rt::String& message, const rt::String& className, const rt::String& method);
    virtual void logError(const rt::String& message, const rt::String& className, const rt::String& method);
    // A non-fatal error for the error-reporting service.
    virtual void reportError(const rt::String& message);
};
