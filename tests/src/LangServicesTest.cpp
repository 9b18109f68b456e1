#include "LangServices.h"

#include <gtest/gtest.h>

#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "libs/data/GetText.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "src/LangFixture.h"

namespace {

// The program's own services, with the log kept off the error stream.
class QuietServices : public LangServices {
public:
    void logInformation(const rt::String& message, const rt::String&, const rt::String&) override { lines->push(message); }
    void logError(const rt::String& message, const rt::String&, const rt::String&) override { lines->push(message); }
    void reportError(const rt::String& message) override { lines->push(message); }
    rt::Array<rt::String>* lines = new rt::Array<rt::String>();
};

class LangServicesTest : public testing::Test {
protected:
    void TearDown() override {
        Main::ME = nullptr;
        Lang::initStatics();
    }
};

}  // namespace

TEST_F(LangServicesTest, TheFontOptionIsThePlayersOnceTheRootProcessHasOptions) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{u"Attack", u"Attaque"}}));
    files->set(u"lang/main.ru.mo", fixture::catalogue({{u"Attack", u"Атака"}}));
    fixture::freshLang(files);
    Lang::sanitize();
    auto* services = new QuietServices();
    Lang::services = services;

    EXPECT_TRUE(services->fontOption().isNull()) << "no root process";
    Main::ME = new Main();
    EXPECT_TRUE(services->fontOption().isNull()) << "no options yet";
    Lang::set(u"fr");
    EXPECT_EQ(Lang::FONT_USED.toStdString(), "classic");

    Main::ME->options = new Options();
    EXPECT_EQ(services->fontOption().toStdString(), "classic");

    // The options menu stores the family and sets the language again: that is a change.
    libs::data::GetText* before = Lang::t;
    Main::ME->options->font = u"adys";
    Lang::set(Lang::LANG);
    EXPECT_EQ(Lang::FONT_USED.toStdString(), "adys");
    EXPECT_NE(Lang::t, before) << "the catalogue is read again";
    before = Lang::t;
    Lang::set(Lang::LANG);
    EXPECT_EQ(Lang::t, before) << "nothing changed";

    // A family the language's charset lacks falls back to the classic one.
    Lang::set(u"ru");
    EXPECT_EQ(Lang::FONT_USED.toStdString(), "adys");
    Main::ME->options->font = u"legacy";
    Lang::set(Lang::LANG);
    EXPECT_EQ(Lang::FONT_USED.toStdString(), "classic");
    EXPECT_EQ(Lang::t->get(u"Attack").toStdString(), "Атака");
}
