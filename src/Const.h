#pragma once
// The game's fixed constants (frame rates, grid size, display layers) and the arithmetic that
// turns data-sheet values into numbers for a tier: hero values, monster damage and life, hero
// life, money and prices, cooldown reduction, and the named tuning values of the "truelle" sheet.
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace tool {
class Inventory;
}

class Const {
public:
    static const rt::String CDB_PATH;  // "data.cdb": the game database in the resources
    static constexpr rt::Int GLOBAL_FPS = 60;
    static constexpr rt::Int FIXED_FPS = 30;
    static constexpr rt::Int GRID = 24;  // pixels per grid cell
    static constexpr rt::Float GRID_INV = 1.0 / 24;
    static constexpr rt::Float GRID_INV_MID = 1.0 / 48;
    static constexpr rt::Float GOLDEN_RATIO = 1.6180339887;
    static constexpr rt::Int _INFINITE = 99999;
    static constexpr rt::Float INFINITEf = 99999.0;
    static constexpr rt::Float VORONOI_EPSILON = 0.1;
    static rt::Int get_INFINITE() { return _INFINITE; }

    // -- layers of the level's scene --
    static constexpr rt::Int DP_BACKGROUND = 0;
    static constexpr rt::Int DP_ROOM_WALLS_BG = 1;
    static constexpr rt::Int DP_ROOM_WALLS = 2;
    static constexpr rt::Int DP_ROOM_WALLS_FX = 3;
    static constexpr rt::Int DP_ROOM_BACK_DECO = 4;
    static constexpr rt::Int DP_ROOM_BACK = 5;
    static constexpr rt::Int DP_ROOM_BACK_FX = 6;
    static constexpr rt::Int DP_ROOM_MAIN_BACK = 7;
    static constexpr rt::Int DP_ROOM_MAIN = 8;
    static constexpr rt::Int DP_ROOM_MAIN_HERO = 9;
    static constexpr rt::Int DP_ROOM_FRONT_HERO = 10;
    static constexpr rt::Int DP_ROOM_MAIN_FX = 11;
    static constexpr rt::Int DP_ROOM_FRONT = 12;
    static constexpr rt::Int DP_ROOM_SMOKE = 13;
    static constexpr rt::Int DP_FOREGROUND_BG = 14;
    static constexpr rt::Int DP_FOREGROUND = 15;
    static constexpr rt::Int DP_FOREGROUND_FX = 16;
    static constexpr rt::Int DP_CTX_UI = 17;
    static constexpr rt::Int DP_DEBUG = 18;
    static constexpr rt::Int DP_MAX = 19;
    static rt::Int _uniq;  // 19: the counter after the last level layer

    // -- layers of the root scene --
    static constexpr rt::Int ROOT_DP_MAIN = 0;
    static constexpr rt::Int ROOT_DP_MASK = 1;
    static constexpr rt::Int ROOT_DP_CTX_UI = 2;
    static constexpr rt::Int ROOT_DP_MENU = 3;
    static constexpr rt::Int ROOT_DP_HUD = 4;
    static constexpr rt::Int ROOT_DP_CINE_BARS = 5;
    static constexpr rt::Int ROOT_DP_DEBUG = 6;
    static constexpr rt::Int ROOT_DP_TWITCHVOTES = 7;
    static constexpr rt::Int ROOT_DP_MAX = 8;
    static constexpr rt::Int ROOT_DP_INPUT = 9;
    static constexpr rt::Int ROOT_DP_MAIN_MASK = 100;
    static constexpr rt::Int ROOT_DP_PAD_UI = 101;
    static rt::Int _uniq2;  // 10: the counter after the last numbered root layer

    // -- conversions --
    static rt::Float secToFrames(rt::Float s) { return s * 60; }
    static rt::Float framesToSec(rt::Float f) { return f / 60; }
    static rt::Float gridToPix(rt::Float g) { return g * 24; }
    static rt::Int pixToGrid(rt::Float p);  // truncated toward zero: -1 pixel is cell 0
    // A unique key for a cell with coordinates from -1024 to 1023.
    static rt::Int coordId(rt::Int cx, rt::Int cy) { return cx + cy * 2048 + 2098176; }
    static rt::Int getAdjustedMobTier(rt::Int tier) { return tier; }
    static rt::Int getIdealMobTier(rt::Int tier) { return tier > 1 ? tier : 1; }

    // -- named tuning values ("truelle" rows): neutral answers (null, 0) without a database or row --
    static rt::DynRecord* getInfos(const rt::String& id);
    // value0 / value1 as an array of numbers; a value of another shape fails.
    static rt::Array<rt::Float>* getArray0(const rt::String& id);
    static rt::Array<rt::Float>* getArray1(const rt::String& id);
    // value0 / value1 as an array of arrays; a value of another shape fails.
    static rt::Array<rt::DynArray*>* getSubArray0(const rt::String& id);
    static rt::Array<rt::DynArray*>* getSubArray1(const rt::String& id);
    static rt::String getString0(const rt::String& id);
    static rt::String getString1(const rt::String& id);
    // Decoded as the tier scaling does, but an array gives its first element or the mean of its
    // first two, without randomness.
    static rt::Float getAverage0(const rt::String& id);
    static rt::Float getAverage1(const rt::String& id);

    // -- cooldown reduction --
    static rt::Float getCooldownReduction(rt::Int n);
    static rt::Float getActionBasedCDR(rt::Int tier, rt::Float base, rt::Float perTier, rt::Float cap);
    static rt::Float getActionBasedCDRFromItem(const rt::DynRecord* itemRow, rt::Int tier);

    // -- tier scaling of a data value (a number, a bool, [v] jittered by ±10 %, [a, b] drawn
    //    between a and b, or a "#RRGGBB" colour) --
    static rt::Float decodeValue(const rt::Dyn& v);
    static rt::Float scaleHeroValueToTier(const rt::Dyn& v, rt::Int t);
    static rt::Float scaleValueToTier(const rt::Dyn& v, rt::Int t, rt::Float base);
    static rt::Float scaleMobValueToTier(const rt::Dyn& v, rt::Int t);
    static rt::Float scaleMobLifeToTier(const rt::Dyn& v, rt::Int t);

    // -- hero life --
    // Per stat ("Brutality", "Tactic", "Survival"), the life factor of tiers 0 to 74, built from
    // the "truelle" rows HeroLifeStartScale and HeroLifeTierCap; null until first needed.
    static rt::Map<rt::String, rt::Array<rt::Float>*>* SCALE_FACTORS_CACHES;
    static constexpr rt::Int LIFE_TIERS = 75;
    static void initCache();
    static void invalidateCache();
    static rt::Float getLifeScalingFromTier(const rt::String& stat, rt::Int tier);
    static bool hasLifeUpgradeAtTier(const rt::String& stat, rt::Int tier);
    static rt::Int scaleHeroLifeToTier(tool::Inventory* inventory, rt::Int brutality, rt::Int tactic, rt::Int survival,
                                       rt::Float baseLife);

    // -- money and damage --
    static rt::Int scaleMoneyToTier(rt::Int tier, bool pretty, rt::Float base);
    static rt::Int scaleMoneyToTier(rt::Int tier, rt::Float base) { return scaleMoneyToTier(tier, false, base); }
    static rt::Float scaleCollectorBossDamage(rt::Float x) { return x * 30000 / 100; }
    static rt::Int prettifyPrice(rt::Float x);
};
