#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "gcore/Res.h"
#include "gcore/fs/FileSystem.h"
#include "gcore/res/Loader.h"
#include "pr/Game.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "src/DataFixture.h"
#include "src/LangFixture.h"
#include "tool/BankTool.h"
#include "tool/DLC.h"
#include "tool/DeviceInfo.h"
#include "tool/GameData.h"
#include "tool/MusicManager.h"

namespace {

const char* SHEETS = R"([
  {"name": "musicPack", "columns": "id:Id folderName:String dlc:String?",
   "lines": [{"id": "Chiptune", "folderName": "chip", "dlc": "Purple"}, {"id": "Default", "folderName": "orig"}]},
  {"name": "level", "columns": "id:Id mapDepth:Int nextLevels:List",
   "lines": [{"id": "Entrance", "mapDepth": 1, "nextLevels": [{"level": "A"}, {"level": "B"}]},
             {"id": "A", "mapDepth": 2, "nextLevels": [{"level": "C"}]},
             {"id": "B", "mapDepth": 2, "nextLevels": [{"level": "C"}, {"level": "D"}]},
             {"id": "C", "mapDepth": 4, "nextLevels": [{"level": "E"}, {"level": "F"}]},
             {"id": "D", "mapDepth": 3, "nextLevels": [{"level": "G"}]},
             {"id": "E", "mapDepth": 5}, {"id": "F", "mapDepth": 5}, {"id": "G", "mapDepth": 5, "nextLevels": []}]}
])";

// Resources that hold exactly the listed paths.
class ListedFiles : public gcore::fs::FileSystem {
public:
    explicit ListedFiles(std::initializer_list<const char16_t*> paths) {
        for (const char16_t* p : paths) this->paths->push(rt::String::fromUnits(p));
    }
    gcore::fs::FileEntry* getRoot() override { return nullptr; }
    gcore::fs::FileEntry* get(const rt::String& path) override { return nullptr; }
    bool exists(const rt::String& path) override { return paths->contains(path); }
    rt::Array<rt::String>* paths = new rt::Array<rt::String>();
};

class SmallServices : public testing::Test {
protected:
    void SetUp() override { fixture::loadDatabase(SHEETS); }
    void TearDown() override {
        gcore::Res::set_loader(nullptr);
        Main::ME = nullptr;
        pr::Game::ME = nullptr;
    }
    static std::string joined(rt::Array<rt::String>* a) { return rt::join(a, u",").toStdString(); }
};
class tool_DeviceInfo : public SmallServices {};
class tool_DLC : public SmallServices {};
class tool_MusicManager : public SmallServices {};
class tool_BankTool : public SmallServices {};

}  // namespace

TEST_F(tool_DeviceInfo, ScreenRatioClasses) {
    struct Case {
        double w, h;
        tool::AspectRatio expected;
    };
    using R = tool::AspectRatio;
    const Case cases[] = {
        {2532, 1170, R::EighteenByNine}, {2048, 1536, R::FourByThree}, {2360, 1640, R::FourByThree},
        {1500, 1000, R::ThreeByTwo},     {1600, 1000, R::SixteenByTen}, {1920, 1080, R::SixteenByNine},
        {1700, 1000, R::SixteenByNine},  {2000, 1000, R::EighteenByNine}, {2300, 1000, R::TwentyOneByNine},
        {3440, 1440, R::TwentyOneByNine}, {1499, 1000, R::FourByThree},  {0, 0, R::FourByThree},
        // Held upright: the long side over the short side, as landscape (a phone is not 4:3).
        {1170, 2532, R::EighteenByNine},  {1536, 2048, R::FourByThree},  {1080, 1920, R::SixteenByNine},
        {1440, 3440, R::TwentyOneByNine}, {0, 1080, R::FourByThree},     {-1920, 1080, R::FourByThree},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tool::DeviceInfo::ratioClassOf(tool::DeviceInfo::ratioOf(c.w, c.h)), c.expected) << c.w << "x" << c.h;
}

TEST_F(tool_DLC, ContentPackIds) {
    struct Case {
        tool::DLCId pack;
        const char16_t* cdbId;
    };
    const Case cases[] = {{tool::DLCId::Emberwold, u"Emberwold"},   {tool::DLCId::Mirefang, u"TheMirefang"},
                          {tool::DLCId::Quillspire, u"Quillspire"}, {tool::DLCId::TheBrinehold, u"TheBrinehold"},
                          {tool::DLCId::Purple, u"Purple"}};
    for (const Case& c : cases) {
        rt::String id = rt::String::fromUnits(c.cdbId);
        EXPECT_EQ(tool::DLC::getCdbIdFromEnum(c.pack), id);
        EXPECT_EQ(tool::DLC::getEnumFromCdbId(id), c.pack) << id.utf8();
    }
    for (const char16_t* other : {u"Mirefang", u"purple", u"", u"Purple "})
        EXPECT_FALSE(tool::DLC::getEnumFromCdbId(rt::String::fromUnits(other))) << rt::String::fromUnits(other).utf8();
    EXPECT_FALSE(tool::DLC::getEnumFromCdbId(rt::String()));
}

TEST_F(tool_DLC, DisplayNamesComeFromTheCurrentCatalogue) {
    const rt::String mirefang = u"cca1614eead105d56b45fee667362e813d78db96";
    auto* files = new rt::Map<rt::String, rt::Bytes*>();
    // Catalogues key a text known only by its id under the id itself.
    files->set(u"lang/main.en.mo", fixture::catalogue({{mirefang, u"The Mirefang||name of a pack"}}));
    files->set(u"lang/main.fr.mo", fixture::catalogue({{mirefang, u"Le Croc-des-Marais"}}));
    fixture::freshLang(files);
    Lang::sanitize();
    EXPECT_THROW(tool::DLC::getDLCName(tool::DLCId::Mirefang), rt::Error) << "no catalogue before a language is set";

    Lang::set(u"en");
    EXPECT_EQ(tool::DLC::getDLCName(tool::DLCId::Mirefang).toStdString(), "The Mirefang");
    Lang::set(u"fr");
    EXPECT_EQ(tool::DLC::getDLCName(tool::DLCId::Mirefang).toStdString(), "Le Croc-des-Marais");
    // A pack the catalogue lacks shows its message id rather than nothing.
    EXPECT_EQ(tool::DLC::getDLCName(tool::DLCId::Purple).toStdString(), "8ec888832d2fac9dcd73224a3ff4537144959304");

    // The sample catalogues the build packs name all five.
    const char* english[] = {"Emberwold", "The Mirefang", "Quillspire", "The Brinehold", "Purple"};
    fixture::freshLang(fixture::builtCatalogues());
    Lang::set(u"en");
    for (int i = 0; i < 5; i++) EXPECT_EQ(tool::DLC::getDLCName(static_cast<tool::DLCId>(i)).toStdString(), english[i]);
    Lang::initStatics();
}

TEST_F(tool_MusicManager, MusicFoldersFollowTheOptionsAndFallBackToTheDefault) {
    EXPECT_EQ(tool::MusicManager::get_defaultFolder().toStdString(), "orig");
    EXPECT_EQ(joined(tool::MusicManager::getAllMusicFolders()), "chip,orig");
    EXPECT_EQ(tool::MusicManager::getMusicFolder().toStdString(), "orig") << "no options yet";
    Main::ME = new Main();
    Main::ME->options = new Options();
    struct Case {
        const char16_t* chosen;
        const char* folder;
    };
    for (Case c : {Case{u"chip", "chip"}, Case{u"orig", "orig"}, Case{u"default", "orig"}, Case{u"Chip", "orig"}}) {
        Main::ME->options->musicFolder = rt::String::fromUnits(c.chosen);
        EXPECT_EQ(tool::MusicManager::getMusicFolder().toStdString(), c.folder);
    }
    Main::ME->options->musicFolder = u"chip";
    EXPECT_EQ(tool::MusicManager::getMusicFilePath(u"Theme").toStdString(), "music/chip/Theme.ogg");
    EXPECT_EQ(tool::MusicManager::getMusicFilePath(u"Theme", u"orig").toStdString(), "music/orig/Theme.ogg");
}

TEST_F(tool_MusicManager, MusicNamesComeBackFromTheirPaths) {
    struct Case {
        const char16_t* path;
        const char* name;
    };
    const Case cases[] = {{u"music/orig/Theme.ogg", "Theme"}, {u"Theme", "Theme"}, {u"Theme.ogg", "Theme"},
                          {u"a/b.ogg.ogg", "b"},             {u"a/x.oggy", "x"}, {u"dir/", ""},
                          {u"music/orig/The.Boss.ogg", "The.Boss"}};
    for (const Case& c : cases)
        EXPECT_EQ(tool::MusicManager::extractMusicName(rt::String::fromUnits(c.path)).toStdString(), c.name)
            << rt::String::fromUnits(c.path).utf8();
    rt::String path = tool::MusicManager::getMusicFilePath(u"Boss_Fight", u"chip");
    EXPECT_EQ(tool::MusicManager::extractMusicName(path).toStdString(), "Boss_Fight");
}

TEST_F(tool_BankTool, BankPositionInTheRun) {
    pr::Game::ME = new pr::Game();
    pr::Game::ME->data = new tool::GameData();
    EXPECT_FALSE(tool::BankTool::hasGeneratedBank());
    EXPECT_EQ(tool::BankTool::getTransitionsFromBank()->length(), 0) << "no entrance";

    pr::Game::ME->data->bankReplacedLevel = u"C";
    pr::Game::ME->data->bankEntranceLevel = u"Entrance";
    EXPECT_TRUE(tool::BankTool::hasGeneratedBank());
    EXPECT_EQ(tool::BankTool::getBankDepth(), 4);
    EXPECT_EQ(joined(tool::BankTool::getTransitionsFromBank()), "E,F,E,F,G") << "walk order, repeats kept";
    pr::Game::ME->data->bankEntranceLevel = u"D";
    EXPECT_EQ(joined(tool::BankTool::getTransitionsFromBank()), "") << "G leads nowhere";

    pr::Game::ME = nullptr;  // asked outside a run: an error, not a read through null
    EXPECT_THROW(tool::BankTool::hasGeneratedBank(), rt::Error);
}

TEST_F(tool_MusicManager, ATuneMissingFromThePackComesFromTheDefaultFolder) {
    gcore::Res::set_loader(new gcore::res::Loader(new ListedFiles({u"music/chip/Theme.ogg", u"music/orig/Theme.ogg",
                                                                   u"music/orig/Boss.ogg"})));
    Main::ME = new Main();
    Main::ME->options = new Options();
    Main::ME->options->musicFolder = u"chip";
    struct Case {
        const char16_t* name;
        const char16_t* folder;  // null: the chosen one
        const char* path;
    };
    const Case cases[] = {
        {u"Theme", nullptr, "music/chip/Theme.ogg"},
        {u"Boss", nullptr, "music/orig/Boss.ogg"},
        {u"music/orig/Theme.ogg", nullptr, "music/chip/Theme.ogg"},  // a path names its tune
        {u"Theme", u"orig", "music/orig/Theme.ogg"},
        {u"Missing", nullptr, "music/orig/Missing.ogg"},  // the default folder's path, found or not
    };
    for (const Case& c : cases) {
        rt::String folder = c.folder ? rt::String::fromUnits(c.folder) : rt::String();
        EXPECT_EQ(tool::MusicManager::resolveMusicPath(rt::String::fromUnits(c.name), folder).toStdString(), c.path)
            << rt::String::fromUnits(c.name).utf8();
    }
    EXPECT_TRUE(tool::MusicManager::resolveMusicPath(rt::String()).isNull());
}
