#pragma once
// The game's single point of access to shared graphical resources: static fields and functions
// only, no instances. It holds the sprite libraries every screen shares (loaded once, while the
// loading screen shows), the ten on-demand libraries, the level common library of the current
// level kind, the sprite-library cache of the entities (AssetsLibManager), the card-icon tiles
// and the look-ups over them, noise textures and hero colour maps, animation tracks and back
// frames; and the fonts: the font set of a charset and family, the game-wide fonts of the
// current language, and the factories of the screens' texts.
#include <optional>

#include "DynamicLoadAtlas.h"
#include "NoiseTexture.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/MainKey.h"
#include "ui/Text.h"

class AssetsLibManager;

class FontConf;
namespace tool {
class FxTileCache;
}
namespace g2d {
class Font;
class Object;
class Text;
class Tile;
}  // namespace g2d
namespace g3d::mat {
class Texture;
}
namespace gcore::res {
class Image;
class Resource;
}  // namespace gcore::res
namespace gsl {
class RuntimeShader;
}
namespace libs::gfx::slib {
class HSprite;
class SpriteLib;
}  // namespace libs::gfx::slib
namespace gcore {
class JapaneseCharset;
class KoreanCharset;
class TraditionalChineseCharset;
}  // namespace gcore

class Assets {
public:
    // -- start-up --
    // Puts every static back to its initial value (the program initialisation; tests).
    static void initStatics();
    // The loading screen's library, then the language; the root process and its options must
    // exist.
    static void preInit();
    // Loads the game database and every shared library and picture, once; later calls return
    // at once. Always true.
    static bool init();
    // Does nothing.
    static void update();
    // Installs the shader cache shipped in the resources as the renderer's cache and queues its
    // programs for init to compile. Without a shipped cache file nothing is installed: the
    // compiling cache stays, so programs are compiled on first use instead of being drawn with
    // the fallback shader.
    static void preloadShaders();

    // -- on-demand libraries --
    // Every DynamicLoadAtlas as a key, with no library.
    static void initDynamicAtlasByAtlasId();
    static rt::String getAtlasPath(DynamicLoadAtlas id);
    // "atlas/common.atlas", "atlas/common_L2.atlas", "atlas/common_Purple.atlas" for 0, 1, 2;
    // null for any other kind.
    static rt::String getLevelCommonAtlasPath(rt::Int kind);
    // A fresh load of the library, replacing the one stored; a key the map lacks is logged.
    static void loadAtlas(DynamicLoadAtlas id);
    // The stored library, loaded when there is none or it was destroyed; null (and a log line)
    // for a key the map lacks.
    static libs::gfx::slib::SpriteLib* tryGetAtlas(DynamicLoadAtlas id);
    // Destroys the stored library; it stays in the map and the next tryGetAtlas loads it again.
    static void disposeAtlas(DynamicLoadAtlas id);

    // -- level common library --
    // Makes common the library of kind (0, 1 or 2), destroying the one of another kind; nothing
    // when that kind is loaded already. Any other kind is refused before anything is destroyed.
    static void replaceLevelCommonAtlas(rt::Int kind);

    // -- textures and skins --
    static g3d::mat::Texture* getNoiseTexture(NoiseTexture kind);
    // The library of the skin row's model, through the cache.
    static libs::gfx::slib::SpriteLib* getHeroLib(rt::DynRecord* skin);
    // getColorMap of the skin row's model and colorMap.
    static g3d::mat::Texture* getHeroColorMap(rt::DynRecord* skin);
    // The texture of "atlas/" + model + "_" + variant + "_s.png", nearest-neighbour sampled;
    // null when there is no such file.
    static g3d::mat::Texture* getColorMap(const rt::String& model, const rt::String& variant);

    // -- shader cache --
    // Logs a problem of the shader cache at error severity.
    static void onShaderCacheError(const rt::String& message);

    // -- mob sprites --
    // A stand-alone picture of a mob kind in its resting pose, lit by the directional light
    // and, when glow is on and the mob row has an inner glow colour, glowing; no parent. Null
    // for the kinds that have no picture; an id no table names fails.
    static libs::gfx::slib::HSprite* getSprMob(const rt::String& id, bool glow = true);

    // -- icons, banners, controller icon ids --
    // The icon of the truelle row "Diff" + level for 1 to 5, of "Diff" for any other level.
    static g2d::Tile* getDifficulty(rt::Int level);
    // Null while the icons are not cut; a 0 x 0 tile for an id the item sheet lacks.
    static g2d::Tile* getItem(const rt::String& id);
    // Null while the icons are not cut; fails with "unknown mob " + id for an unknown id.
    static g2d::Tile* getMob(const rt::String& id);
    static g2d::Tile* getInfectionRule(const rt::String& id);
    // The 640 x 180 loading-screen banner of a level row (the ".ktx" form before the ".png",
    // the one without blood when blood is off or there is no root process); null when the
    // file is absent.
    static g2d::Tile* getLevelBanner(rt::DynRecord* level);
    // The id of the button picture of a pad button for the family of the current pad (Switch,
    // PlayStation, Xbox, else the touch devices' own); null for a key that is not a pad
    // button and for the whole-axis ids; "btnNone" for no button or one beyond 27.
    static rt::String getControlId(tool::MainKey key);

    // -- animation metadata --
    // Animation name -> track name -> one integer per frame.
    using TrackTable = rt::Map<rt::String, rt::Map<rt::String, rt::Array<rt::Int>*>*>;
    // The track table of a tracks resource (JSON), read once per path.
    static TrackTable* getAnimationTracks(gcore::res::Resource* res);
    // A back-frame range: frames start to end, both included.
    struct FrameRange {
        rt::Int start = 0;
        rt::Int end = 0;
    };
    using BackFrames = rt::Map<rt::String, rt::Map<rt::Int, rt::Array<FrameRange>*>*>;
    // Reads the backFrames sheet into backFramesCache.
    static void initBackFramesCache();
    // Whether the sprite's animation cursor lies in a back-frame range of its group for mode.
    static bool checkBackFrames(libs::gfx::slib::HSprite* spr, rt::Int mode);

    // -- fonts --
    // A configuration with no font, no charset and both flags false.
    static FontConf* defaultFontConf();
    // The fonts of a charset ("latin", "cyrillic", "greek", "thai", "japanese", "korean",
    // "tchinese", "langs", "numbers") in a family; a family the charset does not list becomes
    // "classic". Any other charset fails with "Unknown font category: " + category.
    static FontConf* getFont(const rt::String& category, const rt::String& family);
    // Whether getFont accepts the charset.
    static bool hasFontCategory(const rt::String& category);
    // Sets the fonts the family has for the charset; fields it has none for are left alone.
    static void setFontConfFonts(FontConf* conf, const rt::String& category, const rt::String& family);
    // Makes the fonts of the charset and family the game-wide fonts (on a language or font
    // change). The set must have the 12, 18 and 27 pixel fonts and a button font: every
    // language's charset has them.
    static void initFont(const rt::String& category, const rt::String& family);

    // -- texts --
    // A rich text of the current language under parent, in its font for the device's pixel
    // scale (big: the large size). No text: the empty string through the catalogue.
    static ui::Text* makeText(const rt::String& text, rt::Int color = 0xFFFFFF, bool big = false,
                               g2d::Object* parent = nullptr);
    // A title in the medieval style, in customFont's set when given, else the language's.
    static g2d::Text* makeMedievalText(const rt::String& text, bool big = false, g2d::Object* parent = nullptr,
                                       FontConf* customFont = nullptr);

    // -- fonts in use --
    static g2d::Font* font12;
    static g2d::Font* font18;
    static g2d::Font* font27;
    static g2d::Font* fontOnlyNum16;
    static g2d::Font* buttonFont;
    static FontConf* fontConf;  // of the current language; null until the first initFont

    // -- charsets --
    // The charsets a text accepts when one is given to it explicitly.
    static rt::Array<rt::String>* AVAILABLE_FONTS;
    // A text made only of these characters (the languages' own names) is drawn with "langs".
    static const rt::String FONT_LANGS_CHARS;
    static gcore::TraditionalChineseCharset* tchineseCharset;
    static gcore::JapaneseCharset* japaneseCharset;
    static gcore::KoreanCharset* koreanCharset;

    // -- shared sprite libraries --
    static libs::gfx::slib::SpriteLib* fx;  // "atlas/fxCommon.atlas"
    static tool::FxTileCache* fxTile;       // the effect-tile cache over fx, built with it
    static libs::gfx::slib::SpriteLib* fxEnemy;
    static libs::gfx::slib::SpriteLib* fxWeapon;
    static libs::gfx::slib::SpriteLib* fxDisplace;
    static libs::gfx::slib::SpriteLib* gameElements;
    static libs::gfx::slib::SpriteLib* ui;
    static libs::gfx::slib::SpriteLib* loading;  // loaded first of all, by preInit
    static libs::gfx::slib::SpriteLib* achievements;
    static libs::gfx::slib::SpriteLib* common;  // the level common library loaded
    static libs::gfx::slib::SpriteLib* levelCards;
    static std::optional<rt::Int> currentLevelCommonLoaded;  // kind of common; none at start
    static rt::Map<DynamicLoadAtlas, libs::gfx::slib::SpriteLib*>* dynamicAtlasByAtlasId;
    static AssetsLibManager* lib;

    // -- card icons: six whole-image tiles of one image and one texture --
    static gcore::res::Image* cardIcons;
    static g2d::Tile* truelleIcons;
    static g2d::Tile* itemIcons;
    static g2d::Tile* passiveIcons;
    static g2d::Tile* mobIcons;
    static g2d::Tile* skillIcons;
    static g2d::Tile* infectionIcons;

    // -- animation metadata and start-up state --
    static rt::Map<rt::String, TrackTable*>* animationTracks;  // by resource path; made by init
    static BackFrames* backFramesCache;                        // by animId; null until first use
    static bool initDone;                                      // true once init has started
    // Programs of the shipped shader cache still to compile; filled by preloadShaders, emptied
    // by init.
    static rt::Array<gsl::RuntimeShader*>* shaderQueue;
    // Sub-music names the game looks for in resource paths when it clears the resource cache
    // at a main-level load.
    static rt::Array<rt::String>* PRELOAD_SUB_MUSICS;

private:
    // Builds the tables on first use, so no collected memory is touched before the collector runs.
    static void ensureStatics();
};
