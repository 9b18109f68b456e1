#include "src/LangFixture.h"

#include "Lang.h"
#include "libs/data/MoWriter.h"
#include "rt/Error.h"
#include "rt/File.h"

namespace fixture {

bool FakeLangServices::hasFontSet(const rt::String& charset) { return fonts->exists(charset); }

bool FakeLangServices::charsetFontHasChar(const rt::String& charset, rt::Int code) {
    if (!fonts->exists(charset)) throw rt::Error(rt::String(u"Unknown font category: ") + charset);
    return fonts->get(charset).indexOf(rt::String::fromCharCode(code)) >= 0;
}

bool FakeLangServices::currentFontHasChar(rt::Int code) { return currentFont.indexOf(rt::String::fromCharCode(code)) >= 0; }

void FakeLangServices::initFont(const rt::String& charset, const rt::String& family) {
    journal->push(rt::String(u"initFont ") + charset + u" " + family);
}

void FakeLangServices::logInformation(const rt::String& message, const rt::String& className, const rt::String& method) {
    journal->push(rt::String(u"info ") + className + u"." + method + u" " + message);
}

void FakeLangServices::logError(const rt::String& message, const rt::String& className, const rt::String& method) {
    journal->push(rt::String(u"error ") + className + u"." + method + u" " + message);
}

void FakeLangServices::reportError(const rt::String& message) { journal->push(rt::String(u"report ") + message); }

FakeLangServices* freshLang(rt::Map<rt::String, rt::Bytes*>* files) {
    Lang::initStatics();
    auto* fake = new FakeLangServices();
    Lang::services = fake;
    if (!files) files = new rt::Map<rt::String, rt::Bytes*>();
    Lang::fileReader = [files](rt::String path) -> const rt::Bytes* { return files->get(path); };
    return fake;
}

std::string text(const rt::String& s) { return s.isNull() ? "null" : "\"" + s.toStdString() + "\""; }

rt::Bytes* catalogue(std::initializer_list<std::pair<rt::String, rt::String>> entries) {
    auto* m = new rt::Map<rt::String, rt::String>();
    for (const auto& e : entries) m->set(e.first, e.second);
    return libs::data::MoWriter::write(m);
}

rt::Map<rt::String, rt::Bytes*>* builtCatalogues() {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    for (const char16_t* id : {u"en", u"fr"}) {
        rt::String name = rt::String(u"main.") + rt::String::fromUnits(id) + u".mo";
        files->set(rt::String(u"lang/") + name, rt::File::getBytes(rt::String(u"" VV_CONTENT_DIR "/lang/") + name));
    }
    return files;
}

}  // namespace fixture
