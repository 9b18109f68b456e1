#pragma once
// The effect-tile cache: for each of the effect pictures of the common effects atlas, every
// frame already cut as a tile, so that an effect picks its picture by a field read and an index
// instead of a search by name. List i (in declaration order) holds the frames of the group named
// like the field without its underscore, and each of its tiles carries id i, by which the
// particle limiter recognises a burst of one effect. Built once at start-up over Assets::fx and
// never changed.
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs::gfx::slib {
class SpriteLib;
}

namespace tool {

class FxTile;

// The lists in declaration order: X(groupName).
#define VV_FX_TILE_LISTS(X) \
    X(ATSand) X(Impact) X(ashParallaxA) X(ashParallaxB) X(laserBeam) X(ashParallaxC) X(castleKnightSpinFx) \
    X(beholderWarnShock) X(coupDeFoutre) X(dustLensFG) X(dust_effect) X(empty) X(ennemyGrenadeBolt) \
    X(ennemyGrenadeBoltBoss) X(foliageCTParallaxA) X(foliageCTParallaxB) X(foliageParallaxA) X(foliageParallaxB) \
    X(forbidden) X(fxArrow) X(fxBeam) X(fxBlackDirt) X(fxBlurrySmoke) X(fxBubble) X(fxSurfaceBubble) \
    X(fxCircleWhite) X(fxCircle) X(fxDirt) X(fxDisk) X(fxDoor) X(fxDotLarge) X(fxDotLarge0) X(fxDotWhite) \
    X(fxDotYellow) X(fxDrip) X(fxEliteGradient) X(fxFace) X(fxFireBall) X(fxFireDot) X(fxFireBallBase) \
    X(fxFireBallCore) X(fxFireCore) X(fxFireHalo) X(fxFireLarge) X(fxFireRise) X(fxFireRiseTurquoise) \
    X(fxFlatWave) X(fxFlesh) X(fxFragment) X(fxGib) X(fxGibWood) X(fxGlowWhite) X(fxHalo) X(fxLargeHalo) \
    X(fxHollowFace) X(fxLargeSmoke) X(fxLethalFall) X(fxLightning) X(fxLightningA) X(fxLightningB) \
    X(fxLightningBall) X(fxLinePhong) X(fxLineRed) X(fxLineWhite) X(fxLineWhiteConst) X(fxLongLine) \
    X(fxNova) X(fxParallaxDust) X(fxParryLine) X(fxPixelWhite) X(fxSideRing) X(fxSlimeGround) X(fxSlimeLine) \
    X(fxSmallStar) X(fxSmokeWhite) X(fxSquareWhite) X(fxStar) X(fxStrongGlow) X(fxWarning) X(fxWarningB) \
    X(fxWaterHalo) X(fxWhiteSquare) X(goldSpark) X(goldNugget) X(portalEnterRing) X(root) X(shieldBubble) \
    X(spinnerFx) X(spinnerFxBlue) X(teleportLightBeam) X(teleportLightBeamB) X(fxNucleusSkin) X(fxSpikedCircle) \
    X(fxFireRiseBlue) X(fxBrutality) X(fxFinesse) X(fxSurvival) X(fxDebugDisc) X(fxDebugSquare) \
    X(fxDotRed) X(ATRockBig) X(stalactiteSmall) X(ATRockSmall) X(fxBigRock) X(fxBigGoldenRock) X(fxIceRock) \
    X(fxSimpleLine) X(fxLongChargeLine) X(fxLongFadedLine) X(fxTornado) X(fxTornadoSharp) X(rockPart) \
    X(fxShieldBubble) X(snowParallaxA) X(snowParallaxB) X(snowParallaxC) X(roofGodLight) X(fxWhiteRay) \
    X(fxWhiteRayHD) X(fxRune) X(feather) X(featherbrown) X(featherHarpy) X(whiteLineGrad) X(fxSpin) \
    X(fxChain) X(fxChainLoop) X(fxSkull) X(fxCross) X(fxGiantFist) X(Swamp_Pollen) X(SimpleArrow) \
    X(wallCuveBigBroken_flash) X(wallCuveSmallBroken_flash) X(roofCuveBigBroken_flash) X(fxLineWhiteSharp) \
    X(fxThrownItem) X(fxLineMultiWhiteSharp) X(spiked_thorn) X(fx_root_large1) X(fx_root_large2) \
    X(brume) X(smogFireLighthouse) X(root_spike) X(butterfly) X(waterDrop) X(smallSoul) X(tumulusLeaf0) \
    X(tumulusLeaf1) X(tumulusLeaf2) X(starfuryParticles) X(fxGenericItem) X(fxStarfuryStarimpact) \
    X(particlesSparks0) X(particlesSparks1) X(particlesSparks2) X(particlesSparks3) X(particlesSparks4) \
    X(particlesSparks5) X(particlesSparks6) X(biblePage) X(fxBuerFire)

class FxTileCache : public rt::Object {
public:
    // Cuts every list from the library, all or nothing: a group that is missing or has no frame
    // stops it with "Unknown group " + its name.
    explicit FxTileCache(libs::gfx::slib::SpriteLib* library);

    static constexpr rt::Int COUNT = 162;
    // The group name of list i.
    static rt::String groupName(rt::Int i);
    // List i, as the field of that number.
    rt::Array<FxTile*>* list(rt::Int i) const { return (*lists)[i]; }

#define VV_FX_TILE_FIELD(name) rt::Array<FxTile*>* _##name = nullptr;
    VV_FX_TILE_LISTS(VV_FX_TILE_FIELD)
#undef VV_FX_TILE_FIELD

private:
    rt::Array<rt::Array<FxTile*>*>* lists = new rt::Array<rt::Array<FxTile*>*>();  // by id
};

}  // namespace tool
