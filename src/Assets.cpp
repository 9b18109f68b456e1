#include "Assets.h"

#include "AssetsLibManager.h"
#include "Boot.h"
#include "Const.h"
#include "Data.h"
#include "FontConf.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Font.h"
#include "g2d/FontChar.h"
#include "g2d/Text.h"
#include "gcore/Charset.h"
#include "gcore/JapaneseCharset.h"
#include "gcore/KoreanCharset.h"
#include "gcore/Res.h"
#include "gcore/TraditionalChineseCharset.h"
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pad.h"
#include "gcore/fs/FileEntry.h"
#include "gcore/fs/MultiFileSystem.h"
#include "gcore/fmt/pak/FileSystem.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "gsl/CacheFile.h"
#include "gsl/ShaderList.h"
#include "tool/ShaderTool.h"
#include "ui/Console.h"
#include "gcore/res/Any.h"
#include "gcore/res/BitmapFont.h"
#include "gcore/res/Image.h"
#include "gcore/res/Loader.h"
#include "libs/data/GetText.h"
#include "libs/gfx/GamePad.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/_AnimManager/AnimInstance.h"
#include "libs/gfx/slib/assets/Atlas.h"
#include "tool/FxTileCache.h"
#include "pl/FontUtils.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "tool/Controller.h"
#include "tool/LogUtils.h"
#include "ui/Text.h"

namespace {

// One row of the font table: the families and charsets it serves and the file of each field,
// null where the family has none. "e/" + name stands for "fonts/exported/" + name + ".fnt", a
// plain name for "fonts/" + name + ".fnt".
struct FontRow {
    std::initializer_list<const char16_t*> families;
    std::initializer_list<const char16_t*> categories;
    const char16_t* font8;
    const char16_t* font12;
    const char16_t* font18;
    const char16_t* font27;
    const char16_t* medievalFont8;
    const char16_t* medievalFont12;
    const char16_t* medievalFont18;
    const char16_t* medievalFont27;
    const char16_t* medievalFont48;
    const char16_t* buttonFont;
};

constexpr const char16_t* NONE = nullptr;
constexpr const char16_t* FRANKLIN = u"franklin_gothic_medium_regular_7_pixel";

const FontRow FONT_ROWS[] = {
    {{u"classic"}, {u"latin"}, u"nova_flat_book_8", u"e/latin_12", u"e/latin_18", u"e/latin_27",
     u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_27",
     u"e/latin_medieval_48", u"victor_pixel_8"},
    {{u"legacy"}, {u"latin"}, u"nova_flat_book_8", u"nova_flat_book_12", u"e/latin_18", u"e/latin_27",
     u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_18", u"e/latin_medieval_27",
     u"e/latin_medieval_48", u"victor_pixel_8"},
    {{u"classic", u"legacy"}, {u"cyrillic", u"greek"}, u"e/cyrillic_12", u"e/cyrillic_12", u"e/cyrillic_18",
     u"e/cyrillic_27", NONE, NONE, NONE, NONE, NONE, FRANKLIN},
    {{u"classic", u"legacy"}, {u"japanese"}, u"e/japanese_12", u"e/japanese_12", u"e/japanese_18",
     u"e/japanese_26", NONE, NONE, NONE, NONE, NONE, u"victor_pixel_8"},
    {{u"classic", u"legacy"}, {u"korean"}, u"e/korean_12", u"e/korean_12", u"e/korean_18", u"e/korean_27", NONE,
     NONE, NONE, NONE, NONE, u"noto_sans_cjk_kr_regular_pixel"},
    {{u"classic", u"legacy"}, {u"tchinese"}, u"e/tchinese_12", u"e/tchinese_12", u"e/tchinese_18",
     u"e/tchinese_26", NONE, NONE, NONE, NONE, NONE, u"ar_pl_pixel"},
    {{u"classic", u"legacy"}, {u"thai"}, u"e/thai_12", u"e/thai_12", u"e/thai_18", u"e/thai_27", NONE, NONE, NONE,
     NONE, NONE, u"victor_pixel_8"},
    {{u"classic", u"legacy"}, {u"langs"}, u"e/langs_12", u"e/langs_12", u"e/langs_18", u"e/langs_27", NONE, NONE,
     NONE, NONE, NONE, NONE},
    {{u"arial"}, {u"latin"}, u"e/latin_arial_12", u"e/latin_arial_12", u"e/latin_arial_18", u"e/latin_arial_27",
     NONE, NONE, NONE, NONE, NONE, u"victor_pixel_8"},
    {{u"arial"}, {u"cyrillic", u"greek"}, u"e/cyrillic_arial_12", u"e/cyrillic_arial_12", u"e/cyrillic_arial_18",
     u"e/cyrillic_arial_27", NONE, NONE, NONE, NONE, NONE, FRANKLIN},
    {{u"adys"}, {u"latin"}, NONE, u"e/latin_adys_12", u"e/latin_adys_18", u"e/latin_adys_27", NONE, NONE, NONE,
     NONE, NONE, u"victor_pixel_8"},
    {{u"adys"}, {u"cyrillic", u"greek"}, NONE, u"e/cyrillic_adys_12", u"e/cyrillic_adys_18",
     u"e/cyrillic_adys_27", NONE, NONE, NONE, NONE, NONE, FRANKLIN},
    {{u"avril"}, {u"latin"}, NONE, u"e/avril_18", u"e/avril_27", u"e/avril_48", NONE, NONE, u"e/avril_18",
     u"e/avril_27", u"e/avril_48", FRANKLIN},
    {{u"nightcall"}, {u"numbers"}, NONE, u"e/nightcall_20", u"e/nightcall_30", u"e/nightcall_45", NONE, NONE,
     NONE, NONE, NONE, NONE},
    {{u"ctt"}, {u"numbers"}, NONE, u"e/ctt_25", u"e/ctt_38", u"e/ctt_48", NONE, NONE, NONE, NONE, NONE, NONE},
};

bool listed(std::initializer_list<const char16_t*> names, const rt::String& name) {
    for (const char16_t* n : names)
        if (name == rt::String::fromUnits(n)) return true;
    return false;
}

// The bitmap-font resource of a table cell: one object per path for the whole run.
gcore::res::BitmapFont* fontFile(const char16_t* cell) {
    rt::String name = rt::String::fromUnits(cell);
    rt::String path = name.startsWith(u"e/") ? u"fonts/exported/" + name.substring(2) + u".fnt"
                                              : u"fonts/" + name + u".fnt";
    return gcore::Res::get_loader()->loadCache<gcore::res::BitmapFont>(path);
}

void assign(gcore::res::BitmapFont*& field, const char16_t* cell) {
    if (cell) field = fontFile(cell);
}

// The drawable font of a required field of the configuration.
g2d::Font* required(gcore::res::BitmapFont* file, const char16_t* field, const rt::String& category,
                    const rt::String& family) {
    if (!file)
        throw rt::Error(u"No " + rt::String::fromUnits(field) + u" in the fonts of " + category + u" in " + family);
    return file->toFont();
}

const rt::String UNKNOWN = u"Unknown font category: ";

}  // namespace

g2d::Font* Assets::font12 = nullptr;
g2d::Font* Assets::font18 = nullptr;
g2d::Font* Assets::font27 = nullptr;
g2d::Font* Assets::fontOnlyNum16 = nullptr;
g2d::Font* Assets::buttonFont = nullptr;
FontConf* Assets::fontConf = nullptr;
rt::Array<rt::String>* Assets::AVAILABLE_FONTS = nullptr;
const rt::String Assets::FONT_LANGS_CHARS = u"nsraeucovmскиทยългаνικньñüiçtpâêEgFDIРTБΕSУїRăčšPlhkйλурη日ά한국体中本어简文語繁體ไ";
gcore::TraditionalChineseCharset* Assets::tchineseCharset = nullptr;
gcore::JapaneseCharset* Assets::japaneseCharset = nullptr;
gcore::KoreanCharset* Assets::koreanCharset = nullptr;
libs::gfx::slib::SpriteLib* Assets::fx = nullptr;
tool::FxTileCache* Assets::fxTile = nullptr;
libs::gfx::slib::SpriteLib* Assets::fxEnemy = nullptr;
libs::gfx::slib::SpriteLib* Assets::fxWeapon = nullptr;
libs::gfx::slib::SpriteLib* Assets::fxDisplace = nullptr;
libs::gfx::slib::SpriteLib* Assets::gameElements = nullptr;
libs::gfx::slib::SpriteLib* Assets::ui = nullptr;
libs::gfx::slib::SpriteLib* Assets::loading = nullptr;
libs::gfx::slib::SpriteLib* Assets::achievements = nullptr;
libs::gfx::slib::SpriteLib* Assets::common = nullptr;
libs::gfx::slib::SpriteLib* Assets::levelCards = nullptr;
std::optional<rt::Int> Assets::currentLevelCommonLoaded;
rt::Map<DynamicLoadAtlas, libs::gfx::slib::SpriteLib*>* Assets::dynamicAtlasByAtlasId = nullptr;
AssetsLibManager* Assets::lib = nullptr;
gcore::res::Image* Assets::cardIcons = nullptr;
g2d::Tile* Assets::truelleIcons = nullptr;
g2d::Tile* Assets::itemIcons = nullptr;
g2d::Tile* Assets::passiveIcons = nullptr;
g2d::Tile* Assets::mobIcons = nullptr;
g2d::Tile* Assets::skillIcons = nullptr;
g2d::Tile* Assets::infectionIcons = nullptr;
rt::Map<rt::String, Assets::TrackTable*>* Assets::animationTracks = nullptr;
Assets::BackFrames* Assets::backFramesCache = nullptr;
bool Assets::initDone = false;
rt::Array<gsl::RuntimeShader*>* Assets::shaderQueue = nullptr;
rt::Array<rt::String>* Assets::PRELOAD_SUB_MUSICS = nullptr;

void Assets::initStatics() {
    font12 = font18 = font27 = fontOnlyNum16 = buttonFont = nullptr;
    fontConf = nullptr;
    AVAILABLE_FONTS = nullptr;
    tchineseCharset = nullptr;
    japaneseCharset = nullptr;
    koreanCharset = nullptr;
    fxTile = nullptr;
    fx = fxEnemy = fxWeapon = fxDisplace = gameElements = ui = loading = achievements = common = levelCards = nullptr;
    currentLevelCommonLoaded = std::nullopt;
    dynamicAtlasByAtlasId = nullptr;
    lib = nullptr;
    cardIcons = nullptr;
    truelleIcons = itemIcons = passiveIcons = mobIcons = skillIcons = infectionIcons = nullptr;
    animationTracks = nullptr;
    backFramesCache = nullptr;
    initDone = false;
    shaderQueue = nullptr;
    PRELOAD_SUB_MUSICS = nullptr;
    ensureStatics();
}

void Assets::ensureStatics() {
    if (AVAILABLE_FONTS) return;
    AVAILABLE_FONTS = new rt::Array<rt::String>(
        {u"latin", u"schinese", u"tchinese", u"greek", u"cyrillic", u"korean", u"japanese", u"thai"});
    // The East-Asian sets carry their scripts' line-breaking rules; they never change, so the
    // program shares one of each.
    tchineseCharset = gcore::TraditionalChineseCharset::instance();
    japaneseCharset = gcore::JapaneseCharset::instance();
    koreanCharset = gcore::KoreanCharset::instance();
    PRELOAD_SUB_MUSICS = new rt::Array<rt::String>({u"shop_loop_food", u"shop_loop_forge", u"shop_loop1", u"vh_eliteloops"});
}

// -- start-up --

void Assets::preInit() {
    loading = libs::gfx::slib::assets::Atlas::load(u"atlas/loading.atlas");
    Lang::sanitize();
    Lang::checkDone = true;
    Main::ME->options->applyLang();
    // The console attaches itself to the root process and becomes ui::Console::ME.
    ui::Console::create();
}

bool Assets::init() {
    if (initDone) return true;
    initDone = true;
    animationTracks = new rt::Map<rt::String, TrackTable*>();
    Boot::tryRender();
    Data::loadFrom(Const::CDB_PATH, false);
    Boot::tryRender();
    Boot::tryRender();
    Boot::tryRender();
    lib = new AssetsLibManager();
    initDynamicAtlasByAtlasId();
    using libs::gfx::slib::assets::Atlas;
    ui = Atlas::load(u"atlas/ui.atlas");
    achievements = Atlas::load(u"atlas/achievements.atlas");
    fx = Atlas::load(u"atlas/fxCommon.atlas");
    fxEnemy = Atlas::load(u"atlas/fxEnemy.atlas");
    fxWeapon = Atlas::load(u"atlas/fxWeapon.atlas");
    fxDisplace = Atlas::load(u"atlas/fxDisplace.atlas");
    gameElements = Atlas::load(u"atlas/gameElements.atlas");
    levelCards = Atlas::load(u"atlas/levelCards.atlas");
    fxTile = new tool::FxTileCache(fx);
    rt::String iconPath = gcore::Res::get_loader()->exists(u"cardIcons.ktx") ? u"cardIcons.ktx" : u"cardIcons.png";
    cardIcons = gcore::Res::load(iconPath)->toImage();
    // One image and one texture; each family gets a tile of its own to cut from.
    for (g2d::Tile** family : {&truelleIcons, &itemIcons, &passiveIcons, &skillIcons, &mobIcons, &infectionIcons}) {
        *family = cardIcons->toTile();
        Boot::tryRender();
    }
    // The heads-up display's level logos (ui::hud::LevelLogos) are made here, followed by a
    // forced frame, once the heads-up display exists.
    // Every program of the shipped cache is compiled now, while the loading screen shows, so
    // that none is compiled during play.
    while (shaderQueue && !shaderQueue->isEmpty()) {
        gsl::RuntimeShader* shader = shaderQueue->shift();
        if (g3d::Engine::CURRENT) g3d::Engine::CURRENT->driver->selectShader(shader);
        Boot::tryRender();
    }
    return true;
}

namespace {
// Set while the fallback program of a missing combination is being linked.
bool linkingFallback = false;
}  // namespace

void Assets::preloadShaders() {
    gcore::res::Loader* loader = gcore::Res::get_loader();
    if (loader && (dynamic_cast<gcore::fs::MultiFileSystem*>(loader->fs) ||
                   dynamic_cast<gcore::fmt::pak::FileSystem*>(loader->fs))) {
        gsl::CacheFile::FILENAME = u"shaders.cache";
        gsl::CacheFile::USE_RESOURCE = true;
    }
    // A cache that may not compile would draw every program it lacks with the fallback shader:
    // without a shipped cache the compiling cache stays in place.
    if (!gsl::CacheFile::fileExists(gsl::CacheFile::FILENAME)) return;
    auto* cache = new gsl::CacheFile(false, false);
    cache->onNewShader = [](gsl::RuntimeShader* shader) {
        tool::ShaderCacheErrorData* info = tool::ShaderTool::getErrorDataFromRuntimeShader(shader);
        onShaderCacheError(u"Shader compiled at runtime: " + info->shaderLinker + u" - " +
                           info->missingCombinationLiteral);
    };
    cache->onMissingShader = [cache](gsl::ShaderList* shaders) {
        tool::ShaderCacheErrorData* info = tool::ShaderTool::getErrorDataFromShaderList(shaders);
        onShaderCacheError(u"Shader missing from cache: " + info->shaderLinker + u" - " +
                           info->missingCombinationLiteral);
        // A cache that lacks the fallback program too would ask for it again and again: that
        // one program is compiled, once (the cache keeps it under its combination).
        if (linkingFallback) return cache->gsl::Cache::compileRuntimeShader(shaders);
        auto* output = new gsl::Output(gsl::Output::Kind::Value);
        output->path = u"output.color";
        gsl::Shader* linker = cache->getLinkShader(new rt::Array<gsl::Output*>({output}));
        linkingFallback = true;
        gsl::RuntimeShader* fallback = nullptr;
        try {
            fallback = cache->link(tool::ShaderTool::createFallbackShaderList(linker));
        } catch (...) {
            linkingFallback = false;
            throw;
        }
        linkingFallback = false;
        return fallback;
    };
    gsl::Cache::set(cache);
    shaderQueue = new rt::Array<gsl::RuntimeShader*>();
    for (gsl::RuntimeShader* r : *cache->runtimeShaders) shaderQueue->push(r);
}

void Assets::update() {}

// -- on-demand libraries --

void Assets::initDynamicAtlasByAtlasId() {
    dynamicAtlasByAtlasId = new rt::Map<DynamicLoadAtlas, libs::gfx::slib::SpriteLib*>();
    for (DynamicLoadAtlas id : DYNAMIC_LOAD_ATLASES) dynamicAtlasByAtlasId->set(id, nullptr);
}

rt::String Assets::getAtlasPath(DynamicLoadAtlas id) {
    static const char16_t* const PATHS[] = {u"atlas/lore.atlas",          u"atlas/friends.atlas",
                                            u"atlas/fxMamaTick.atlas",    u"atlas/fxQueen.atlas",
                                            u"atlas/fxLevelFire.atlas",   u"atlas/fxLevelWind.atlas",
                                            u"atlas/fxLevelCandle.atlas", u"atlas/fxLevelGodRay.atlas",
                                            u"atlas/fxRirad.atlas",       u"atlas/fxVozav.atlas"};
    auto i = static_cast<rt::Int>(id);
    return i >= 0 && i < 10 ? rt::String::fromUnits(PATHS[i]) : rt::String();
}

rt::String Assets::getLevelCommonAtlasPath(rt::Int kind) {
    switch (kind) {
        case 0: return u"atlas/common.atlas";
        case 1: return u"atlas/common_L2.atlas";
        case 2: return u"atlas/common_Purple.atlas";
        default: return rt::String();
    }
}

void Assets::loadAtlas(DynamicLoadAtlas id) {
    if (!dynamicAtlasByAtlasId || !dynamicAtlasByAtlasId->exists(id)) {
        tool::LogUtils::logError(u"Could not find atlas " + dynamicLoadAtlasName(id));
        return;
    }
    dynamicAtlasByAtlasId->set(id, libs::gfx::slib::assets::Atlas::load(getAtlasPath(id)));
}

libs::gfx::slib::SpriteLib* Assets::tryGetAtlas(DynamicLoadAtlas id) {
    if (!dynamicAtlasByAtlasId || !dynamicAtlasByAtlasId->exists(id)) {
        tool::LogUtils::logError(u"Could not find atlas " + dynamicLoadAtlasName(id));
        return nullptr;
    }
    libs::gfx::slib::SpriteLib* stored = dynamicAtlasByAtlasId->get(id);
    if (!stored || !stored->pages || stored->pages->isEmpty()) loadAtlas(id);
    return dynamicAtlasByAtlasId->get(id);
}

void Assets::disposeAtlas(DynamicLoadAtlas id) {
    if (!dynamicAtlasByAtlasId || !dynamicAtlasByAtlasId->exists(id)) {
        tool::LogUtils::logError(u"Could not find atlas " + dynamicLoadAtlasName(id));
        return;
    }
    if (libs::gfx::slib::SpriteLib* stored = dynamicAtlasByAtlasId->get(id)) stored->destroy();
}

// -- level common library --

void Assets::replaceLevelCommonAtlas(rt::Int kind) {
    if (currentLevelCommonLoaded && *currentLevelCommonLoaded == kind) return;
    rt::String path = getLevelCommonAtlasPath(kind);
    // Refused before the library in use is destroyed: the level keeps a usable common library.
    if (path.isNull()) throw rt::Error(u"No level common atlas of kind " + rt::String::ofInt(kind));
    if (common) common->destroy();
    common = libs::gfx::slib::assets::Atlas::load(path);
    currentLevelCommonLoaded = kind;
}

// -- textures and skins --

g3d::mat::Texture* Assets::getNoiseTexture(NoiseTexture kind) {
    switch (kind) {
        case NoiseTexture::PerlinNoise:
            return gcore::Res::get_loader()->loadCache<gcore::res::Image>(u"perlinNoise.png")->toTexture();
        case NoiseTexture::RgbCloud: return gcore::Res::load(u"rgbCloud.ktx")->toTexture();
        case NoiseTexture::RgbNoise:
            return gcore::Res::get_loader()->loadCache<gcore::res::Image>(u"rgbNoise.png")->toTexture();
        case NoiseTexture::DarknessCloud: return gcore::Res::load(u"darknessCloud.ktx")->toTexture();
        case NoiseTexture::DarknessScreenEffect: return gcore::Res::load(u"darknessScreenEffect.ktx")->toTexture();
    }
    return nullptr;
}

libs::gfx::slib::SpriteLib* Assets::getHeroLib(rt::DynRecord* skin) {
    return lib->get(u"atlas/" + skin->get(u"model").asString() + u".atlas");
}

g3d::mat::Texture* Assets::getHeroColorMap(rt::DynRecord* skin) {
    return getColorMap(skin->get(u"model").asString(), skin->get(u"colorMap").asString());
}

g3d::mat::Texture* Assets::getColorMap(const rt::String& model, const rt::String& variant) {
    rt::String path = u"atlas/" + model + u"_" + variant + u"_s.png";
    if (!gcore::Res::get_loader()->exists(path)) return nullptr;
    g3d::mat::Texture* t = gcore::Res::load(path)->toTexture();
    t->set_filter(g3d::mat::Filter::Nearest);
    return t;
}

// -- shader cache --

void Assets::onShaderCacheError(const rt::String& message) { tool::LogUtils::logError(message); }

// -- icons, banners, controller icon ids --

namespace {

// The square of a TilePos cell ({size, x, y}) cut from a family's tile.
g2d::Tile* iconOf(g2d::Tile* family, const rt::Dyn& pos) {
    rt::Int size = pos.field(u"size").asInt();
    return family->sub(pos.field(u"x").asInt() * size, pos.field(u"y").asInt() * size, size, size);
}

}  // namespace

g2d::Tile* Assets::getDifficulty(rt::Int level) {
    rt::String id = level >= 1 && level <= 5 ? u"Diff" + rt::String::ofInt(level) : rt::String(u"Diff");
    return iconOf(truelleIcons, Data::truelle->byId->get(id)->get(u"tile"));
}

g2d::Tile* Assets::getItem(const rt::String& id) {
    if (!itemIcons) return nullptr;
    rt::DynRecord* row = Data::item->byId->get(id);
    if (!row) return itemIcons->sub(0, 0, 0, 0);
    return iconOf(itemIcons, row->get(u"icon"));
}

g2d::Tile* Assets::getMob(const rt::String& id) {
    if (!mobIcons) return nullptr;
    rt::DynRecord* row = Data::mob->byId->get(id);
    if (!row) throw rt::Error(u"unknown mob " + id);
    return iconOf(mobIcons, row->get(u"icon"));
}

g2d::Tile* Assets::getInfectionRule(const rt::String& id) {
    if (!infectionIcons) return nullptr;
    rt::DynRecord* row = Data::infectionRule->byId->get(id);
    if (!row) throw rt::Error(u"unknown mob " + id);
    return iconOf(infectionIcons, row->get(u"icon"));
}

g2d::Tile* Assets::getLevelBanner(rt::DynRecord* level) {
    gcore::res::Loader* loader = gcore::Res::get_loader();
    rt::String id = level->get(u"id").asString();
    auto preferKtx = [loader](const rt::String& png) {
        rt::String ktx = png.substr(0, png.length() - 4) + u".ktx";
        return loader->exists(ktx) ? ktx : png;
    };
    rt::String normal = preferKtx(u"textures/loadingScreens/" + id + u".png");
    rt::String clean = preferKtx(u"textures/loadingScreens/" + id + u"_noblood.png");
    rt::String path = normal;
    if (!Main::ME || Main::ME->options->noBlood) path = loader->exists(clean) ? clean : normal;
    if (!loader->exists(path)) return nullptr;
    return gcore::Res::load(path)->toTile()->sub(0, 0, 640, 180);
}

namespace {

// The button pictures of pad ids 0 to 27 for each pad family; null for the whole-axis ids.
struct ControlIds {
    const char16_t* switchPad;
    const char16_t* playStation;
    const char16_t* xbox;
    const char16_t* mobile;
};

constexpr ControlIds CONTROL_IDS[28] = {
    {u"switchB", u"ps4Cross", u"btnA", u"mobileA"},
    {u"switchA", u"ps4Circle", u"btnB", u"mobileB"},
    {u"switchY", u"ps4Square", u"btnX", u"mobileX"},
    {u"switchX", u"ps4Triangle", u"btnY", u"mobileY"},
    {u"switchMinus", u"ps4Share", u"btnSelect", u"mobileSelect"},
    {u"switchPlus", u"ps4Options", u"btnStart", u"mobileStart"},
    {u"switchZl", u"ps4Lb", u"btnLt", u"mobileLT"},
    {u"switchZr", u"ps4Rb", u"btnRt", u"mobileRT"},
    {u"switchL", u"ps4La", u"btnLb", u"mobileLB"},
    {u"switchR", u"ps4Ra", u"btnRb", u"mobileRB"},
    {u"switchStickL", u"ps4L3", u"stickLS", u"mobileLStick"},
    {u"switchStickR", u"ps4R3", u"stickRS", u"mobileRStick"},
    {u"switchProDirUp", u"ps4DpadUp", u"xboxDpadUp", u"mobileDPadUp"},
    {u"switchProDirDown", u"ps4DpadDown", u"xboxDpadDown", u"mobileDPadDown"},
    {u"switchProDirLeft", u"ps4DpadLeft", u"xboxDpadLeft", u"mobileDPadLeft"},
    {u"switchProDirRight", u"ps4DpadRight", u"xboxDpadRight", u"mobileDPadRight"},
    {nullptr, nullptr, nullptr, nullptr},
    {u"switchStickArrowLeft", u"ps4StickLLeft", u"StickLLeft", u"mobileStickLLeft"},
    {u"switchStickArrowRight", u"ps4StickLRight", u"StickLRight", u"mobileStickLRight"},
    {nullptr, nullptr, nullptr, nullptr},
    {u"switchStickArrowDown", u"ps4StickLDown", u"StickLDown", u"mobileStickLDown"},
    {u"switchStickArrowUp", u"ps4StickLUp", u"StickLUp", u"mobileStickLUp"},
    {nullptr, nullptr, nullptr, nullptr},
    {u"switchStickRArrowLeft", u"ps4StickRLeft", u"StickRLeft", u"mobileStickRLeft"},
    {u"switchStickRArrowRight", u"ps4StickRRight", u"StickRRight", u"mobileStickRRight"},
    {nullptr, nullptr, nullptr, nullptr},
    {u"switchStickRArrowDown", u"ps4StickRDown", u"StickRDown", u"mobileStickRDown"},
    {u"switchStickRArrowUp", u"ps4StickRUp", u"StickRUp", u"mobileStickRUp"},
};

}  // namespace

rt::String Assets::getControlId(tool::MainKey key) {
    bool playStation = false, switchPad = false, xbox = false;
    libs::gfx::GamePad* gc = Boot::ME && Boot::ME->controller ? Boot::ME->controller->gc : nullptr;
    if (gc && gc->device) {
        playStation = tool::Controller::checkPadName(
            gc, new rt::Array<rt::String>({u"PS4", u"DUALSHOCK 4", u"Sony", u"DualSense", u"PS5"}));
        switchPad = tool::Controller::checkPadName(gc, new rt::Array<rt::String>({u"Nintendo Switch"}));
        xbox = tool::Controller::checkPadName(gc, new rt::Array<rt::String>({u"Xbox"}));
    }
    if (key.kind != tool::MainKey::Kind::MK_Gamepad) return rt::String();
    if (!key.code || *key.code < 0 || *key.code > 27) return u"btnNone";
    const ControlIds& row = CONTROL_IDS[*key.code];
    const char16_t* id = switchPad ? row.switchPad : playStation ? row.playStation : xbox ? row.xbox : row.mobile;
    return id ? rt::String::fromUnits(id) : rt::String();
}

// -- animation metadata --

Assets::TrackTable* Assets::getAnimationTracks(gcore::res::Resource* res) {
    rt::String key = res->entry->get_path();
    if (animationTracks)
        if (TrackTable* hit = animationTracks->get(key)) return hit;
    const rt::Bytes* bytes = res->entry->getBytes();
    rt::Dyn json = rt::Json::parse(bytes->toText());
    auto* table = new TrackTable();
    for (const auto& anim : *json.asRecord()) {
        auto* tracks = new rt::Map<rt::String, rt::Array<rt::Int>*>();
        for (const auto& track : *anim.value.asRecord()) {
            auto* values = new rt::Array<rt::Int>();
            for (const rt::Dyn& v : *track.value.asArray()) values->push(v.asInt());
            tracks->set(track.key, values);
        }
        table->set(anim.key, tracks);
    }
    if (!animationTracks) animationTracks = new rt::Map<rt::String, TrackTable*>();
    animationTracks->set(key, table);
    return table;
}

void Assets::initBackFramesCache() {
    backFramesCache = new BackFrames();
    for (const rt::Dyn& r : *Data::backFrames->all) {
        rt::DynRecord* row = r.asRecord();
        auto* modes = new rt::Map<rt::Int, rt::Array<FrameRange>*>();
        rt::Dyn list = row->get(u"modes");
        if (!list.isNull())
            for (const rt::Dyn& entry : *list.asArray()) {
                rt::Int mode = entry.field(u"mode").asInt();
                rt::Int end = entry.field(u"endFrame").asInt();
                FrameRange range{entry.field(u"startFrame").asInt(), end != 0 ? end : 999};
                if (rt::Array<FrameRange>* ranges = modes->get(mode))
                    ranges->push(range);
                else
                    modes->set(mode, new rt::Array<FrameRange>({range}));
            }
        backFramesCache->set(row->get(u"animId").asString(), modes);
    }
}

bool Assets::checkBackFrames(libs::gfx::slib::HSprite* spr, rt::Int mode) {
    if (!backFramesCache) initBackFramesCache();
    rt::Map<rt::Int, rt::Array<FrameRange>*>* modes = backFramesCache->get(spr->groupName);
    if (!modes) return false;
    rt::Array<FrameRange>* ranges = modes->get(mode);
    if (!ranges) return false;
    for (const FrameRange& r : *ranges) {
        rt::Int c = 0;
        libs::gfx::slib::AnimManager* a = spr->get_anim();
        if (!a->destroyed && !a->stack->isEmpty())
            c = a->stack->get(0)->animCursor;
        else if (spr->frame + 1 == spr->totalFrames())
            c = spr->frame;
        if (r.start <= c && c <= r.end) return true;
    }
    return false;
}

// -- fonts --

FontConf* Assets::defaultFontConf() { return new FontConf(); }

bool Assets::hasFontCategory(const rt::String& category) {
    return listed({u"cyrillic", u"greek", u"latin", u"thai", u"japanese", u"korean", u"tchinese", u"langs",
                   u"numbers"},
                  category);
}

FontConf* Assets::getFont(const rt::String& category, const rt::String& family) {
    ensureStatics();
    rt::String fam = Lang::getCompatibleFonts(category)->contains(family) ? family : rt::String(u"classic");
    FontConf* conf = defaultFontConf();
    if (listed({u"cyrillic", u"greek", u"latin", u"thai"}, category)) {
        conf->legacyFontCompatible = true;
        conf->useLegacyFont = fam == rt::String(u"legacy");
        conf->charset = gcore::Charset::getDefault();
    } else if (listed({u"japanese", u"korean", u"tchinese"}, category)) {
        conf->legacyFontCompatible = true;
        conf->useLegacyFont = fam == rt::String(u"legacy");
        if (category == rt::String(u"japanese"))
            conf->charset = japaneseCharset;
        else if (category == rt::String(u"korean"))
            conf->charset = koreanCharset;
        else
            conf->charset = tchineseCharset;
    } else if (listed({u"langs", u"numbers"}, category)) {
        conf->charset = gcore::Charset::getDefault();
    } else {
        throw rt::Error(UNKNOWN + (category.isNull() ? rt::String(u"null") : category));
    }
    setFontConfFonts(conf, category, fam);
    return conf;
}

void Assets::setFontConfFonts(FontConf* conf, const rt::String& category, const rt::String& family) {
    for (const FontRow& row : FONT_ROWS) {
        if (!listed(row.families, family) || !listed(row.categories, category)) continue;
        assign(conf->font8, row.font8);
        assign(conf->font12, row.font12);
        assign(conf->font18, row.font18);
        assign(conf->font27, row.font27);
        assign(conf->medievalFont8, row.medievalFont8);
        assign(conf->medievalFont12, row.medievalFont12);
        assign(conf->medievalFont18, row.medievalFont18);
        assign(conf->medievalFont27, row.medievalFont27);
        assign(conf->medievalFont48, row.medievalFont48);
        assign(conf->buttonFont, row.buttonFont);
        return;
    }
}

void Assets::initFont(const rt::String& category, const rt::String& family) {
    FontConf* conf = getFont(category, family);
    fontConf = conf;
    struct Slot {
        gcore::res::BitmapFont* file;
        const char16_t* name;
        g2d::Font** field;
    };
    for (Slot s : {Slot{conf->font12, u"font12", &font12}, Slot{conf->font18, u"font18", &font18},
                   Slot{conf->font27, u"font27", &font27}}) {
        g2d::Font* f = required(s.file, s.name, category, family);
        *s.field = f;
        // Characters the font lacks are drawn as the replacement character when the font (or
        // its charset's look-alike) has one; otherwise the font keeps the default its file gave.
        if (g2d::FontChar* replacement = f->charset ? f->charset->resolveChar(0xFFFD, f->glyphs)
                                                    : f->glyphs->get(0xFFFD))
            f->defaultChar = replacement;
        f->charset = conf->charset;
    }
    fontOnlyNum16 = gcore::Res::get_loader()->loadCache<gcore::res::BitmapFont>(u"fonts/nova_flat_book_16.fnt")->toFont();
    buttonFont = required(conf->buttonFont, u"buttonFont", category, family);
}

// -- texts --

namespace {

// A text in the font the configuration draws with at the device's pixel scale. A set without a
// font of that size draws with the game-wide 12-pixel font.
g2d::Text* textIn(FontConf* conf, bool big, bool medieval, g2d::Object* parent) {
    if (!conf) throw rt::Error(u"Fonts are not initialised: call Assets.initFont first");
    pl::MobileFont* pick = pl::FontUtils::getMobileFontFromConfig(conf, big, medieval, false);
    g2d::Font* font = pick->font ? pick->font->toFont() : Assets::font12;
    rt::Float scale = pick->font ? pick->scale : 1;
    g2d::Text* t = g2d::Text::create(font, parent);
    t->set_scaleX(scale);
    t->set_scaleY(scale);
    return t;
}

}  // namespace

ui::Text* Assets::makeText(const rt::String& text, rt::Int color, bool big, g2d::Object* parent) {
    if (!fontConf) throw rt::Error(u"Fonts are not initialised: call Assets.initFont first");
    ui::Text* t = ui::Text::create(parent, big);
    if (color != t->textColor) t->set_textColor(color);
    rt::String shown = text;
    if (shown.isNull()) shown = Lang::t ? Lang::t->untranslated(rt::Dyn(rt::String(u""))) : rt::String(u"");
    t->set_text(shown);
    return t;
}

g2d::Text* Assets::makeMedievalText(const rt::String& text, bool big, g2d::Object* parent, FontConf* customFont) {
    g2d::Text* t = textIn(customFont ? customFont : fontConf, big, true, parent);
    if (!text.isNull()) t->set_text(text);
    return t;
}
