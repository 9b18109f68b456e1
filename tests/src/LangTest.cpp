#include "Lang.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "g3d/Engine.h"
#include "libs/data/GetText.h"
#include "libs/data/MoWriter.h"
#include "rt/Digest.h"
#include "rt/File.h"
#include "src/LangFixture.h"

namespace {

// Sets the locale variables of the environment for one test and puts them back afterwards.
class LocaleEnv {
public:
    LocaleEnv() {
        for (int i = 0; i < 4; i++) {
            const char* v = std::getenv(NAMES[i]);
            saved[i] = v ? v : "";
            had[i] = v != nullptr;
            unsetenv(NAMES[i]);
        }
    }
    ~LocaleEnv() {
        for (int i = 0; i < 4; i++) {
            if (had[i])
                setenv(NAMES[i], saved[i].c_str(), 1);
            else
                unsetenv(NAMES[i]);
        }
    }
    static void set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    static constexpr const char* NAMES[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool had[4] = {};
};

rt::String idOf(const char16_t* text) { return rt::Digest::sha1Hex(rt::String::fromUnits(text)); }

}  // namespace

TEST(Lang, ChoosesTheLanguageOfALocaleCodeFromLooseToStrict) {
    fixture::freshLang();
    // In the order the table is built, "es-es" comes before "es": a bare "es" prefix finds it.
    EXPECT_EQ(Lang::getId(u"es-MX"), rt::String(u"es-es"));
    Lang::sanitize();
    struct Case {
        const char16_t* code;
        rt::Int level;
        rt::String expected;
    };
    for (const Case& c : {
             Case{u"fr-FR", 0, u"fr"},       Case{u"fr-BE", 0, u"fr"},        Case{u"pt-BR", 0, u"pt"},
             Case{u"zh-Hans-CN", 0, u"zh-tw"}, Case{u"es-MX", 0, u"es"},      Case{u"sv-SE", 0, rt::String()},
             Case{u"es-419", 0, u"es"},      Case{u"es-ES", 0, u"es-es"},     Case{u"JP", 0, u"ja"},
             Case{u"fr-BE", 1, rt::String()}, Case{u"FR-CA", 1, u"fr"},       Case{u"FR", 2, rt::String()},
             Case{u"zh-tw", 2, u"zh-tw"},    Case{u"", 0, rt::String()},
         })
        EXPECT_EQ(Lang::getId(rt::String::fromUnits(c.code), c.level), c.expected)
            << rt::String::fromUnits(c.code).toStdString() << " level " << c.level;
}

TEST(Lang, SanitizeSortsByLowerCaseIdAndKeepsEqualIdsInOrder) {
    fixture::freshLang();
    auto* mod = new LangRecord();
    mod->id = u"EN";
    mod->codes = new rt::Array<rt::String>();
    Lang::LANGS->unshift(mod);
    Lang::init();
    EXPECT_TRUE(Lang::checkDone);
    rt::String order = u"";
    for (LangRecord* r : *Lang::LANGS) order += r->id + u" ";
    EXPECT_EQ(order, rt::String(u"de EN en es es-es fr it ja ko pl pt ru tr zh-tw "));
}

TEST(Lang, DefaultLanguageComesFromTheLocaleOfTheEnvironment) {
    LocaleEnv env;
    struct Case {
        const char* var;
        const char* value;
        rt::String expected;
    };
    for (const Case& c : {
             Case{"LC_ALL", "fr_BE.UTF-8", u"fr"},  Case{"LANG", "de_AT.UTF-8", u"de"},
             Case{"LC_MESSAGES", "en_IN", u"en"},   Case{"LANG", "nl_NL.UTF-8", u"en"},
             Case{"LANG", "sv_SE", u"en"},          Case{"LANG", "es_MX.UTF-8", u"es"},
             Case{"LANG", "zh_Hans_CN", u"zh-tw"},  Case{"LANG", "C", u"en"},
             Case{"LANG", "pt_BR@euro", u"pt"},
         }) {
        LocaleEnv clean;
        fixture::freshLang();
        Lang::sanitize();
        LocaleEnv::set(c.var, c.value);
        Lang::setDefault();
        EXPECT_EQ(Lang::LANG, c.expected) << c.var << "=" << c.value;
    }
    {
        LocaleEnv clean;
        fixture::freshLang();
        EXPECT_EQ(Lang::listDefaults()->length(), 0);
        LocaleEnv::set("LC_ALL", "fr_CA.UTF-8");
        LocaleEnv::set("LANG", "de_DE.UTF-8");
        rt::Array<rt::String>* codes = Lang::listDefaults();
        ASSERT_EQ(codes->length(), 1);
        EXPECT_EQ((*codes)[0], rt::String(u"fr-ca"));
    }
}

TEST(Lang, SetLoadsTheCatalogueOnlyWhenSomethingChanged) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{u"Attack", u"Attaque"}}));
    files->set(u"lang/main.en.mo", fixture::catalogue({{u"Attack", u"Attack!"}}));
    fixture::FakeLangServices* fake = fixture::freshLang(files);
    Lang::sanitize();

    Lang::set(u"FR");
    EXPECT_EQ(Lang::LANG, rt::String(u"fr"));
    EXPECT_EQ(Lang::FONT_USED, rt::String(u"classic"));
    EXPECT_EQ(Lang::t->get(u"Attack"), rt::String(u"Attaque"));
    EXPECT_EQ(Lang::getCurrentCharset(), rt::String(u"latin"));
    libs::data::GetText* first = Lang::t;

    Lang::set(u"fr");
    EXPECT_EQ(Lang::t, first);
    Lang::set(u"fr", true);
    EXPECT_NE(Lang::t, first);

    // A new font option is a change too; an unknown code falls back to English.
    fake->font = u"adys";
    Lang::set(u"fr");
    EXPECT_EQ(Lang::FONT_USED, rt::String(u"adys"));
    Lang::set(u"xx-YY");
    EXPECT_EQ(Lang::LANG, rt::String(u"en"));
    EXPECT_EQ(Lang::t->get(u"Attack"), rt::String(u"Attack!"));

    // Without a renderer no fonts are loaded, but the choice is logged every time.
    rt::Array<rt::String>* j = fake->journal;
    ASSERT_EQ(j->length(), 4);
    EXPECT_EQ((*j)[0], rt::String(u"info Lang.set Init font with lang id fr, chars latin and font classic"));
    EXPECT_EQ((*j)[3], rt::String(u"info Lang.set Init font with lang id en, chars latin and font adys"));
}

TEST(Lang, FontFamilyFallsBackToClassicWhereTheCharsetLacksItAndLoadsFontsWithARenderer) {
    fixture::FakeLangServices* fake = fixture::freshLang();
    Lang::sanitize();
    // Lang only asks whether a renderer exists; a real one needs a window.
    alignas(g3d::Engine) static unsigned char renderer[sizeof(g3d::Engine)];
    g3d::Engine::CURRENT = reinterpret_cast<g3d::Engine*>(renderer);
    fake->font = u"avril";
    Lang::set(u"ru");
    EXPECT_EQ(Lang::FONT_USED, rt::String(u"classic"));
    Lang::set(u"fr");
    EXPECT_EQ(Lang::FONT_USED, rt::String(u"avril"));
    g3d::Engine::CURRENT = nullptr;
    rt::String loads = u"";
    for (const rt::String& line : *fake->journal)
        if (line.startsWith(u"initFont")) loads += line + u"; ";
    EXPECT_EQ(loads.toStdString(), "initFont cyrillic classic; initFont latin avril; ");
}

TEST(Lang, AFailedLoadGivesAnEmptyCatalogueAndIsReported) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    rt::Bytes* broken = fixture::catalogue({{u"a", u"b"}});
    broken->set(0, 0x12);
    files->set(u"lang/main.de.mo", broken);
    fixture::FakeLangServices* fake = fixture::freshLang(files);

    struct Case {
        const char16_t* id;
        const char16_t* report;  // null: nothing reported
    };
    for (const Case& c : {
             Case{u"_debug", nullptr},
             Case{u"xx", u"report Failed to load lang \"xx\": Unknown lang xx"},
             Case{u"it", u"report Failed to load lang \"it\": Resource file not found 'lang/main.it.mo'"},
             Case{u"de", u"report Failed to load lang \"de\": Bad MO file header : 2500071954"},
         }) {
        fake->journal = new rt::Array<rt::String>();
        libs::data::GetText* t = Lang::getTexts(rt::String::fromUnits(c.id));
        ASSERT_NE(t->texts, nullptr);
        EXPECT_EQ(t->texts->size(), 0);
        rt::String key = idOf(u"Anything");
        EXPECT_EQ(t->get(key, nullptr, key), key);
        if (c.report) {
            ASSERT_EQ(fake->journal->length(), 1);
            EXPECT_EQ(fixture::text((*fake->journal)[0]), fixture::text(rt::String::fromUnits(c.report)));
        } else {
            EXPECT_EQ(fake->journal->length(), 0);
        }
    }

    // A language still gets set when its catalogue cannot be read.
    Lang::set(u"de");
    EXPECT_EQ(Lang::LANG, rt::String(u"de"));
    EXPECT_EQ(Lang::t->get(u"Attack"), rt::String(u"Attack"));

    // Without a resource loader, loading fails as reading an uninstalled loader does.
    Lang::fileReader = nullptr;
    fake->journal = new rt::Array<rt::String>();
    Lang::getTexts(u"fr");
    EXPECT_EQ((*fake->journal)[0],
              rt::String(u"report Failed to load lang \"fr\": Resource loader not initialized: call to gcore.Res.initXXX() required"));
}

TEST(Lang, ACatalogueFileOnDiskAndADerivedLanguage) {
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.es-es.mo", fixture::catalogue({{u"Attack", u"Atacar||verb"}, {u"Door", u"Puerta"}}));
    files->set(u"lang/main.es.mo", fixture::catalogue({{u"Atacar", u"Atacá"}}));
    fixture::freshLang(files);
    std::string dir = testing::TempDir() + "lang_mo_on_disk";
    rt::String path = rt::String::fromUtf8(dir) + u"/mod.mo";
    rt::File::createDirectory(rt::String::fromUtf8(dir));
    rt::File::saveBytes(path, fixture::catalogue({{u"Door", u"Tür"}}));
    Lang::get(u"de")->mo = path;
    Lang::get(u"es")->src = u"es-es";

    EXPECT_EQ(Lang::getTexts(u"de")->get(u"Door"), rt::String(u"Tür"));
    libs::data::GetText* latin = Lang::getTexts(u"es");
    EXPECT_EQ(latin->get(idOf(u"Attack"), nullptr, idOf(u"Attack")), rt::String(u"Atacá"));
    EXPECT_EQ(latin->get(u"Door"), rt::String(u"Puerta"));
}

TEST(Lang, ChineseCataloguesLoseTheEmphasisMarks) {
    struct Case {
        rt::String text, expected;
    };
    const Case cases[] = {
        {u"获得 *力量*", u"获得力量"},  // the character before the span goes with it
        {u"a:*bc*", u"a:bc"},          // but not a colon
        {u"*ab*", u"ab"},              // a span at the start
        {u"*a*", u"*a*"},              // one character inside is no span
        {u"x\n*yz* and *uv*", u"x\nyz anduv"},
        {u"*ab:*", u"*ab:*"},          // a span may not end with a colon
        {u"*a\nb*", u"*a\nb*"},        // nor run over a line break
    };
    auto* entries = new rt::Map<rt::String, rt::String>();
    for (rt::Int k = 0; k < static_cast<rt::Int>(std::size(cases)); k++) entries->set(rt::String(u"k") + rt::String::ofInt(k), cases[k].text);
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.zh-tw.mo", libs::data::MoWriter::write(entries));
    files->set(u"lang/main.fr.mo", libs::data::MoWriter::write(entries));
    fixture::freshLang(files);
    libs::data::GetText* zh = Lang::getTexts(u"zh-tw");
    libs::data::GetText* fr = Lang::getTexts(u"fr");
    for (rt::Int k = 0; k < static_cast<rt::Int>(std::size(cases)); k++) {
        rt::String key = rt::String(u"k") + rt::String::ofInt(k);
        EXPECT_EQ(fixture::text(zh->texts->get(key)), fixture::text(cases[k].expected));
        EXPECT_EQ(fr->texts->get(key), cases[k].text);
    }
}
