#include "Const.h"

#include <cmath>

#include "Cdb.h"
#include "Data.h"
#include "cdb/Row.h"
#include "libs/MLib.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "tool/Inventory.h"

const rt::String Const::CDB_PATH = u"data.cdb";
rt::Int Const::_uniq = 19;
rt::Int Const::_uniq2 = 10;
rt::Map<rt::String, rt::Array<rt::Float>*>* Const::SCALE_FACTORS_CACHES = nullptr;

namespace {

const rt::String STATS[3] = {u"Brutality", u"Tactic", u"Survival"};

rt::Dyn truelleValue(const rt::String& id, const rt::String& member) {
    rt::DynRecord* row = Const::getInfos(id);
    return row ? row->get(member) : rt::Dyn();
}

rt::Array<rt::Float>* numbers(const rt::Dyn& v) {
    rt::DynArray* a = v.asArray();
    if (!a) return nullptr;
    auto* out = new rt::Array<rt::Float>();
    out->reserve(a->length());
    for (const rt::Dyn& e : *a) out->push(e.asFloat());
    return out;
}

rt::Array<rt::DynArray*>* arrays(const rt::Dyn& v) {
    rt::DynArray* a = v.asArray();
    if (!a) return nullptr;
    auto* out = new rt::Array<rt::DynArray*>();
    out->reserve(a->length());
    for (const rt::Dyn& e : *a) out->push(e.asArray());
    return out;
}

// "#FF8800": the text after the first character, read as hexadecimal; 0 when it is not.
rt::Float colourValue(const rt::String& text) {
    std::optional<rt::Int> v = (u"0x" + text.substr(1, 999)).parseInt();
    return v ? *v : 0;
}

// The decoding shared by the tier scaling and the averages; `random` says how arrays read.
rt::Float decode(const rt::Dyn& v, bool random) {
    switch (v.kind()) {
    case rt::Dyn::Kind::Null: return 0;
    case rt::Dyn::Kind::Int:
    case rt::Dyn::Kind::Float: return v.asFloat();
    case rt::Dyn::Kind::Bool: return v.asBool() ? 1 : 0;
    case rt::Dyn::Kind::String: return colourValue(v.asString());
    case rt::Dyn::Kind::Array: {
        rt::DynArray* a = v.asArray();
        if (a->length() == 0) return 0;
        rt::Float first = (*a)[0].asFloat();
        if (a->length() == 1) {
            if (!random || Cdb::NO_RANDOM) return first;
            rt::Float jittered = first * (0.9 + (1.1 - 0.9) * rt::Random::float01());
            return first == static_cast<rt::Float>(rt::toInt(first)) ? libs::MLib::round(jittered) : jittered;
        }
        rt::Float second = (*a)[1].asFloat();
        if (!random) return (first + second) / 2;
        return first + (second - first) * rt::Random::float01();
    }
    case rt::Dyn::Kind::Record:
    case rt::Dyn::Kind::Object: return 0;
    }
    return 0;
}

rt::Float minOf(rt::Float a, rt::Float b) {
    if (std::isnan(a) || std::isnan(b)) return NAN;
    return a < b ? a : b;
}

rt::Array<rt::Float>* statCache(const rt::String& stat) {
    if (!Const::SCALE_FACTORS_CACHES) Const::initCache();
    rt::Array<rt::Float>* cache = Const::SCALE_FACTORS_CACHES->get(stat);
    if (!cache) throw rt::Error(u"Unknown stat " + stat);
    return cache;
}

}  // namespace

rt::Int Const::pixToGrid(rt::Float p) { return rt::toInt(p * GRID_INV); }

rt::DynRecord* Const::getInfos(const rt::String& id) {
    if (!Data::truelle || !Data::truelle->byId) return nullptr;
    return Data::truelle->byId->get(id);
}

rt::Array<rt::Float>* Const::getArray0(const rt::String& id) { return numbers(truelleValue(id, u"value0")); }
rt::Array<rt::Float>* Const::getArray1(const rt::String& id) { return numbers(truelleValue(id, u"value1")); }
rt::Array<rt::DynArray*>* Const::getSubArray0(const rt::String& id) { return arrays(truelleValue(id, u"value0")); }
rt::Array<rt::DynArray*>* Const::getSubArray1(const rt::String& id) { return arrays(truelleValue(id, u"value1")); }

rt::String Const::getString0(const rt::String& id) {
    rt::Dyn v = truelleValue(id, u"value0");
    return v.isNull() ? rt::String() : v.toString();
}

rt::String Const::getString1(const rt::String& id) {
    rt::Dyn v = truelleValue(id, u"value1");
    return v.isNull() ? rt::String() : v.toString();
}

rt::Float Const::getAverage0(const rt::String& id) { return decode(truelleValue(id, u"value0"), false); }
rt::Float Const::getAverage1(const rt::String& id) { return decode(truelleValue(id, u"value1"), false); }

rt::Float Const::getCooldownReduction(rt::Int n) {
    if (n > 20) return 0.8;
    return 0.8 * std::pow(n / 20.0, 0.33);
}

rt::Float Const::getActionBasedCDR(rt::Int tier, rt::Float base, rt::Float perTier, rt::Float cap) {
    rt::Float v = base + (tier - 1) * perTier;
    return v < cap ? v : cap;
}

rt::Float Const::getActionBasedCDRFromItem(const rt::DynRecord* itemRow, rt::Int tier) {
    rt::DynRecord* props = cdb::Row::getRecord(itemRow, u"props");
    if (!props) rt::throwNull(u"Item row without props");
    std::optional<rt::Float> cap = cdb::Row::getOptFloat(props, u"scaledValueCap");
    return getActionBasedCDR(tier, cdb::Row::getFloat(props, u"actcdr"), cdb::Row::getFloat(props, u"actcdrIncPerTier"),
                             cap ? *cap : 999);
}

rt::Float Const::decodeValue(const rt::Dyn& v) { return decode(v, true); }

rt::Float Const::scaleHeroValueToTier(const rt::Dyn& v, rt::Int t) { return decode(v, true) * std::pow(1.15, t - 1); }

rt::Float Const::scaleValueToTier(const rt::Dyn& v, rt::Int t, rt::Float base) {
    return decode(v, true) * std::pow(base, t - 1);
}

rt::Float Const::scaleMobValueToTier(const rt::Dyn& v, rt::Int t) {
    return decode(v, true) * std::pow(1.09, t - 1) * (1 + 0.55 * (t - 1));
}

rt::Float Const::scaleMobLifeToTier(const rt::Dyn& v, rt::Int t) {
    return decode(v, true) * std::pow(1.08, t - 1) * (1 + 0.12 * (t - 1));
}

void Const::initCache() {
    auto* caches = new rt::Map<rt::String, rt::Array<rt::Float>*>();
    rt::Array<rt::Float>* starts = getArray0(u"HeroLifeStartScale");
    rt::Array<rt::Float>* caps = getArray0(u"HeroLifeTierCap");
    if (!starts || !caps) rt::throwNull(u"Missing truelle HeroLifeStartScale or HeroLifeTierCap");
    for (rt::Int i = 0; i < 3; i++) {
        auto* cache = new rt::Array<rt::Float>(LIFE_TIERS);
        caches->set(STATS[i], cache);
        auto* increments = new rt::Array<rt::Float>(LIFE_TIERS);
        rt::Float start = starts->get(i);
        for (rt::Int t = 2; t < LIFE_TIERS; t++) {
            rt::Float cap = caps->get(i);
            (*increments)[t] = cap >= t - 1 ? start - start * (t - 2) / (cap - 1) : 0;
        }
        (*cache)[0] = 1;
        (*cache)[1] = 1;
        for (rt::Int t = 2; t < LIFE_TIERS; t++) (*cache)[t] = (*cache)[t - 1] + (*increments)[t];
    }
    SCALE_FACTORS_CACHES = caches;
}

void Const::invalidateCache() { SCALE_FACTORS_CACHES = nullptr; }

rt::Float Const::getLifeScalingFromTier(const rt::String& stat, rt::Int tier) {
    rt::Array<rt::Float>* cache = statCache(stat);
    if (tier >= LIFE_TIERS) return cache->last();
    return cache->get(tier);
}

bool Const::hasLifeUpgradeAtTier(const rt::String& stat, rt::Int tier) {
    rt::Array<rt::Float>* cache = statCache(stat);
    if (tier < 2) return true;
    return cache->get(tier) - cache->get(tier - 1) > 0;
}

rt::Int Const::scaleHeroLifeToTier(tool::Inventory* inventory, rt::Int brutality, rt::Int tactic, rt::Int survival,
                                   rt::Float baseLife) {
    rt::Float scaled = 1;
    if (inventory && inventory->hasItem(u"P_ScaledHealth")) {
        rt::DynRecord* row = Data::item->resolve(u"P_ScaledHealth");
        rt::String stat = cdb::Row::getString(row, u"tier1");
        // The data always names a stat; anything else scales as the first tier does.
        rt::Int tier = stat == STATS[0] ? brutality : stat == STATS[1] ? tactic : stat == STATS[2] ? survival : 1;
        rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
        rt::Float m = scaleHeroValueToTier(cdb::Row::get(props, u"prct"), tier);
        std::optional<rt::Float> cap = cdb::Row::getOptFloat(props, u"scaledValueCap");
        scaled = minOf(m, cap ? *cap : 0) + 1;
    }
    rt::Float b = getLifeScalingFromTier(STATS[0], brutality);
    rt::Float t = getLifeScalingFromTier(STATS[1], tactic);
    rt::Float s = getLifeScalingFromTier(STATS[2], survival);
    rt::Float health = 1;
    if (inventory && inventory->hasItem(u"P_Health")) {
        rt::DynRecord* props = cdb::Row::getRecord(Data::item->resolve(u"P_Health"), u"props");
        std::optional<rt::Float> prct = cdb::Row::getOptFloat(props, u"prct");
        health = 1 + (prct ? *prct : 1);
    }
    return libs::MLib::round(scaled * (b * baseLife * t * s * health));
}

rt::Int Const::scaleMoneyToTier(rt::Int tier, bool pretty, rt::Float base) {
    rt::Int v = libs::MLib::round((tier - 1) * 100 + base);
    return pretty ? prettifyPrice(v) : v;
}

rt::Int Const::prettifyPrice(rt::Float x) {
    if (x < 10) {
        if (x == 0) return 0;
        rt::Int n = libs::MLib::round(x);
        return n < x ? n + 1 : n;
    }
    if (x < 500) return libs::MLib::round(x / 10) * 10;
    if (x < 5000) return libs::MLib::round(x / 50) * 50;
    return libs::MLib::round(x / 100) * 100;
}
