#include "LangServices.h"

#include <cstdio>

#include "Assets.h"
#include "FontConf.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Font.h"
#include "gcore/res/BitmapFont.h"
#include "rt/Error.h"
#include "tool/ErrorHandler.h"

namespace {
void printLine(const char* severity, const rt::String& message, const rt::String& className, const rt::String& method) {
    std::fprintf(stderr, "[%s] [%s.%s] %s\n", severity, className.utf8(), method.utf8(), message.utf8());
}
}  // namespace

bool LangServices::hasFontSet(const rt::String& charset) { return Assets::hasFontCategory(charset); }

bool LangServices::charsetFontHasChar(const rt::String& charset, rt::Int code) {
    gcore::res::BitmapFont* file = Assets::getFont(charset, u"classic")->font12;
    return file && file->toFont()->hasChar(code);
}

bool LangServices::currentFontHasChar(rt::Int code) { return Assets::font12 && Assets::font12->hasChar(code); }

void LangServices::initFont(const rt::String& charset, const rt::String& family) { Assets::initFont(charset, family); }

rt::String LangServices::fontOption() {
    if (!Main::ME || !Main::ME->options) return rt::String();
    return Main::ME->options->font;
}

void LangServices::logInformation(const rt::String& message, const rt::String& className, const rt::String& method) {
    printLine("INFO", message, className, method);
}

void LangServices::logError(const rt::String& message, const rt::String& className, const rt::String& method) {
    printLine("ERROR", message, className, method);
}

void LangServices::reportError(const rt::String& message) {
    printLine("ERROR", message, u"ErrorHandler", u"reportError");
    tool::ErrorHandler::reportError(rt::Error(message));
}
