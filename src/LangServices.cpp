#include "LangServices.h"

#include <cstdio>

#include "Main.h"
#include "Options.h"

namespace {
void printLine(const char* severity, const rt::String& message, const rt::String& className, const rt::String& method) {
    std::fprintf(stderr, "[%s] [%s.%s] %s\n", severity, className.utf8(), method.utf8(), message.utf8());
}
}  // namespace

bool LangServices::hasFontSet(const rt::String&) { return false; }

bool LangServices::charsetFontHasChar(const rt::String&, rt::Int) { return false; }

bool LangServices::currentFontHasChar(rt::Int) { return false; }

void LangServices::initFont(const rt::String&, const rt::String&) {}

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

void LangServices::reportError(const rt::String& message) { printLine("ERROR", message, u"ErrorHandler", u"reportError"); }
