#include "gfxgen/GameAtlases.h"

#include <initializer_list>

#include "gfxgen/AchievementAtlas.h"
#include "gfxgen/ByteWriter.h"
#include "gfxgen/Canvas.h"
#include "gfxgen/FxAtlas.h"

namespace gfxgen {

namespace {

constexpr rt::Int INK = static_cast<rt::Int>(0xFF303848u);
constexpr rt::Int FACE = static_cast<rt::Int>(0xFF5A6A8Au);
constexpr rt::Int LIGHT = static_cast<rt::Int>(0xFF8A9ABAu);
constexpr rt::Int GOLD = static_cast<rt::Int>(0xFFE8B830u);
constexpr rt::Int RED = static_cast<rt::Int>(0xFFD03040u);
constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF40B050u);
constexpr rt::Int CYAN = static_cast<rt::Int>(0xFF40C8E0u);
constexpr rt::Int PURPLE = static_cast<rt::Int>(0xFF9040C0u);
constexpr rt::Int ORANGE = static_cast<rt::Int>(0xFFF08020u);
constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);

constexpr rt::Int PAGE_WIDTH = 128;

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

// One group of an atlas: frames frames of w x h, each a filled ellipse of the colour that
// grows a little with the frame number, so the frames tell apart.
struct Group {
    const char16_t* name;
    rt::Int frames;
    rt::Int w, h;
    rt::Int colour;
    bool plain = false;  // the whole frame one soft shape, no border (effect pictures that get tinted)
    bool square = false;  // with plain: the whole frame filled edge to edge (pictures that get stretched)
};

rt::Int powerOfTwo(rt::Int v) {
    rt::Int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// An atlas of one page in the packers' text layout, frames untrimmed, laid out left to right
// in rows on a page 128 pixels wide. A group of one frame has no index in the file.
void textAtlas(rt::Map<rt::String, rt::Bytes*>* files, const rt::String& name, std::initializer_list<Group> groups) {
    rt::Int x = 0, y = 0, rowHeight = 0;
    auto* places = new rt::Array<rt::Int>();
    for (const Group& g : groups) {
        for (rt::Int f = 0; f < g.frames; f++) {
            if (x + g.w > PAGE_WIDTH) {
                x = 0;
                y += rowHeight + 1;
                rowHeight = 0;
            }
            places->push(x);
            places->push(y);
            x += g.w + 1;
            if (g.h > rowHeight) rowHeight = g.h;
        }
    }
    rt::Int height = powerOfTwo(y + rowHeight);
    Canvas* c = new Canvas(PAGE_WIDTH, height);
    rt::String text = u"\n" + name + u".png\nsize: " + num(PAGE_WIDTH) + u"," + num(height) +
                      u"\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n";
    rt::Int k = 0;
    for (const Group& g : groups) {
        for (rt::Int f = 0; f < g.frames; f++) {
            rt::Int px = places->get(2 * k), py = places->get(2 * k + 1);
            k++;
            if (!g.plain) c->frame(px, py, g.w, g.h, INK);
            rt::Int inset = g.plain ? 0 : g.frames > 1 ? (g.frames - 1 - f) : 1;
            if (2 * inset >= g.w || 2 * inset >= g.h) inset = 0;
            if (g.square)
                c->fill(px, py, g.w, g.h, g.colour);
            else
                c->ellipse(px + inset, py + inset, g.w - 2 * inset, g.h - 2 * inset, g.colour);
            text += rt::String::fromUnits(g.name) + u"\n  rotate: false\n  xy: " + num(px) + u", " + num(py) +
                    u"\n  size: " + num(g.w) + u", " + num(g.h) + u"\n  orig: " + num(g.w) + u", " + num(g.h) +
                    u"\n  offset: 0, 0\n  index: " + num(g.frames > 1 ? f : -1) + u"\n";
        }
    }
    files->set(u"atlas/" + name + u".png", c->toPNG());
    files->set(u"atlas/" + name + u".atlas", rt::Bytes::ofText(text + u"\n"));
}

void atlases(rt::Map<rt::String, rt::Bytes*>* files) {
    // The shared libraries of every screen.
    textAtlas(files, u"loading",
              {{u"loadingBar", 1, 48, 6, GOLD}, {u"loadingSpinner", 4, 12, 12, WHITE}, {u"loading", 6, 16, 16, GOLD}});
    // The common effects atlas, with the title screens' ambient effects among its pictures.
    FxAtlas::make(files);
    textAtlas(files, u"fxEnemy", {{u"fxEnemyHit", 3, 10, 10, RED}, {u"fxEnemyBullet", 1, 6, 6, ORANGE}});
    textAtlas(files, u"fxWeapon", {{u"fxSlash", 3, 16, 8, WHITE}, {u"fxArrowTrail", 1, 12, 2, LIGHT}});
    textAtlas(files, u"fxDisplace", {{u"fxDisplaceRing", 1, 16, 16, CYAN}});
    textAtlas(files, u"gameElements",
              {{u"gold", 4, 6, 6, GOLD}, {u"cell", 1, 6, 6, CYAN}, {u"chest", 1, 16, 12, FACE},
               // The focus arrow and corners of menus, the pointer of tooltips.
               {u"uiArrow", 1, 8, 8, WHITE}, {u"uiCorner", 1, 4, 4, WHITE}, {u"uiTipPointer", 1, 8, 6, WHITE},
               // The custom game screen's lock mark of settings that turn achievements off, and
               // the "none" choice of its icon sliders.
               {u"metaLock", 1, 8, 8, GOLD}, {u"forbidden", 1, 12, 12, RED},
               // The title screens' birds, crows and flying bats (animations, drawn white and tinted).
               {u"smallBird", 3, 6, 4, WHITE}, {u"bird", 3, 10, 6, WHITE}, {u"critterCrowFly", 4, 12, 8, WHITE},
               {u"brigittePurple", 4, 12, 8, WHITE},
               // The bat of the stand-alone mob pictures.
               {u"brigitte", 4, 12, 8, LIGHT},
               // The pieces of ligaments: eight bramble variants and the neck link.
               {u"ligamentBramble1", 1, 12, 6, GREEN}, {u"ligamentBramble2", 1, 12, 6, GREEN},
               {u"ligamentBramble3", 1, 12, 6, GREEN}, {u"ligamentBramble4", 1, 12, 6, GREEN},
               {u"ligamentBramble5", 1, 12, 6, GREEN}, {u"ligamentBramble6", 1, 12, 6, GREEN},
               {u"ligamentBramble7", 1, 12, 6, GREEN}, {u"ligamentBramble8", 1, 12, 6, GREEN},
               {u"ceilTurretLink", 1, 8, 4, LIGHT},
               // Chains and hook chains: the rope segments, the links and hook heads of the
               // grappling hooks, and the survival boss's ball and its chain.
               {u"anchorChain0", 2, 12, 4, LIGHT}, {u"smallChain", 2, 8, 4, LIGHT}, {u"hook", 1, 10, 8, LIGHT},
               {u"hookArrow", 1, 10, 6, PURPLE}, {u"hookChain", 2, 8, 4, LIGHT}, {u"kunai", 1, 10, 6, LIGHT},
               {u"servanteChain", 2, 10, 4, GOLD}, {u"ServanteBall", 1, 16, 16, GOLD},
               // The ornamental line of title cards (drawn white and tinted).
               {u"levelNameLine", 1, 64, 4, WHITE, true},
               // The heart that pays for skills, and the blob and nuclei of a cell picture.
               {u"TavrekHeart", 1, 8, 8, RED}, {u"cytoplasm", 1, 16, 16, WHITE, true}, {u"nucleus", 1, 6, 6, WHITE, true},
               // The stretched blank of small life bars.
               {u"white", 1, 4, 4, WHITE, true, true},
               // The status icons over entities: one per status, the damage buff in four strengths.
               {u"affectStun", 2, 8, 8, GOLD}, {u"affectRoot", 2, 8, 8, GREEN}, {u"affectNextCrit", 2, 8, 8, GOLD},
               {u"affectFrost", 2, 8, 8, CYAN}, {u"affectSlow", 2, 8, 8, CYAN}, {u"affectTime", 2, 8, 8, PURPLE},
               {u"affectNoPower", 2, 8, 8, RED}, {u"hitHeal", 2, 8, 8, GREEN}, {u"affectDmg", 2, 8, 8, RED},
               {u"affectDef", 2, 8, 8, LIGHT}, {u"affectPokemonedOk", 2, 8, 8, GOLD}, {u"skull", 2, 8, 8, WHITE},
               {u"affectTaunt", 2, 8, 8, RED}, {u"affectFireBlue", 1, 8, 8, CYAN}, {u"affectFire", 1, 8, 8, ORANGE},
               {u"affectBleed", 1, 8, 8, RED}, {u"affectPoison", 1, 8, 8, GREEN}, {u"affectShock", 1, 8, 8, PURPLE},
               {u"affectOil", 1, 8, 8, FACE}, {u"affectScoreBonus", 1, 8, 8, GOLD}, {u"affectMark", 1, 8, 8, RED},
               {u"partialBlock", 1, 8, 8, LIGHT}, {u"affectFlyingSword", 1, 8, 8, CYAN},
               {u"affectNotFlyingSword", 1, 8, 8, LIGHT}, {u"hardLightGunMark", 1, 8, 8, GOLD},
               {u"affectSuperBleed", 1, 8, 8, RED}, {u"affectWet", 1, 8, 8, CYAN}, {u"affectDmgUp0", 1, 8, 8, ORANGE},
               {u"affectDmgUp1", 1, 8, 8, ORANGE}, {u"affectDmgUp2", 1, 8, 8, RED}, {u"affectDmgUp3", 1, 8, 8, RED},
               // Blood decals (drawn white and tinted by their colour) and the camera's focus overlay.
               {u"bloodSplatter", 3, 10, 10, WHITE}, {u"bloodDots", 3, 8, 8, WHITE}, {u"bloodDirectional", 2, 12, 4, WHITE},
               {u"focus", 1, 8, 8, WHITE},
               // The level's critters (drawn white, shown as black silhouettes), and the stand-in
               // picture a critter shows until its kind sets its own.
               {u"todoPink", 1, 6, 6, PURPLE}, {u"bat", 4, 10, 6, WHITE}, {u"batSleep", 2, 4, 8, WHITE},
               {u"critterCrowIdle", 2, 10, 10, WHITE}, {u"critterCrowIdleBack", 2, 10, 10, WHITE},
               {u"critterCrowPick", 3, 10, 10, WHITE}, {u"critterRatRun", 4, 10, 5, WHITE},
               {u"critterRatSit", 2, 8, 7, WHITE}, {u"critterRatSitBack", 2, 8, 7, WHITE},
               {u"critterRatTransition", 3, 9, 6, WHITE}});
    AchievementAtlas::make(files);
    textAtlas(files, u"levelCards",
              {{u"cardPrisonStart", 1, 32, 20, FACE}, {u"cardTrainingDojo", 1, 32, 20, GREEN},
               {u"cardBossRushHUB", 1, 32, 20, RED}});
    // The splash screen's animated logo: a character of eight frames above a caption.
    textAtlas(files, u"uzLogoAnim", {{u"chara", 8, 24, 24, GREEN}, {u"caption", 1, 64, 12, WHITE}});
    // The level common libraries, one per kind.
    textAtlas(files, u"common", {{u"torch", 3, 6, 12, ORANGE}, {u"door", 1, 16, 24, FACE}});
    textAtlas(files, u"common_L2", {{u"torch", 3, 6, 12, CYAN}, {u"door", 1, 16, 24, LIGHT}});
    textAtlas(files, u"common_Purple", {{u"torch", 3, 6, 12, PURPLE}, {u"door", 1, 16, 24, PURPLE}});
    // The on-demand libraries.
    textAtlas(files, u"lore", {{u"loreBook", 1, 12, 12, GOLD}});
    textAtlas(files, u"friends", {{u"friendIdle", 2, 12, 16, GREEN}});
    textAtlas(files, u"fxMamaTick", {{u"fxMamaTickSpit", 3, 10, 10, GREEN}});
    textAtlas(files, u"fxQueen", {{u"fxQueenSlash", 3, 16, 8, GOLD}});
    textAtlas(files, u"fxLevelFire", {{u"fxFire", 4, 8, 12, ORANGE}});
    textAtlas(files, u"fxLevelWind", {{u"fxWind", 3, 16, 4, WHITE}});
    textAtlas(files, u"fxLevelCandle", {{u"fxCandle", 3, 4, 8, GOLD}});
    textAtlas(files, u"fxLevelGodRay", {{u"fxGodRay", 1, 16, 32, WHITE}});
    textAtlas(files, u"fxRirad", {{u"fxRiradOrb", 3, 10, 10, PURPLE}});
    textAtlas(files, u"fxVozav", {{u"fxVozavScythe", 3, 16, 16, RED}});
    // A mob, the hero's skin and a level, as entities and the level process ask for them.
    textAtlas(files, u"zombie", {{u"idle", 2, 12, 16, GREEN}, {u"walk", 4, 12, 16, GREEN}});
    // A statue that starts inactive and has a resting animation, and a fly that rests flying:
    // the stand-alone mob pictures of shrines and the infection preview.
    textAtlas(files, u"Statue4", {{u"inactive", 1, 16, 24, FACE}, {u"idle", 3, 16, 24, LIGHT}});
    textAtlas(files, u"macFly", {{u"fly", 2, 10, 8, WHITE}});
    textAtlas(files, u"hero", {{u"idle", 2, 12, 16, LIGHT}, {u"run", 4, 12, 16, LIGHT}, {u"head", 1, 8, 8, GOLD},
                               {u"atkA", 4, 16, 16, LIGHT}, {u"atkB", 4, 16, 16, LIGHT}, {u"atkC", 5, 18, 16, LIGHT},
                               {u"shoot", 3, 14, 16, LIGHT}});
    textAtlas(files, u"prisonStart", {{u"wall", 1, 16, 16, FACE}, {u"ground", 1, 16, 8, INK},
                                      {u"bgSky", 1, 32, 16, CYAN}, {u"bgHills", 2, 24, 12, GREEN}});
    // Per-frame values of the hero's animations, stored beside its atlas: where the head sits
    // in each frame of the run and of the idle breath.
    files->set(u"atlas/hero_tracks.json",
               rt::Bytes::ofText(u"{\"run\": {\"headX\": [0, 1, 0, -1], \"headY\": [-12, -13, -12, -13]},\n"
                                 u" \"idle\": {\"headY\": [-12, -11]}}\n"));
}

// The card icons: a grid of 24 x 24 squares, 8 by 8; the square at column x, row y is drawn
// in a colour of its own with a border, so that a wrong cut shows.
void cardIcons(rt::Map<rt::String, rt::Bytes*>* files) {
    constexpr rt::Int SIZE = 24, CELLS = 8;
    const rt::Int colours[] = {RED, GREEN, CYAN, GOLD, PURPLE, ORANGE, LIGHT, WHITE};
    Canvas* c = new Canvas(SIZE * CELLS, SIZE * CELLS);
    for (rt::Int y = 0; y < CELLS; y++)
        for (rt::Int x = 0; x < CELLS; x++) {
            c->frame(x * SIZE, y * SIZE, SIZE, SIZE, INK);
            c->ellipse(x * SIZE + 2, y * SIZE + 2, SIZE - 4, SIZE - 4, colours[(x + 3 * y) % CELLS]);
        }
    files->set(u"cardIcons.png", c->toPNG());
}

// A noise picture: a fixed pseudo-random pattern (a linear congruential sequence from seed).
Canvas* noise(rt::Int size, std::uint32_t seed, bool colour) {
    Canvas* c = new Canvas(size, size);
    std::uint32_t s = seed;
    for (rt::Int y = 0; y < size; y++)
        for (rt::Int x = 0; x < size; x++) {
            s = s * 1664525u + 1013904223u;
            rt::Int r = (s >> 24) & 0xFF, g = colour ? (s >> 16) & 0xFF : r, b = colour ? (s >> 8) & 0xFF : r;
            c->set(x, y, static_cast<rt::Int>(0xFF000000u | (r << 16) | (g << 8) | b));
        }
    return c;
}

// A KTX 1.1 file of uncompressed 4-4-4-4 pixels, one level, rows top first.
rt::Bytes* ktx4444(Canvas* c) {
    ByteWriter* w = new ByteWriter();
    for (rt::Int b : {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A}) w->u8(b);
    w->u32(0x04030201);
    // glType UNSIGNED_SHORT_4_4_4_4, glTypeSize 2, glFormat and base format RGBA, internal RGBA4.
    for (rt::Int v : {0x8033, 2, 0x1908, 0x8056, 0x1908}) w->u32(v);
    for (rt::Int v : {c->width, c->height, rt::Int{0}, rt::Int{0}, rt::Int{1}, rt::Int{1}, rt::Int{0}}) w->u32(v);
    w->u32(c->width * c->height * 2);
    for (rt::Int y = 0; y < c->height; y++)
        for (rt::Int x = 0; x < c->width; x++) {
            auto p = static_cast<std::uint32_t>(c->get(x, y));
            rt::Int a = p >> 28, r = (p >> 20) & 0xF, g = (p >> 12) & 0xF, b = (p >> 4) & 0xF;
            w->u16((r << 12) | (g << 8) | (b << 4) | a);
        }
    return w->bytes();
}

void textures(rt::Map<rt::String, rt::Bytes*>* files) {
    files->set(u"perlinNoise.png", noise(64, 1, false)->toPNG());
    files->set(u"rgbNoise.png", noise(64, 2, true)->toPNG());
    // The black and white noise that makes an intangible entity flicker.
    files->set(u"shaderBlackWhitex1000.png", noise(64, 6, false)->toPNG());
    files->set(u"rgbCloud.ktx", ktx4444(noise(32, 3, true)));
    files->set(u"darknessCloud.ktx", ktx4444(noise(32, 4, false)));
    files->set(u"darknessScreenEffect.ktx", ktx4444(noise(32, 5, false)));
    // A colour grading strip of the level layers: dark blue shadows to warm highlights.
    Canvas* gradient = new Canvas(64, 4);
    for (rt::Int x = 0; x < 64; x++)
        for (rt::Int y = 0; y < 4; y++)
            gradient->set(x, y, static_cast<rt::Int>(0xFF000000u | ((x * 4) << 16) | ((x * 3) << 8) | (96 - x)));
    files->set(u"gradients/prisonStart.png", gradient->toPNG());
    // The maker's logo on the splash screen, drawn unscaled: a gold disc in a framed panel.
    Canvas* logo = new Canvas(96, 64);
    logo->fill(0, 0, 96, 64, FACE);
    logo->frame(0, 0, 96, 64, INK);
    logo->ellipse(32, 16, 32, 32, GOLD);
    files->set(u"orvan.ktx", ktx4444(logo));
    // The hero's colour map: one row of the palette the skin's shader reads.
    Canvas* map = new Canvas(16, 1);
    const rt::Int palette[] = {INK, FACE, LIGHT, GOLD, RED, GREEN, CYAN, PURPLE};
    for (rt::Int x = 0; x < 16; x++) map->set(x, 0, palette[x % 8]);
    files->set(u"atlas/hero_default_s.png", map->toPNG());
    // The loading-screen banner of the first level, with and without blood.
    for (bool blood : {true, false}) {
        Canvas* b = new Canvas(640, 180);
        b->fill(0, 0, 640, 180, blood ? RED : FACE);
        b->frame(0, 0, 640, 180, INK);
        b->ellipse(280, 50, 80, 80, blood ? INK : GOLD);
        files->set(rt::String(u"textures/loadingScreens/PrisonStart") + rt::String::fromUnits(blood ? u".png" : u"_noblood.png"), b->toPNG());
    }
}

}  // namespace

void GameAtlases::make(rt::Map<rt::String, rt::Bytes*>* files) {
    atlases(files);
    cardIcons(files);
    textures(files);
}

}  // namespace gfxgen
