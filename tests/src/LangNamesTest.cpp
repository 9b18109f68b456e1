#include <gtest/gtest.h>

#include "CGPreset.h"
#include "Data.h"
#include "ItemTools.h"
#include "Lang.h"
#include "achievements/EAchievement.h"
#include "level/GameplayMod.h"
#include "libs/data/GetText.h"
#include "libs/data/MoWriter.h"
#include "rt/Error.h"
#include "gcore/Res.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "rt/Regex.h"
#include "src/DataFixture.h"
#include "src/LangFixture.h"

namespace {

// The sample catalogues as the game reads them: from the packed archive the build made.
class SamplePack {
public:
    SamplePack() { mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res"); }
    ~SamplePack() { gcore::Res::set_loader(nullptr); }
    void use(const rt::String& lang) {
        fixture::freshLang();
        Lang::fileReader = nullptr;
        Lang::sanitize();
        Lang::set(lang);
    }
};

bool isMessageId(const rt::String& s) { return rt::Regex::create(u"^[0-9a-f]{40}$")->match(s); }

// Every duration text shows which wording was used and the variables as they were filled.
const char16_t* const DURATION_IDS[][2] = {
    {u"0b13ae0f3af3d4db6645abef2ef9ea8d10f98851", u"S"},   {u"d2421a7e4bf1ecb15fafd4b9cf93b333f08fed2a", u"S'"},
    {u"2eda129429eb52d042f2fc392d0d1084a1a0741c", u"Sms"}, {u"6824af5a2550ec6bac370a098f0ec6f6c4ce0bec", u"Sms'"},
    {u"9b0f4321e328b43eca1deebaa50890a789fa1580", u"M"},   {u"d0d8f1182d2a08ba1c8062c4073ddd7f05d45567", u"M'"},
    {u"bfcfa0eebcc318eded360ac7576bfa6869fc0e86", u"Mms"}, {u"18c71efd35185803c4f84d006e471b54e7616d52", u"Mms'"},
    {u"fcd34b2e985d07cea6fa5cdc5f9bafa0c48bd030", u"H"},   {u"2ceb90225afbf4a25331f67f910e4a066dd7bbfa", u"H'"},
    {u"5a82ecbc25c972c51de632b86c953994bdc3f8ff", u"Hms"}, {u"7dbf9901fd0deae14b47f6924a5f3e8add35f903", u"Hms'"},
};

}  // namespace

TEST(Lang, RomanNumeralsAndUpgradeMarks) {
    struct Roman {
        rt::Int n;
        const char16_t* text;
    };
    for (Roman c : {Roman{1, u"I"}, Roman{4, u"IV"}, Roman{9, u"IX"}, Roman{14, u"XIV"}, Roman{15, u"XV"},
                    Roman{16, u"16"}, Roman{0, u"0"}, Roman{-3, u"-3"}})
        EXPECT_EQ(Lang::roman(c.n), rt::String::fromUnits(c.text)) << c.n;

    struct Mark {
        rt::Int level;
        bool legendary;
        const char16_t* raw;
        const char16_t* full;
    };
    for (Mark c : {Mark{0, false, u"", u""}, Mark{1, false, u"+", u"+"}, Mark{2, false, u"++", u"++"},
                   Mark{3, false, u"S", u"-S"}, Mark{7, false, u"??", u"-??"}, Mark{-1, false, u"??", u"-??"},
                   Mark{0, true, u"L", u"-L"}, Mark{2, true, u"L", u"-L"}}) {
        EXPECT_EQ(Lang::getRawItemUpgradeSuffix(c.level, c.legendary), rt::String::fromUnits(c.raw)) << c.level;
        EXPECT_EQ(Lang::getItemUpgradeSuffix(c.level, c.legendary), rt::String::fromUnits(c.full)) << c.level;
    }
}

TEST(Lang, DurationsPickTheirCaseAndFillTheirVariables) {
    auto* entries = new rt::Map<rt::String, rt::String>();
    for (const auto& d : DURATION_IDS)
        entries->set(rt::String::fromUnits(d[0]), rt::String::fromUnits(d[1]) + u" h=::h:: m=::m:: s=::s:: ms=::ms::");
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.en.mo", libs::data::MoWriter::write(entries));
    fixture::freshLang(files);
    Lang::set(u"en");

    struct Case {
        rt::Float seconds;
        bool alt, ms;
        const char* expected;
    };
    for (const Case& c : {
             Case{5.25, false, false, "S h=::h:: m=::m:: s=5 ms=::ms::"},
             Case{0, false, false, "S h=::h:: m=::m:: s=0 ms=::ms::"},
             Case{5.25, true, true, "Sms' h=::h:: m=::m:: s=5 ms=250"},
             Case{65.5, false, true, "Mms h=::h:: m=1 s=5 ms=500"},      // plain seconds in the first wording
             Case{65.5, true, true, "Mms' h=::h:: m=1 s=05 ms=500"},     // two digits in the second
             Case{65.5, false, false, "M h=::h:: m=1 s=05 ms=::ms::"},
             Case{600, true, false, "M' h=::h:: m=10 s=00 ms=::ms::"},
             Case{3725, false, false, "H h=1 m=02 s=05 ms=::ms::"},
             Case{3725.5, true, true, "Hms' h=1 m=02 s=05 ms=500"},
             Case{1.005, false, true, "Sms h=::h:: m=::m:: s=1 ms=004"},  // 4.99... ms, truncated
             Case{36000.5, false, true, "Hms h=10 m=00 s=00 ms=500"},
         })
        EXPECT_EQ(Lang::ftime(c.seconds, c.alt, c.ms).toStdString(), c.expected) << c.seconds;

    struct Clock {
        rt::Float seconds;
        const char* expected;
    };
    for (const Clock& c : {Clock{59, "00:59"}, Clock{754.9, "12:34"}, Clock{3725, "02:05"}, Clock{3600, "00:00"}, Clock{0, "00:00"}})
        EXPECT_EQ(Lang::dTime(c.seconds).toStdString(), c.expected) << c.seconds;
}

TEST(Lang, NamesOfTiersAndGroups) {
    SamplePack pack;
    pack.use(u"en");
    EXPECT_EQ(Lang::getTierName(rt::String()), rt::String(u"???"));
    EXPECT_EQ(Lang::getTierName(u"Brutality"), rt::String(u"Brutality"));
    EXPECT_EQ(Lang::getTierName(u"Tactic"), rt::String(u"Tactics"));
    EXPECT_TRUE(Lang::getTierName(u"brutality").isNull());

    EXPECT_EQ(Lang::getGroupName(8, true), Lang::getGroupName(8));
    EXPECT_EQ(Lang::getGroupName(15, true), Lang::getGroupName(15, false));
    EXPECT_EQ(Lang::getGroupName(4, true), rt::String(u"Melee Weapons"));
    EXPECT_EQ(Lang::getGroupName(4), rt::String(u"Melee weapon"));
    EXPECT_TRUE(Lang::getGroupName(16).isNull());
    EXPECT_TRUE(Lang::getGroupName(-1, true).isNull());
    for (rt::Int g = 0; g <= 15; g++)
        for (bool header : {false, true}) EXPECT_FALSE(isMessageId(Lang::getGroupName(g, header))) << g << header;

    pack.use(u"fr");
    EXPECT_EQ(Lang::getTierName(u"Survival"), rt::String(u"Survie"));
    EXPECT_EQ(Lang::getGroupName(6, true), rt::String(u"Boucliers"));
}

TEST(Lang, ModifiersPresetsAndAchievementsReadFromTheCatalogue) {
    SamplePack pack;
    pack.use(u"en");
    EXPECT_EQ(Lang::getGPModeDesc(level::GameplayMod::DeathBombs), rt::String(u"Enemies explode when they die."));
    EXPECT_TRUE(Lang::getGPModeDesc(std::nullopt).isNull());
    for (rt::Int m = 0; m <= static_cast<rt::Int>(level::GameplayMod::RandomEquipment); m++)
        EXPECT_FALSE(isMessageId(Lang::getGPModeDesc(static_cast<level::GameplayMod>(m)))) << m;

    EXPECT_EQ(Lang::getCustomPresetName(CGPreset::GlassNinja), rt::String(u"Glass Ninja"));
    EXPECT_EQ(Lang::getCustomPresetName(CGPreset::CustomPreset1), rt::String(u"Custom Preset 1"));
    EXPECT_EQ(Lang::getCustomPresetName(CGPreset::CustomPreset5), rt::String(u"Custom Preset 5"));
    EXPECT_TRUE(Lang::getCustomPresetName(std::nullopt).isNull());

    using achievements::EAchievement;
    EXPECT_EQ(Lang::getAchievementName(EAchievement::BIOME_REACHED_COURTYARD), rt::String(u"Explorer of Courtyard"));
    EXPECT_EQ(Lang::getAchievementDesc(EAchievement::BIOME_REACHED_SHIPWRECK), rt::String(u"Reach the Shipwreck."));
    EXPECT_EQ(Lang::getAchievementName(EAchievement::FEAT_BIBLE_MULTI_HIT), rt::String(u"Sermon"));
    EXPECT_TRUE(Lang::getAchievementName(std::nullopt).isNull());
    // Every achievement has a title and a description of its own, all in the base catalogue.
    auto* seen = new rt::Map<rt::String, bool>();
    for (rt::Int a = 0; a <= static_cast<rt::Int>(EAchievement::FEAT_BIBLE_MULTI_HIT); a++) {
        for (rt::String text : {Lang::getAchievementName(static_cast<EAchievement>(a)), Lang::getAchievementDesc(static_cast<EAchievement>(a))}) {
            EXPECT_FALSE(isMessageId(text)) << a;
            EXPECT_FALSE(seen->exists(text)) << text.toStdString();
            seen->set(text, true);
        }
    }
    EXPECT_EQ(seen->size(), 244);

    pack.use(u"fr");
    EXPECT_EQ(Lang::getAchievementName(EAchievement::BIOME_REACHED_COURTYARD), rt::String(u"Explorateur de la Cour"));
    EXPECT_EQ(Lang::getCustomPresetName(CGPreset::CustomPreset2), rt::String(u"Préréglage perso 2"));
    EXPECT_EQ(Lang::ftime(65.5, false, true), rt::String(u"1min 5,500s"));
    // A text French leaves out shows its English source.
    EXPECT_EQ(Lang::getAchievementName(EAchievement::FIGHT_BEAT_GIANT), rt::String(u"The Giant Slayer"));
}

TEST(Lang, DifficultyAndBlueprintNamesAreDatabaseTexts) {
    fixture::loadDatabase(R"([{"name": "difficulty", "columns": "id:Id name:String", "lines": [
        {"id": "Normal", "name": "Normal"}, {"id": "Hard", "name": "Hard||the second level"}]},
        {"name": "item", "columns": "id:Id name:String", "lines": [
        {"id": "Sword", "name": "Rusty Sword"}, {"id": "SnakeSwordWeapon", "name": "Snake Sword"}]}])");
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    files->set(u"lang/main.fr.mo", fixture::catalogue({{u"Normal", u"Normale"},
                                                        {u"Hard", u"Difficile"},
                                                        {u"Rusty Sword", u"Épée rouillée"},
                                                        {u"56a15ddd3f982ceab4dc16bb6c976f7d9a748aae", u"Plan serpent"}}));
    fixture::freshLang(files);
    Lang::set(u"fr");
    EXPECT_EQ(Lang::getDifficultyName(0), rt::String(u"Normale"));
    EXPECT_EQ(Lang::getDifficultyName(1), rt::String(u"Difficile"));
    EXPECT_THROW(Lang::getDifficultyName(2), rt::Error);

    EXPECT_EQ(ItemTools::getBlueprintLocalizedName(Data::item->resolve(u"Sword")), rt::String(u"Épée rouillée"));
    EXPECT_EQ(ItemTools::getBlueprintLocalizedName(Data::item->resolve(u"SnakeSwordWeapon")), rt::String(u"Plan serpent"));
    EXPECT_THROW(ItemTools::getBlueprintLocalizedName(nullptr), rt::Error);
}
