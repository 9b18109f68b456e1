// Stand-alone pictures of mob kinds for statues, shrines, the training spawner's statue and the
// infection preview. The mobs themselves build their sprites elsewhere; this table only says
// which library, start group and pivot shows a kind at rest.
#include "Assets.h"
#include "AssetsLibManager.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "rt/Error.h"
#include "shader/DirLighted.h"
#include "shader/GlowData.h"
#include "shader/GlowKey.h"

namespace {

// Where a kind's picture comes from: an atlas of the sprite-library cache, or the shared
// game-elements library (atlas null).
struct MobSprite {
    const char16_t* id;
    const char16_t* atlas;
    const char16_t* group;
    rt::Float pivotY;
    rt::Int tint;  // 0xRRGGBB, or -1 for none
};

constexpr rt::Int NO_TINT = -1;
constexpr const char16_t* GAME_ELEMENTS = nullptr;
constexpr const char16_t* IDLE = u"idle";

// Kinds shown at their "idle" group with the pivot at the feet.
const MobSprite MOB_SPRITES[] = {
    {u"AggressiveZombie", u"AgressiveZombi", IDLE, 0, NO_TINT},
    {u"AmazonBrutal", u"ServanteC", IDLE, 0, NO_TINT},
    {u"AmazonTactic", u"ServanteB", IDLE, 0, NO_TINT},
    {u"Arbiter", u"arbiter", IDLE, 0, NO_TINT},
    {u"Archer", u"skeletonArcher", IDLE, 0, NO_TINT},
    {u"AxeThrower", u"axeKnight", IDLE, 0, NO_TINT},
    {u"Blobby", u"blobby", IDLE, 0, NO_TINT},
    {u"Blowgunner", u"Blowgunner", IDLE, 0, NO_TINT},
    {u"Bomber", u"Bomber", IDLE, 0, NO_TINT},
    {u"BoneThrower", u"BoneThrower", IDLE, 0, NO_TINT},
    {u"BootlegBowman", u"BootlegVerudozaBow", IDLE, 0, NO_TINT},
    {u"BootlegHomunculus", u"BootlegVerudoza", IDLE, 0, NO_TINT},
    {u"BootlegRandom", u"BootlegVerudoza", IDLE, 0, NO_TINT},
    {u"BootlegShovelman", u"BootlegVerudozaShovel", IDLE, 0, NO_TINT},
    {u"BootlegSwordsman", u"BootlegVerudozaSword", IDLE, 0, NO_TINT},
    {u"CastleKnight", u"basher", IDLE, 0, NO_TINT},
    {u"ClusterGrenader", u"grenadierCluster", IDLE, 0, NO_TINT},
    {u"Comboter", u"comboter", IDLE, 0, NO_TINT},
    {u"CrossbowMan", u"CrossbowMan", IDLE, 0, NO_TINT},
    {u"Death", u"Vuzarera", IDLE, 0, NO_TINT},
    {u"DeathMage", u"deathMage", IDLE, 0, NO_TINT},
    {u"Defender", u"defender", IDLE, 0, NO_TINT},
    {u"Demon", u"Demon", IDLE, 0, NO_TINT},
    {u"Rirad", u"RiradHumanoid", IDLE, 0, NO_TINT},
    {u"Duelist", u"Duelist", IDLE, 0, NO_TINT},
    {u"Earthquaker", u"earthquaker", IDLE, 0, NO_TINT},
    {u"EliteSideKick", u"zombie", IDLE, 0, NO_TINT},
    {u"Enforcer", u"Enforcer", IDLE, 0, NO_TINT},
    {u"FatZombie", u"FatZombie", IDLE, 0, NO_TINT},
    {u"FlyZombie", u"immortalZombie", IDLE, 0, NO_TINT},
    {u"Fogger", u"fogger", IDLE, 0, NO_TINT},
    {u"Fugitive", u"Fugitive", IDLE, 0, NO_TINT},
    {u"VuzareraBoss", u"Vuzarera", IDLE, 0, NO_TINT},
    {u"Grenader", u"grenadier", IDLE, 0, NO_TINT},
    {u"Hammer", u"hammer", IDLE, 0, NO_TINT},
    {u"Harpy", u"Harpy", IDLE, 0, NO_TINT},
    {u"HauntedArmor", u"HauntedArmor", IDLE, 0, NO_TINT},
    {u"Hooker", u"hooker", IDLE, 0, NO_TINT},
    {u"Hurler", u"Hurler", IDLE, 0, NO_TINT},
    {u"JavelinSnake", u"Serpent", IDLE, 0, NO_TINT},
    {u"KingsFinger", u"fingerOfTheKing", IDLE, 0, NO_TINT},
    {u"KunaiMaster", u"kunai", IDLE, 0, NO_TINT},
    {u"Lancer", u"lancer", IDLE, 0, NO_TINT},
    {u"LancerPurple", u"lancerPurple", IDLE, 0, NO_TINT},
    {u"LeapingDuelyst", u"leapingDuelyst", IDLE, 0, NO_TINT},
    {u"Librarian", u"Librarian", IDLE, 0, NO_TINT},
    {u"Mage360", u"mago360", IDLE, 0, NO_TINT},
    {u"Merman", u"Merman", IDLE, 0, NO_TINT},
    {u"Mimic", u"Mimic", IDLE, 0, NO_TINT},
    {u"MiniWerewolf", u"werewolf", IDLE, 0, NO_TINT},
    {u"Minimoth", u"Minimoth", IDLE, 0, NO_TINT},
    {u"Necromant", u"Necromant", IDLE, 0, NO_TINT},
    {u"Ninja", u"ninja", IDLE, 0, NO_TINT},
    {u"OrbLauncher", u"rockLauncher", IDLE, 0, NO_TINT},
    {u"PirateChief", u"pirate", IDLE, 0, NO_TINT},
    {u"Pitcher", u"Pilkin", IDLE, 0, NO_TINT},
    {u"Rampager", u"Rampager", IDLE, 0, NO_TINT},
    {u"Rat", u"Rat", IDLE, 0, NO_TINT},
    {u"Runner", u"heroTracker", IDLE, 0, NO_TINT},
    {u"S_ProtectorMushroom", u"Bruntlepet", IDLE, 0, NO_TINT},
    {u"Samurai", u"Samurai", IDLE, 0, NO_TINT},
    {u"Scorpio", u"spitter", IDLE, 0, NO_TINT},
    {u"Shield", u"zombieShield", IDLE, 0, NO_TINT},
    {u"Shocker", u"shocker", IDLE, 0, NO_TINT},
    {u"Spawnling", u"limon", IDLE, 0, NO_TINT},
    {u"SpikedSatyr", u"satyrSpike", IDLE, 0, NO_TINT},
    {u"Spiker", u"mushroom", IDLE, 0, NO_TINT},
    {u"Spinner", u"spinner", IDLE, 0, NO_TINT},
    {u"StompSkeleton", u"StompSkeleton", IDLE, 0, NO_TINT},
    {u"Stomper", u"stomper", IDLE, 0, NO_TINT},
    {u"ThrowableMushroom", u"Bruntle", IDLE, 0, NO_TINT},
    {u"Tick", u"Tick", IDLE, 0, NO_TINT},
    {u"TimeKeeper", u"timeKeeper", IDLE, 0, NO_TINT},
    {u"TimeKeeperBot", u"TimeKeeperBot", IDLE, 0, NO_TINT},
    {u"U28_Steal", u"dedoriroThief", IDLE, 0, NO_TINT},
    {u"Werewolf", u"werewolf", IDLE, 0, NO_TINT},
    {u"Worm", u"unstableWorm", IDLE, 0, NO_TINT},
    {u"WormZombie", u"zombieWorm", IDLE, 0, NO_TINT},
    {u"Zombie", u"zombie", IDLE, 0, NO_TINT},
    // Centred kinds, other start groups, tinted flies and the game-elements pictures.
    {u"AmazonSurvival", u"Servante", IDLE, 0.5, NO_TINT},
    {u"AnchorGuy", u"AnchorBoy", IDLE, 0.5, NO_TINT},
    {u"AxeStatue", u"Statue4", u"inactive", 0.5, NO_TINT},
    {u"BoilerRoom", u"boilerroom", IDLE, 0.5, NO_TINT},
    {u"Imp", u"Imp", IDLE, 0.5, NO_TINT},
    {u"Behemoth", u"behemoth", u"behemothWalkIdleA", 0, NO_TINT},
    {u"RiradBeast", u"behemoth", u"behemothWalkIdleA", 0, NO_TINT},
    {u"Buer", u"buer", u"Walk", 0, NO_TINT},
    {u"Fly", u"macFly", u"fly", 0, NO_TINT},
    {u"S_Fly", u"macFly", u"fly", 0, 0x358D8D},
    {u"S_ZombieFly", u"macFly", u"fly", 0, 0xB0A766},
    {u"Golem", u"golem", u"Idle", 0, NO_TINT},
    {u"U28_VacuumCleaner", u"GoldGorgerSmall", u"Idle", 0, NO_TINT},
    {u"BatDasher", GAME_ELEMENTS, u"brigitte", 0, NO_TINT},
    {u"BatDasherPurple", GAME_ELEMENTS, u"brigittePurple", 0, NO_TINT},
    {u"BatKamikaze", GAME_ELEMENTS, u"doorBreaker", 0, NO_TINT},
    {u"GoldenBatKamikaze", GAME_ELEMENTS, u"doorBreakerGolden", 0, NO_TINT},
    {u"S_WallEggWorm", GAME_ELEMENTS, u"redWorm", 0, NO_TINT},
    {u"S_Worm", GAME_ELEMENTS, u"worm", 0, NO_TINT},
    {u"Scarecrow", GAME_ELEMENTS, u"scareCrow", 0, NO_TINT},
    {u"Shielder", GAME_ELEMENTS, u"shielder", 0, NO_TINT},
    {u"Spawner", GAME_ELEMENTS, u"spawnerCenter", 0, NO_TINT},
};

// Kinds that have no stand-alone picture.
const char16_t* const NO_SPRITE[] = {u"Giant", u"Beholder", u"BeholderTtcl", u"GenericEliteInfos", u"SewerTtcl",
                                     u"ShopMimic"};

// The resting animations, in order of preference.
const char16_t* const RESTING_GROUPS[] = {u"idle", u"Idle", u"fly", u"heroTrackerIdleA", u"behemothWalkIdleA"};

// A greyed copy of the colour, at 70 % alpha: the flies of the infection show their strain.
void tint(libs::gfx::slib::HSprite* spr, rt::Int rgb) {
    constexpr rt::Float A = 0.7;
    rt::Float r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    spr->color = new g3d::Vector(r, g, b, 178 / 255.0);
    auto* m = new g3d::Matrix();
    m->loadValues(new rt::Array<rt::Float>({0.3 + A * r, A * g, A * b, 0,  //
                                            A * r, 0.3 + A * g, A * b, 0,  //
                                            A * r, A * g, 0.3 + A * b, 0,  //
                                            0, 0, 0, 1}));
    spr->set_colorMatrix(m);
}

}  // namespace

libs::gfx::slib::HSprite* Assets::getSprMob(const rt::String& id, bool glow) {
    using libs::gfx::slib::HSprite;
    using libs::gfx::slib::SpriteLib;
    rt::DynRecord* row = id.isNull() ? nullptr : Data::mob->byId->get(id);

    const MobSprite* entry = nullptr;
    if (!id.isNull()) {
        for (const MobSprite& m : MOB_SPRITES)
            if (id == rt::String::fromUnits(m.id)) entry = &m;
        if (!entry)
            for (const char16_t* none : NO_SPRITE)
                if (id == rt::String::fromUnits(none)) return nullptr;
    }
    if (!entry)
        throw rt::Error((id.isNull() ? rt::String(u"null") : id) +
                        u" is not handle in this case because you forgot it or it's still in WIP section");

    SpriteLib* source = entry->atlas ? lib->get(u"atlas/" + rt::String::fromUnits(entry->atlas) + u".atlas")
                                     : gameElements;
    HSprite* spr = HSprite::create(source, rt::String::fromUnits(entry->group), 0, nullptr);
    spr->pivot->setCenterRatio(0.5, entry->pivotY);
    if (entry->tint != NO_TINT) tint(spr, entry->tint);

    for (const char16_t* group : RESTING_GROUPS) {
        rt::String name = rt::String::fromUnits(group);
        if (spr->lib->hasFrames(name)) {
            spr->get_anim()->play(name)->loop();
            break;
        }
    }

    auto* lit = new shader::DirLighted();
    lit->setPriority(25);
    spr->addShader(lit);

    if (glow && row && !row->get(u"glowInnerColor").isNull()) {
        auto* data = new shader::GlowData();
        data->inner = row->get(u"glowInnerColor").asInt();
        rt::Dyn outer = row->get(u"glowOuterColor");
        if (!outer.isNull()) data->outer = outer.asInt();
        auto* glowKey = spr->getShader<shader::GlowKey>();
        if (!glowKey) {
            glowKey = new shader::GlowKey();
            spr->addShader(glowKey);
        }
        glowKey->setGlowDatas(new rt::Array<shader::GlowData*>({data}));
    }
    return spr;
}
