#include "Options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Lang.h"
#include "Main.h"
#include "_Options/FieldJson.h"
#include "libs/GitVersion.h"
#include "libs/data/GetText.h"
#include "rt/Base64.h"
#include "rt/File.h"
#include "rt/Json.h"
#include "rt/Random.h"
#include "gcore/Window.h"
#include "sdl/Window.h"
#include "src/DataFixture.h"
#include "src/LangFixture.h"
#include "src/SaveDirFixture.h"

namespace {

const char* SHEETS = R"([
  {"name": "musicPack", "columns": "id:Id folderName:String dlc:String?",
   "lines": [{"id": "Default", "folderName": "orig"}, {"id": "Chiptune", "folderName": "chip", "dlc": "Purple"}]},
  {"name": "tier", "columns": "id:Id color:Color",
   "lines": [{"id": "Brutality", "color": 1}, {"id": "Tactic", "color": 2}, {"id": "Survival", "color": 3}]}
])";

// The device's locale for one test: the environment's locale variables, put back afterwards.
class DeviceLocale {
public:
    explicit DeviceLocale(const char* lang) {
        for (int i = 0; i < 4; i++) {
            const char* v = std::getenv(NAMES[i]);
            had[i] = v != nullptr;
            if (v) saved[i] = v;
            unsetenv(NAMES[i]);
        }
        setenv("LANG", lang, 1);
    }
    ~DeviceLocale() {
        for (int i = 0; i < 4; i++)
            if (had[i])
                setenv(NAMES[i], saved[i].c_str(), 1);
            else
                unsetenv(NAMES[i]);
    }

private:
    static constexpr const char* NAMES[4] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool had[4] = {};
};

class OptionsFile : public fixture::SaveDir {
protected:
    void SetUp() override {
        fixture::SaveDir::SetUp();
        makeController();
        Options::keyLayout = u"qwerty";
        rt::Random::seed(7);
    }
    // Writes the options file with this text (in the save directory) and loads it.
    Options* loadFrom(const std::string& text, const rt::String& name = Options::FILE) {
        rt::File::createDirectory(docs + u"/save");
        write(save(name), text);
        return Options::load();
    }
    rt::DynRecord* fileJson() { return rt::Json::parse(read(save(Options::FILE))).asRecord(); }
    static std::string json(Options* o) { return rt::Json::stringify(rt::Dyn(o->toJson())).toStdString(); }
    // What a fresh installation's options hold after loading: the defaults, migrated.
    static Options* loadedDefaults(const rt::String& uniqId) {
        auto* o = new Options();
        o->curSlot = 0;
        o->titleScreen = 1;
        o->floatingPad = true;
        o->retroCompatDone_U29 = true;
        o->modsLocalPath = new rt::DynRecord();
        o->version = libs::GitVersion::BUILD_DATE;
        o->uniqId = uniqId;
        o->keyboard_normal = new rt::DynRecord();  // the key migration asked for the key mapping
        return o;
    }
};

}  // namespace

TEST_F(OptionsFile, EmptyOrMissingFileGivesTheDefaultsAndANewFile) {
    struct Case {
        const char* label;
        const char* text;  // null: no file
    };
    const Case cases[] = {{"empty", ""}, {"{}", "{}"}, {"not JSON", "{\"mute\": tr"}, {"null", "null"},
                          {"an array", "[1, 2]"}, {"no file", nullptr}};
    for (const Case& c : cases) {
        rt::File::createDirectory(docs + u"/save");
        if (c.text)
            write(save(Options::FILE), c.text);
        else
            rt::File::deleteFile(save(Options::FILE));
        Options* o = Options::load();
        ASSERT_EQ(o->uniqId.length(), 27) << c.label;
        EXPECT_EQ(json(o), json(loadedDefaults(o->uniqId))) << c.label;
        EXPECT_EQ(rt::Json::stringify(rt::Dyn(fileJson())).toStdString(), json(o)) << c.label << ": file rewritten";
    }
}

TEST_F(OptionsFile, FileIsTabIndentedWithOneKeyPerFieldAndNeverInTheCloud) {
    Options* o = Options::load();
    std::string text = read(save(Options::FILE));
    EXPECT_EQ(text.rfind("{\n\t\"gamepadRumble\": false,\n\t\"isEditingCustomBindings\": false,\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n\t\"sfxPrioPresets\": [\n\t\t{\n\t\t\t\"sfxActPriority\": 0.5,"), std::string::npos);
    rt::DynRecord* file = fileJson();
    rt::DynRecord* fields = o->toJson();
    EXPECT_EQ(file->size(), 132);
    EXPECT_EQ(fields->size(), 132);
    for (const auto& e : *fields) EXPECT_TRUE(file->exists(e.key)) << e.key.utf8();
    EXPECT_FALSE(rt::File::exists(docs + u"/cloud")) << "the options never leave the device";
}

TEST_F(OptionsFile, EveryFieldRoundTrips) {
    Options* o = Options::load();
    // A value other than the default in every field.
    struct Change {
        void operator()(const char16_t* name, bool& v) { v = !v; }
        void operator()(const char16_t* name, rt::Int& v) { v = v * 3 + 5; }
        void operator()(const char16_t* name, rt::Float& v) { v = v * 0.5 + 0.125; }
        void operator()(const char16_t* name, rt::String& v) { v = u"s-" + rt::String::fromUnits(name); }
        void operator()(const char16_t* name, std::optional<rt::Int>& v) { v = 5; }
        void operator()(const char16_t* name, rt::DynRecord*& v) {
            v = new rt::DynRecord();
            v->set(u"up", rt::Dyn(rt::DynArray::of({rt::Dyn(12), rt::Dyn(), rt::Dyn(3)})));
            v->set(u"name", rt::Dyn(rt::String::fromUnits(name)));
        }
        void operator()(const char16_t* name, rt::Array<SfxPrioPreset*>*& v) {
            for (SfxPrioPreset* p : *v) p->visitFields(*this);
        }
        void operator()(const char16_t* name, AssistModeData*& v) { v->visitFields(*this); }
    } change;
    o->visitFields(change);
    o->debug = nullptr;             // never kept by a load
    o->gamepadRumble = false;       // idem
    o->retroCompatDone_U29 = true;  // so that no migration changes what was written
    o->save();
    Options* back = Options::load();
    EXPECT_EQ(json(back), json(o));
    EXPECT_EQ(back->version, libs::GitVersion::BUILD_DATE);
}

TEST_F(OptionsFile, FullscreenIsTheOlderFormOfDisplayModeWhichWins) {
    struct Case {
        const char* text;
        rt::Int displayMode;
    };
    const Case cases[] = {
        {R"({"fullscreen": false})", 0},
        {R"({"fullscreen": true})", 2},
        {R"({"fullscreen": 0})", 2},  // anything but false
        {R"({"fullscreen": false, "displayMode": 3})", 3},
        {R"({"displayMode": 1, "fullscreen": false})", 1},
        {R"({"displayMode": 1, "fullscreen": true})", 1},
        {R"({"displayMode": "big", "fullscreen": false})", 0},  // an unreadable mode is skipped
    };
    for (const Case& c : cases) EXPECT_EQ(loadFrom(c.text)->displayMode, c.displayMode) << c.text;
    EXPECT_FALSE(fileJson()->exists(u"fullscreen")) << "the older key is not written back";
}

TEST_F(OptionsFile, PresetsAndAssistModeMergeIntoTheirDefaults) {
    Options* o = loadFrom(R"({"sfxPrioPresets": [{"sfxActPriority": 0.1, "loud": 1}]})");
    EXPECT_EQ((*o->sfxPrioPresets)[0]->sfxActPriority, 0.1);
    EXPECT_EQ((*o->sfxPrioPresets)[0]->sfxEnmPriority, 0.6);
    EXPECT_EQ(json(o).find("loud"), std::string::npos);
    EXPECT_EQ(rt::Json::stringify(rt::Dyn(_Options::FieldJson::write((*o->sfxPrioPresets)[1]))).toStdString(),
              rt::Json::stringify(rt::Dyn(_Options::FieldJson::write(new SfxPrioPreset()))).toStdString());

    struct Case {
        const char* text;
        rt::Float first;  // sfxActPriority of the first preset afterwards
        rt::Int count;
    };
    const Case cases[] = {
        {R"({"sfxPrioPresets": []})", 0.5, 2},
        {R"({"sfxPrioPresets": [{}, {}, {"sfxActPriority": 0.9}]})", 0.5, 2},  // past the end: dropped
        {R"({"sfxPrioPresets": [{"sfxActPriority": "high"}]})", 0.5, 2},        // wrong type: skipped
        {R"({"sfxPrioPresets": [0.2]})", 0.5, 2},
        {R"({"sfxPrioPresets": null})", 0.5, 2},
    };
    for (const Case& c : cases) {
        Options* p = loadFrom(c.text);
        ASSERT_EQ(p->sfxPrioPresets->length(), c.count) << c.text;
        EXPECT_EQ((*p->sfxPrioPresets)[0]->sfxActPriority, c.first) << c.text;
    }

    Options* a = loadFrom(R"({"assistMode": {"easyParry": true, "wings": true, "trapDamage": 2}})");
    EXPECT_TRUE(a->assistMode->easyParry);
    EXPECT_EQ(a->assistMode->trapDamage, 2.0);
    EXPECT_FALSE(a->assistMode->easyTrap);
    EXPECT_FALSE(fileJson()->get(u"assistMode").asRecord()->exists(u"wings"));
    Options* b = loadFrom(R"({"assistMode": {"easyParry": true, "enemyHealth": "half"}})");
    EXPECT_FALSE(b->assistMode->easyParry) << "one bad value skips the whole key";
    Options* n = loadFrom(R"({"assistMode": null})");
    ASSERT_NE(n->assistMode, nullptr) << "made anew";
    EXPECT_FALSE(n->assistMode->enabled);
}

TEST_F(OptionsFile, ValuesOfTheWrongTypeAndUnknownKeysAreSkipped) {
    Options* o = loadFrom(R"({"mute": "yes", "masterVolume": 0.5, "curSlot": "x", "font": 3, "lang": "fr",
                             "hudAlpha": 1, "fpsLock": 30.7, "noBlood": 0, "wings": true, "gamepad_normal": 5,
                             "keyboard_custom": {"jump": [32]}, "modsLocalPath": [1]})");
    EXPECT_FALSE(o->mute);
    EXPECT_EQ(o->masterVolume, 0.5);
    EXPECT_EQ(o->curSlot, 0) << "skipped, then made 0";
    EXPECT_EQ(o->font.toStdString(), "classic");
    EXPECT_EQ(o->lang.toStdString(), "fr");
    EXPECT_EQ(o->fpsLock, 30) << "a number converts";
    EXPECT_FALSE(o->noBlood);
    EXPECT_EQ(o->gamepad_normal, nullptr);
    ASSERT_NE(o->keyboard_custom, nullptr) << "taken whole: it was null before";
    EXPECT_EQ(rt::Json::stringify(o->keyboard_custom->get(u"jump")).toStdString(), "[32]");
    ASSERT_NE(o->modsLocalPath, nullptr);
    EXPECT_EQ(o->modsLocalPath->size(), 0) << "not a record: an empty one";
    EXPECT_FALSE(fileJson()->exists(u"wings"));
}

TEST_F(OptionsFile, HudValuesOfOlderScalesAndRumbleAreRepairedAndRewritten) {
    struct Case {
        const char* text;
        rt::Float hudSize;
        rt::Float hudAlpha;
    };
    const Case cases[] = {
        {R"({"hudSize": 1.5, "hudAlpha": 0.4})", 1.0, 0.4},
        {R"({"hudSize": 0.8, "hudAlpha": 1.99})", 0.8, 1.0},
        {R"({"hudSize": 2.0, "hudAlpha": 0.99})", 2.0, 0.99},
    };
    for (const Case& c : cases) {
        Options* o = loadFrom(c.text);
        EXPECT_EQ(o->hudSize, c.hudSize) << c.text;
        EXPECT_EQ(o->hudAlpha, c.hudAlpha) << c.text;
        EXPECT_EQ(fileJson()->get(u"hudSize").asFloat(), c.hudSize) << c.text << ": written back";
    }
    // Neither HUD value repaired, but rumble on: the file is rewritten with it off.
    Options* o = loadFrom(R"({"hudSize": 0.5, "hudAlpha": 0.5, "gamepadRumble": true, "uniqId": "u"})");
    EXPECT_FALSE(o->gamepadRumble);
    EXPECT_FALSE(fileJson()->get(u"gamepadRumble").asBool());
    // Nothing to repair: the file stays as it was.
    std::string untouched = R"({"hudSize": 0.5, "hudAlpha": 0.5, "uniqId": "u"})";
    loadFrom(untouched);
    EXPECT_EQ(read(save(Options::FILE)), untouched);
}

TEST_F(OptionsFile, OlderPageKeysOfTheMenusAreDropped) {
    struct Case {
        const char* version;  // "null" or a quoted date
        const char* prev;
        const char* prevAfter;
    };
    const Case cases[] = {
        {"null", "[33]", "null"},
        {"\"2017-07-24\"", "[33, null]", "null"},
        {"\"2017-07-24\"", "[33, 65]", "[33,65]"},
        {"\"2017-07-24\"", "[65]", "[65]"},
        {"\"2017-07-25\"", "[33]", "[33]"},
    };
    for (const Case& c : cases) {
        std::string text = std::string("{\"version\": ") + c.version + ", \"keyboard_normal\": {\"ui_prev\": " +
                           c.prev + ", \"ui_next\": [34]}}";
        Options* o = loadFrom(text);
        EXPECT_EQ(rt::Json::stringify(o->keyboard_normal->get(u"ui_prev")).toStdString(), c.prevAfter) << text;
        bool old = std::string(c.version) != "\"2017-07-25\"";
        EXPECT_EQ(o->keyboard_normal->get(u"ui_next").isNull(), old) << text;
    }
}

TEST_F(OptionsFile, OlderTouchModesMigrateOnce) {
    struct Case {
        rt::Int inputMode;
        bool swipeDodge, floatingPad, modeAuto, enabled;
    };
    const Case cases[] = {
        {20, false, true, false, false},  // the default: automatic bits only, auto itself off
        {1, false, false, true, true},    // auto alone
        {1 | 8, true, false, true, true},
        {2, true, false, false, false},
        {4 | 16, false, true, false, false},
        {1 | 2 | 4, false, false, true, true},  // auto reads the automatic bits only
    };
    for (const Case& c : cases) {
        Options* o = loadFrom("{\"inputMode\": " + std::to_string(c.inputMode) + "}");
        EXPECT_EQ(o->swipeDodge, c.swipeDodge) << c.inputMode;
        EXPECT_EQ(o->floatingPad, c.floatingPad) << c.inputMode;
        EXPECT_EQ(o->assistMode->modeAuto, c.modeAuto) << c.inputMode;
        EXPECT_EQ(o->assistMode->enabled, c.enabled) << c.inputMode;
        EXPECT_TRUE(o->retroCompatDone_U29);
    }
    Options* pending = loadFrom(R"({"pendingAutoHitConfirm": true})");
    EXPECT_TRUE(pending->assistMode->pendingAutoHitConfirm);
    EXPECT_FALSE(pending->pendingAutoHitConfirm);
    Options* done = loadFrom(R"({"inputMode": 1, "retroCompatDone_U29": true, "pendingAutoHitConfirm": true})");
    EXPECT_FALSE(done->assistMode->modeAuto) << "migrated before: left alone";
    EXPECT_FALSE(done->floatingPad);
    EXPECT_TRUE(done->pendingAutoHitConfirm);
}

TEST_F(OptionsFile, TheLegacyFileIsReadRewrittenAndDeleted) {
    Options* o = loadFrom(R"({"musicVolume": 0.25, "uniqId": "legacy", "keyboard_normal": {"jump": [65]}})",
                          Options::LEGACY_FILE);
    EXPECT_EQ(o->musicVolume, 0.25);
    EXPECT_EQ(o->uniqId.toStdString(), "legacy");
    EXPECT_FALSE(rt::File::exists(save(Options::LEGACY_FILE)));
    EXPECT_EQ(fileJson()->get(u"musicVolume").asFloat(), 0.25);
    EXPECT_EQ(o->keyboard_normal->size(), 0) << "the key mappings are emptied by the configuration";
    // The forced configuration left every direction of the sticks and the d-pad unbound.
    EXPECT_EQ(rt::Json::stringify(o->gamepad_normal->get(u"up")).toStdString(), "[29,29,29]");
    EXPECT_EQ(rt::Json::stringify(o->gamepad_normal->get(u"menu")).toStdString(), "[5,null,null]");

    // Both files: the current one is read and the legacy one deleted.
    write(save(Options::FILE), R"({"musicVolume": 0.5})");
    write(save(Options::LEGACY_FILE), R"({"musicVolume": 0.75})");
    EXPECT_EQ(Options::load()->musicVolume, 0.5);
    EXPECT_FALSE(rt::File::exists(save(Options::LEGACY_FILE)));
}

TEST_F(OptionsFile, ResetKeepsTheInstallationId) {
    usePack();  // for the touch layouts
    Main::ME = new Main();
    Main::ME->options = Options::load();
    rt::String id = Main::ME->options->uniqId;
    Main::ME->options->musicVolume = 0.1;
    Main::ME->options->floatingPad = false;
    Main::ME->options->customControls = true;
    Main::ME->options->save();
    Options* before = Main::ME->options;
    Options::reset();
    ASSERT_NE(Main::ME->options, before);
    EXPECT_EQ(Main::ME->options->uniqId, id);
    EXPECT_EQ(Main::ME->options->musicVolume, 0.8);
    EXPECT_TRUE(Main::ME->options->floatingPad);
    EXPECT_FALSE(Main::ME->options->customControls);
    EXPECT_EQ(fileJson()->get(u"uniqId").asString(), id);
}

TEST_F(OptionsFile, InstallationIdIsTheTimeAndSixteenRandomBytes) {
    Options* o = new Options();
    ASSERT_TRUE(o->genUniqId());
    EXPECT_FALSE(o->genUniqId()) << "an id is kept";
    ASSERT_EQ(o->uniqId.length(), 27);
    rt::Bytes* b = rt::Base64::decode(o->uniqId + u"=");
    ASSERT_EQ(b->length(), 20);
    float stamp = static_cast<float>(NOW_MS);
    std::uint32_t bits = static_cast<std::uint32_t>(b->getInt32(0));
    float read = 0;
    std::memcpy(&read, &bits, 4);
    EXPECT_EQ(read, stamp);
    Options* other = new Options();
    other->genUniqId();
    EXPECT_NE(other->uniqId, o->uniqId) << "the random part differs";
}

TEST_F(OptionsFile, MusicKindFoodKindAndTierColours) {
    fixture::loadDatabase(SHEETS);
    Options* o = new Options();
    o->musicFolder = u"nowhere";
    EXPECT_EQ(o->get_musicKind().toStdString(), "Default");
    EXPECT_EQ(o->musicFolder.toStdString(), "orig");
    o->set_musicKind(u"Chiptune");
    EXPECT_EQ(o->musicFolder.toStdString(), "chip");
    EXPECT_EQ(o->get_musicKind().toStdString(), "Chiptune");
    Options* loaded = loadFrom(R"({"musicFolder": null})");
    EXPECT_EQ(loaded->musicFolder.toStdString(), "orig");

    struct Food {
        const char16_t* code;
        FoodKind kind;
    };
    for (Food f : {Food{u"vege", FoodKind::Vegetarian}, Food{u"chee", FoodKind::Cheese}, Food{u"rand", FoodKind::Random},
                   Food{u"tofu", FoodKind::Carnivorous}}) {
        o->foodKind = rt::String::fromUnits(f.code);
        EXPECT_EQ(o->get_foodKindEnum(), f.kind) << o->foodKind.utf8();
        EXPECT_EQ(o->foodKind, rt::String::fromUnits(f.code)) << "the code itself is kept";
    }
    EXPECT_EQ(loadFrom(R"({"foodKind": null})")->foodKind.toStdString(), "carn");

    EXPECT_EQ(o->getTierColor(rt::String()), 0xDFDAB8);
    EXPECT_EQ(o->getTierColor(u"Tactic"), 2);
    o->doOverrideTacticColor = true;
    EXPECT_EQ(o->getTierColor(u"Tactic"), 0xB886F7);
    EXPECT_EQ(o->getTierColor(u"Brutality"), 1);
    o->doOverrideBrutalityColor = true;
    o->doOverrideSurvivalColor = true;
    EXPECT_EQ(o->getTierColor(u"Brutality"), 0xF26C6C);
    EXPECT_EQ(o->getTierColor(u"Survival"), 0x36F087);
}

TEST_F(OptionsFile, ApplySetsTheWindowsFullScreenModeAndCapsTheFrameRate) {
    Options* o = Options::load();
    gcore::Window::inst = gcore::Window::detached(640, 360);
    struct Case {
        rt::Int displayMode, fullScreenMode;
    };
    for (Case c : {Case{0, 2}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 7}}) {
        o->displayMode = c.displayMode;
        o->apply(true);
        EXPECT_EQ(gcore::Window::inst->fullScreenMode, c.fullScreenMode) << c.displayMode;
    }
    gcore::Window::inst = nullptr;
    struct Cap {
        rt::Int fpsLock;
        rt::UInt limit;
    };
    for (Cap c : {Cap{30, 30}, Cap{0, 0}, Cap{-5, 0}, Cap{60, 60}}) {
        o->fpsLock = c.fpsLock;
        o->apply(true);
        EXPECT_EQ(sdl::Window::frameRateLimit, c.limit) << c.fpsLock;
    }
}

TEST_F(OptionsFile, ApplyMakesTheChosenLanguageCurrentUnlessAskedNotTo) {
    DeviceLocale device("de_DE.UTF-8");
    const rt::String attack = u"Attack";
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{attack, u"Attaque"}}));
    files->set(u"lang/main.de.mo", fixture::catalogue({{attack, u"Angriff"}}));
    fixture::freshLang(files);
    Lang::sanitize();

    // At start-up the options are applied without the language, which the assets set later.
    rt::File::createDirectory(docs + u"/save");
    write(save(Options::FILE), R"({"lang": "fr"})");
    Options* o = Options::loadAndApply(true);
    EXPECT_EQ(o->lang.toStdString(), "fr");
    EXPECT_EQ(Lang::LANG.toStdString(), "??");
    EXPECT_EQ(Lang::t, nullptr);

    o->apply();
    EXPECT_EQ(Lang::LANG.toStdString(), "fr");
    EXPECT_EQ(Lang::t->get(attack).toStdString(), "Attaque");

    // No choice: the device's language.
    o->lang = rt::String();
    o->apply(false);
    EXPECT_EQ(Lang::LANG.toStdString(), "de");
    EXPECT_EQ(Lang::t->get(attack).toStdString(), "Angriff");

    o->lang = u"fr-CA";
    o->applyLang();
    EXPECT_EQ(Lang::LANG.toStdString(), "fr");
    Options::loadAndApply();
    EXPECT_EQ(Lang::LANG.toStdString(), "fr") << "the file's choice";
}

TEST_F(OptionsFile, ResetAppliesTheDevicesLanguage) {
    usePack();
    DeviceLocale device("fr_BE.UTF-8");
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{u"Attack", u"Attaque"}}));
    files->set(u"lang/main.en.mo", fixture::catalogue({{u"Attack", u"Attack"}}));
    fixture::freshLang(files);
    Lang::sanitize();
    Main::ME = new Main();
    Main::ME->options = Options::load();
    Main::ME->options->lang = u"en";
    Main::ME->options->saveAndApply();
    EXPECT_EQ(Lang::LANG.toStdString(), "en");
    Options::reset();
    EXPECT_TRUE(Main::ME->options->lang.isNull());
    EXPECT_EQ(Lang::LANG.toStdString(), "fr");
}
