#include "gfxgen/FxAtlas.h"

#include "gfxgen/Canvas.h"

namespace gfxgen {

namespace {

constexpr rt::Int PAGE_WIDTH = 256;
constexpr rt::Int INK = static_cast<rt::Int>(0xFF303848u);
constexpr rt::Int WHITE = static_cast<rt::Int>(0xFFFFFFFFu);
constexpr rt::Int LIGHT = static_cast<rt::Int>(0xFFD8E0F0u);
constexpr rt::Int GOLD = static_cast<rt::Int>(0xFFE8B830u);
constexpr rt::Int RED = static_cast<rt::Int>(0xFFD03040u);
constexpr rt::Int GREEN = static_cast<rt::Int>(0xFF40B050u);
constexpr rt::Int PURPLE = static_cast<rt::Int>(0xFF9040C0u);
constexpr rt::Int BLACK = static_cast<rt::Int>(0xFF000000u);

enum class Shape { Disk, Ring, Bar, Square, Empty, Spark, Soft };

struct Group {
    const char16_t* name;
    rt::Int frames;
    rt::Int w, h;
    Shape shape;
    rt::Int colour;
};

// The pictures the effects engine relies on come first (the rings are the widest); the rest
// are small stand-ins whose only duty is to exist with a frame or a few. The soft shapes are the
// title screens' ambient effects, which tint them.
const Group GROUPS[] = {
    {u"fxLargeHalo", 1, 240, 240, Shape::Ring, WHITE},
    {u"fxHalo", 1, 128, 128, Shape::Ring, WHITE},
    {u"fxDisk", 1, 32, 32, Shape::Disk, WHITE},
    {u"empty", 1, 4, 4, Shape::Empty, 0},
    {u"fxBrutality", 1, 12, 12, Shape::Disk, RED},
    {u"fxFinesse", 1, 12, 12, Shape::Disk, PURPLE},
    {u"fxSurvival", 1, 12, 12, Shape::Disk, GREEN},
    // The bites of a consumed sprite: black disks that grow, drawn by multiplication.
    {u"consumePart", 6, 16, 16, Shape::Disk, BLACK},
    // Groups of the first sample atlas, kept for the libraries' own checks.
    {u"fxSpark", 4, 8, 8, Shape::Spark, GOLD},
    {u"fxSmoke", 3, 12, 12, Shape::Spark, LIGHT},
    {u"fxDot", 1, 4, 4, Shape::Spark, WHITE},
    // Stand-ins, in the order of the tile cache.
    {u"ATSand", 3, 6, 6, Shape::Disk, GOLD},
    {u"Impact", 3, 12, 12, Shape::Ring, WHITE},
    {u"ashParallaxA", 1, 4, 4, Shape::Disk, LIGHT},
    {u"ashParallaxB", 1, 4, 4, Shape::Disk, LIGHT},
    {u"laserBeam", 1, 32, 4, Shape::Bar, WHITE},
    {u"ashParallaxC", 1, 4, 4, Shape::Disk, LIGHT},
    {u"castleKnightSpinFx", 2, 16, 16, Shape::Ring, GOLD},
    {u"beholderWarnShock", 2, 12, 12, Shape::Ring, RED},
    {u"coupDeFoutre", 2, 16, 8, Shape::Bar, WHITE},
    {u"dustLensFG", 1, 16, 16, Shape::Soft, WHITE},
    {u"dust_effect", 3, 8, 8, Shape::Disk, LIGHT},
    {u"ennemyGrenadeBolt", 1, 6, 6, Shape::Disk, RED},
    {u"ennemyGrenadeBoltBoss", 1, 8, 8, Shape::Disk, RED},
    {u"foliageCTParallaxA", 1, 6, 4, Shape::Disk, GREEN},
    {u"foliageCTParallaxB", 1, 6, 4, Shape::Disk, GREEN},
    {u"foliageParallaxA", 1, 6, 4, Shape::Disk, GREEN},
    {u"foliageParallaxB", 1, 6, 4, Shape::Disk, GREEN},
    {u"forbidden", 1, 12, 12, Shape::Ring, RED},
    {u"fxArrow", 1, 12, 4, Shape::Bar, WHITE},
    {u"fxBeam", 1, 32, 6, Shape::Bar, WHITE},
    {u"fxBlackDirt", 3, 4, 4, Shape::Square, INK},
    {u"fxBlurrySmoke", 2, 16, 16, Shape::Soft, WHITE},
    {u"fxBubble", 2, 8, 8, Shape::Ring, WHITE},
    {u"fxSurfaceBubble", 2, 8, 8, Shape::Ring, WHITE},
    {u"fxCircleWhite", 1, 32, 32, Shape::Ring, WHITE},
    {u"fxCircle", 1, 32, 32, Shape::Ring, WHITE},
    {u"fxDirt", 3, 4, 4, Shape::Square, GOLD},
    {u"fxDoor", 1, 8, 16, Shape::Square, LIGHT},
    {u"fxDotLarge", 1, 8, 8, Shape::Disk, WHITE},
    {u"fxDotLarge0", 1, 8, 8, Shape::Disk, WHITE},
    {u"fxDotWhite", 1, 4, 4, Shape::Disk, WHITE},
    {u"fxDotYellow", 1, 4, 4, Shape::Disk, GOLD},
    {u"fxDrip", 2, 4, 8, Shape::Disk, WHITE},
    {u"fxEliteGradient", 1, 16, 16, Shape::Disk, GOLD},
    {u"fxFace", 1, 12, 12, Shape::Disk, LIGHT},
    {u"fxFireBall", 3, 12, 12, Shape::Disk, GOLD},
    {u"fxFireDot", 1, 4, 4, Shape::Disk, GOLD},
    {u"fxFireBallBase", 1, 12, 12, Shape::Disk, GOLD},
    {u"fxFireBallCore", 1, 8, 8, Shape::Disk, WHITE},
    {u"fxFireCore", 1, 8, 8, Shape::Disk, WHITE},
    {u"fxFireHalo", 1, 16, 16, Shape::Ring, GOLD},
    {u"fxFireLarge", 3, 12, 16, Shape::Disk, GOLD},
    {u"fxFireRise", 3, 6, 12, Shape::Disk, GOLD},
    {u"fxFireRiseTurquoise", 3, 6, 12, Shape::Disk, GREEN},
    {u"fxFlatWave", 2, 8, 2, Shape::Soft, WHITE},
    {u"fxFlesh", 3, 6, 6, Shape::Disk, RED},
    {u"fxFragment", 3, 4, 4, Shape::Square, LIGHT},
    {u"fxGib", 3, 6, 6, Shape::Square, RED},
    {u"fxGibWood", 3, 6, 6, Shape::Square, GOLD},
    {u"fxGlowWhite", 1, 16, 16, Shape::Disk, WHITE},
    {u"fxHollowFace", 1, 12, 12, Shape::Ring, LIGHT},
    {u"fxLargeSmoke", 3, 16, 16, Shape::Disk, LIGHT},
    {u"fxLethalFall", 1, 16, 16, Shape::Ring, RED},
    {u"fxLightning", 3, 8, 24, Shape::Bar, WHITE},
    {u"fxLightningA", 3, 8, 24, Shape::Bar, WHITE},
    {u"fxLightningB", 3, 8, 24, Shape::Bar, WHITE},
    {u"fxLightningBall", 2, 12, 12, Shape::Disk, WHITE},
    {u"fxLinePhong", 1, 32, 2, Shape::Bar, WHITE},
    {u"fxLineRed", 1, 32, 2, Shape::Bar, RED},
    {u"fxLineWhite", 1, 32, 2, Shape::Bar, WHITE},
    {u"fxLineWhiteConst", 1, 32, 2, Shape::Bar, WHITE},
    {u"fxLongLine", 1, 64, 2, Shape::Bar, WHITE},
    {u"fxNova", 2, 24, 24, Shape::Ring, WHITE},
    {u"fxParallaxDust", 2, 8, 8, Shape::Soft, WHITE},
    {u"fxParryLine", 1, 24, 2, Shape::Bar, WHITE},
    {u"fxPixelWhite", 1, 2, 2, Shape::Soft, WHITE},
    {u"fxSideRing", 1, 8, 16, Shape::Ring, WHITE},
    {u"fxSlimeGround", 2, 16, 4, Shape::Disk, GREEN},
    {u"fxSlimeLine", 1, 16, 2, Shape::Bar, GREEN},
    {u"fxSmallStar", 2, 6, 6, Shape::Spark, WHITE},
    // The ring of the reward pop-up's burst.
    {u"circleReward", 1, 16, 16, Shape::Ring, WHITE},
    {u"fxSmokeWhite", 5, 12, 12, Shape::Disk, WHITE},
    {u"fxSquareWhite", 1, 8, 8, Shape::Square, WHITE},
    {u"fxStar", 2, 10, 10, Shape::Spark, WHITE},
    {u"fxStrongGlow", 1, 16, 16, Shape::Disk, WHITE},
    {u"fxWarning", 1, 12, 12, Shape::Ring, RED},
    {u"fxWarningB", 1, 12, 12, Shape::Ring, GOLD},
    {u"fxWaterHalo", 1, 16, 16, Shape::Ring, LIGHT},
    {u"fxWhiteSquare", 1, 8, 8, Shape::Square, WHITE},
    {u"goldSpark", 3, 6, 6, Shape::Spark, GOLD},
    {u"goldNugget", 2, 6, 6, Shape::Disk, GOLD},
    {u"portalEnterRing", 1, 24, 24, Shape::Ring, PURPLE},
    {u"root", 2, 8, 16, Shape::Bar, GOLD},
    {u"shieldBubble", 1, 24, 24, Shape::Ring, LIGHT},
    {u"spinnerFx", 3, 16, 16, Shape::Ring, WHITE},
    {u"spinnerFxBlue", 3, 16, 16, Shape::Ring, LIGHT},
    // A named effect beside the cache: the white spinner of a teleport's charge.
    {u"spinnerFxWhite", 3, 16, 16, Shape::Ring, WHITE},
    {u"teleportLightBeam", 1, 8, 32, Shape::Bar, WHITE},
    {u"teleportLightBeamB", 1, 8, 32, Shape::Bar, LIGHT},
    {u"fxNucleusSkin", 1, 12, 12, Shape::Disk, PURPLE},
    {u"fxSpikedCircle", 1, 16, 16, Shape::Ring, RED},
    {u"fxFireRiseBlue", 3, 6, 12, Shape::Disk, LIGHT},
    {u"fxDebugDisc", 1, 16, 16, Shape::Disk, WHITE},
    {u"fxDebugSquare", 1, 16, 16, Shape::Square, WHITE},
    {u"fxDotRed", 1, 4, 4, Shape::Disk, RED},
    {u"ATRockBig", 2, 10, 10, Shape::Square, INK},
    {u"stalactiteSmall", 1, 4, 10, Shape::Bar, INK},
    {u"ATRockSmall", 2, 6, 6, Shape::Square, INK},
    {u"fxBigRock", 1, 16, 16, Shape::Square, INK},
    {u"fxBigGoldenRock", 1, 16, 16, Shape::Square, GOLD},
    {u"fxIceRock", 1, 12, 12, Shape::Square, LIGHT},
    {u"fxSimpleLine", 1, 32, 2, Shape::Bar, WHITE},
    {u"fxLongChargeLine", 1, 64, 2, Shape::Bar, WHITE},
    {u"fxLongFadedLine", 1, 64, 2, Shape::Bar, LIGHT},
    {u"fxTornado", 3, 12, 24, Shape::Disk, LIGHT},
    {u"fxTornadoSharp", 3, 12, 24, Shape::Disk, WHITE},
    {u"rockPart", 3, 4, 4, Shape::Square, INK},
    {u"fxShieldBubble", 1, 24, 24, Shape::Ring, WHITE},
    {u"snowParallaxA", 1, 3, 3, Shape::Disk, WHITE},
    {u"snowParallaxB", 1, 3, 3, Shape::Disk, WHITE},
    {u"snowParallaxC", 1, 3, 3, Shape::Disk, WHITE},
    {u"roofGodLight", 1, 16, 32, Shape::Bar, LIGHT},
    {u"fxWhiteRay", 1, 8, 2, Shape::Soft, WHITE},
    {u"fxWhiteRayHD", 1, 8, 32, Shape::Bar, WHITE},
    {u"fxRune", 3, 10, 10, Shape::Ring, PURPLE},
    {u"feather", 2, 4, 8, Shape::Disk, WHITE},
    {u"featherbrown", 2, 4, 8, Shape::Disk, GOLD},
    {u"featherHarpy", 2, 4, 8, Shape::Disk, PURPLE},
    {u"whiteLineGrad", 1, 32, 2, Shape::Bar, WHITE},
    {u"fxSpin", 3, 16, 16, Shape::Ring, WHITE},
    {u"fxChain", 1, 8, 4, Shape::Ring, LIGHT},
    {u"fxChainLoop", 1, 8, 4, Shape::Ring, LIGHT},
    {u"fxSkull", 1, 10, 10, Shape::Disk, WHITE},
    {u"fxCross", 1, 10, 10, Shape::Spark, WHITE},
    {u"fxGiantFist", 1, 24, 24, Shape::Disk, LIGHT},
    {u"Swamp_Pollen", 2, 3, 3, Shape::Disk, GREEN},
    {u"SimpleArrow", 1, 12, 4, Shape::Bar, WHITE},
    {u"wallCuveBigBroken_flash", 1, 16, 24, Shape::Square, WHITE},
    {u"wallCuveSmallBroken_flash", 1, 12, 16, Shape::Square, WHITE},
    {u"roofCuveBigBroken_flash", 1, 24, 16, Shape::Square, WHITE},
    {u"fxLineWhiteSharp", 1, 32, 2, Shape::Bar, WHITE},
    {u"fxThrownItem", 1, 8, 8, Shape::Square, GOLD},
    {u"fxLineMultiWhiteSharp", 1, 32, 4, Shape::Bar, WHITE},
    {u"spiked_thorn", 2, 6, 10, Shape::Bar, GREEN},
    {u"fx_root_large1", 1, 12, 24, Shape::Bar, GOLD},
    {u"fx_root_large2", 1, 12, 24, Shape::Bar, GOLD},
    {u"brume", 2, 24, 12, Shape::Disk, LIGHT},
    {u"smogFireLighthouse", 2, 16, 16, Shape::Disk, GOLD},
    {u"root_spike", 2, 6, 16, Shape::Bar, GOLD},
    {u"butterfly", 2, 6, 6, Shape::Spark, PURPLE},
    {u"waterDrop", 1, 3, 5, Shape::Disk, LIGHT},
    {u"smallSoul", 2, 6, 6, Shape::Disk, LIGHT},
    {u"tumulusLeaf0", 1, 4, 6, Shape::Disk, GREEN},
    {u"tumulusLeaf1", 1, 4, 6, Shape::Disk, GREEN},
    {u"tumulusLeaf2", 1, 4, 6, Shape::Disk, GREEN},
    {u"starfuryParticles", 2, 6, 6, Shape::Spark, GOLD},
    {u"fxGenericItem", 1, 10, 10, Shape::Square, GOLD},
    {u"fxStarfuryStarimpact", 2, 16, 16, Shape::Spark, GOLD},
    {u"particlesSparks0", 1, 4, 4, Shape::Spark, GOLD},
    {u"particlesSparks1", 1, 4, 4, Shape::Spark, GOLD},
    {u"particlesSparks2", 1, 4, 4, Shape::Spark, GOLD},
    {u"particlesSparks3", 1, 4, 4, Shape::Spark, GOLD},
    {u"particlesSparks4", 1, 4, 4, Shape::Spark, GOLD},
    {u"particlesSparks5", 1, 4, 4, Shape::Spark, GOLD},
    {u"particlesSparks6", 1, 4, 4, Shape::Spark, GOLD},
    {u"biblePage", 1, 8, 10, Shape::Square, LIGHT},
    {u"fxBuerFire", 3, 8, 12, Shape::Disk, GOLD},
    // The halo over a raised (necromanced) monster and its additive glow.
    {u"fxRaisedHalo", 1, 12, 4, Shape::Ring, GOLD},
    {u"fxRaisedHaloGlow", 1, 16, 6, Shape::Soft, PURPLE},
};

rt::String num(rt::Int v) { return rt::String::ofInt(v); }

rt::Int powerOfTwo(rt::Int v) {
    rt::Int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Frame f of a group of n frames: the shape grows a little with the frame number so the frames
// tell apart.
void draw(Canvas* c, const Group& g, rt::Int f, rt::Int x, rt::Int y) {
    rt::Int inset = g.frames > 1 ? (g.frames - 1 - f) : 0;
    if (2 * inset >= g.w || 2 * inset >= g.h) inset = 0;
    rt::Int ix = x + inset, iy = y + inset, iw = g.w - 2 * inset, ih = g.h - 2 * inset;
    switch (g.shape) {
    case Shape::Empty: break;
    case Shape::Disk: c->ellipse(ix, iy, iw, ih, g.colour); break;
    case Shape::Soft: c->ellipse(x, y, g.w, g.h, g.colour); break;  // the whole frame, every frame alike
    case Shape::Square:
    case Shape::Bar: c->fill(ix, iy, iw, ih, g.colour); break;
    case Shape::Ring: {
        c->ellipse(ix, iy, iw, ih, g.colour);
        rt::Int t = iw >= 64 ? 6 : iw >= 12 ? 2 : 1;  // ring thickness
        c->ellipse(ix + t, iy + t, iw - 2 * t, ih - 2 * t, 0);
        break;
    }
    case Shape::Spark:
        c->frame(x, y, g.w, g.h, INK);
        c->ellipse(ix + 1, iy + 1, iw - 2, ih - 2, g.colour);
        break;
    }
}

}  // namespace

void FxAtlas::make(rt::Map<rt::String, rt::Bytes*>* files) {
    rt::Int x = 0, y = 0, rowHeight = 0;
    auto* places = new rt::Array<rt::Int>();
    for (const Group& g : GROUPS)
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
    rt::Int height = powerOfTwo(y + rowHeight);
    auto* c = new Canvas(PAGE_WIDTH, height);
    rt::String text = u"\nfxCommon.png\nsize: " + num(PAGE_WIDTH) + u"," + num(height) +
                      u"\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n";
    rt::Int k = 0;
    for (const Group& g : GROUPS)
        for (rt::Int f = 0; f < g.frames; f++) {
            rt::Int px = places->get(2 * k), py = places->get(2 * k + 1);
            k++;
            draw(c, g, f, px, py);
            text += rt::String::fromUnits(g.name) + u"\n  rotate: false\n  xy: " + num(px) + u", " + num(py) +
                    u"\n  size: " + num(g.w) + u", " + num(g.h) + u"\n  orig: " + num(g.w) + u", " + num(g.h) +
                    u"\n  offset: 0, 0\n  index: " + num(g.frames > 1 ? f : -1) + u"\n";
        }
    files->set(u"atlas/fxCommon.png", c->toPNG());
    files->set(u"atlas/fxCommon.atlas", rt::Bytes::ofText(text + u"\n"));
}

}  // namespace gfxgen
