#include "Cdb.h"

#include <cstdio>

#include "Const.h"
#include "Data.h"
#include "_Data/Mob_blueprints_Impl_.h"
#include "cdb/MultifileLoadSave.h"
#include "cdb/Row.h"
#include "rt/Digest.h"
#include "rt/Error.h"
#include "tool/InventItem.h"

bool Cdb::NO_RANDOM = false;
const rt::String Cdb::BOSS_RUNE = u"BossRune";
const rt::String Cdb::META_KEY = u"MetaKey";

namespace {

const rt::String PRISON_START = u"PrisonStart";

template <class I>
I* need(I* index) {
    if (!index) rt::throwNull(u"The game database is not loaded");
    return index;
}

rt::DynRecord* guiRow(const rt::String& key) {
    rt::DynRecord* row = key.isNull() ? nullptr : need(Data::gui)->byId->get(key);
    if (!row) rt::throwNull(u"No gui row");
    return row;
}

// The first row of a plain sheet whose reference column `item` names the item.
rt::DynRecord* firstByItem(cdb::Index* index, const rt::String& itemId) {
    rt::DynArray* rows = need(index)->all;
    if (!rows) return nullptr;
    for (const rt::Dyn& r : *rows)
        if (cdb::Row::getString(r.asRecord(), u"item") == itemId) return r.asRecord();
    return nullptr;
}

rt::DynRecord* levelSettingsOf(rt::Int difficulty, const rt::String& levelId) {
    rt::DynRecord* row = need(Data::difficulty)->all ? Data::difficulty->all->get(difficulty).asRecord() : nullptr;
    if (!row) rt::throwNull(u"No difficulty at that position");
    rt::DynArray* settings = cdb::Row::getList(row, u"levelSettings");
    if (!settings) return nullptr;
    for (const rt::Dyn& e : *settings)
        if (cdb::Row::getString(e.asRecord(), u"level") == levelId) return e.asRecord();
    return nullptr;
}

// The entry of a level, or else the one of "PrisonStart" (which every difficulty holds); the
// fallback is taken once, so a difficulty without it fails instead of looking again forever.
rt::DynRecord* tierEntry(const rt::String& levelId, rt::Int difficulty, bool& life) {
    rt::DynRecord* entry = levelSettingsOf(difficulty, levelId);
    if (entry) return entry;
    life = false;
    entry = levelSettingsOf(difficulty, PRISON_START);
    if (entry) return entry;
    rt::DynRecord* row = Data::difficulty->all->get(difficulty).asRecord();
    throw rt::Error(u"Difficulty " + cdb::Row::get(row, u"id").toString() + u" has no levelSettings for " +
                    PRISON_START);
}

}  // namespace

rt::Int Cdb::getGUIColor(const rt::String& key) {
    rt::Dyn color = guiRow(key)->get(u"color");
    if (color.isNull()) throw rt::Error(u"Vevodo - GUI : there is no color value for " + key);
    return color.asInt();
}

rt::Float Cdb::getGUIFloat(const rt::String& key) {
    rt::Dyn v = guiRow(key)->get(u"v0");
    if (v.isNull()) throw rt::Error(u"Vevodo - GUI : there is no float value for " + key);
    return v.asFloat();
}

rt::DynRecord* Cdb::getWeapon(const rt::String& itemId) {
    rt::DynRecord* row = firstByItem(Data::weapon, itemId);
    if (!row) throw rt::Error(u"Unknown weapon " + itemId);
    return row;
}

rt::DynRecord* Cdb::getSkinInfo(const rt::String& itemId) {
    rt::DynRecord* row = firstByItem(Data::skin, itemId);
    if (!row) throw rt::Error(u"there is no skin data for " + itemId);
    return row;
}

rt::String Cdb::getBlueprintRarity(const rt::String& itemId) {
    rt::DynArray* mobs = need(Data::mob)->all;
    if (!mobs) return rt::String();
    for (const rt::Dyn& m : *mobs) {
        rt::DynArray* blueprints = cdb::Row::getList(m.asRecord(), u"blueprints");
        if (!blueprints) rt::throwNull(u"Mob row without blueprints");
        for (const rt::Dyn& b : *blueprints) {
            rt::DynRecord* entry = b.asRecord();
            if (!(cdb::Row::getString(entry, u"item") == itemId)) continue;
            rt::String rarity = cdb::Row::getString(entry, u"rarity");
            if (rarity.isNull() || rarity.length() == 0) throw rt::Error(u"Blueprint " + itemId + u" has no rarity");
            return cdb::Row::getString(_Data::Mob_blueprints_Impl_::get_rarity(entry), u"id");
        }
    }
    return rt::String();
}

rt::DynRecord* Cdb::getLoreRoomData(const rt::String& roomId) {
    if (roomId.isNull()) return nullptr;
    rt::DynArray* rows = need(Data::loreRoom)->all;
    if (!rows) return nullptr;
    for (const rt::Dyn& r : *rows)
        if (cdb::Row::getString(r.asRecord(), u"room") == roomId) return r.asRecord();
    return nullptr;
}

bool Cdb::itemHasTag(const rt::DynRecord* itemRow, const rt::String& tagId) {
    if (!itemRow) return false;
    rt::DynArray* tags = cdb::Row::getList(itemRow, u"tags");
    if (!tags) rt::throwNull(u"Item row without tags");
    for (const rt::Dyn& t : *tags) {
        rt::DynRecord* entry = t.asRecord();
        rt::String tag = cdb::Row::getString(entry, u"tag");
        if (tag.isNull() || tag.length() == 0) continue;
        rt::DynRecord* tagRow = cdb::IndexId::resolveIn(Data::itemTag, entry, u"tag");
        if (cdb::Row::getString(tagRow, u"id") == tagId) return true;
    }
    return false;
}

rt::Int Cdb::getMobTier(const rt::String& levelId, rt::Int difficulty, bool life) {
    rt::DynRecord* entry = tierEntry(levelId, difficulty, life);
    if (life) {
        std::optional<rt::Int> lifeTier = cdb::Row::getOptInt(entry, u"mobLifeTier");
        if (lifeTier) return *lifeTier;
    }
    return cdb::Row::getInt(entry, u"mobAtkTier");
}

rt::Int Cdb::getExtraMobTierValue(const rt::String& levelId, rt::Int difficulty, bool life) {
    rt::DynRecord* entry = tierEntry(levelId, difficulty, life);
    if (life) {
        std::optional<rt::Int> lifeTier = cdb::Row::getOptInt(entry, u"extraLifeTier");
        if (lifeTier) return *lifeTier;
    }
    std::optional<rt::Int> atk = cdb::Row::getOptInt(entry, u"extraAtkTiers");
    return atk ? *atk : 1;
}

rt::Array<tool::InventItem*>* Cdb::getAllItemsInGame(bool costedOnly) {
    auto* out = new rt::Array<tool::InventItem*>();
    rt::DynArray* rows = need(Data::item)->all;
    if (!rows) return out;
    for (const rt::Dyn& r : *rows) {
        rt::DynRecord* row = r.asRecord();
        tool::InventItem* item = tool::InventItem::fromItem(cdb::Row::getString(row, u"id"));
        rt::Int group = cdb::Row::getInt(item->get_itemData(), u"group");
        rt::Int cellCost = cdb::Row::getInt(row, u"cellCost");
        if ((group >= 0 && group <= 6) || group == 12) {
            if (cdb::Row::getBool(row, u"droppable") && (!costedOnly || cellCost > 0)) out->push(item);
        } else if (group == 9 && cellCost > 0) {
            out->push(item);
        }
    }
    return out;
}

rt::String Cdb::getCdbHashAtRuntime() {
    if (!Data::root) rt::throwNull(u"The game database is not loaded");
    if (Data::root->get(u"format") == rt::Dyn(cdb::MultifileLoadSave::MULTIFILE_FORMAT)) {
        std::puts("CDB hash from multifile not supported yet");
        std::fflush(stdout);
        rt::String zeros = u"";
        for (rt::Int i = 0; i < 64; i++) zeros += u"0";
        return zeros;
    }
    rt::Bytes* bytes = cdb::MultifileLoadSave::readBytes(Const::CDB_PATH);
    if (!bytes) throw rt::Error(u"Resource not found: " + Const::CDB_PATH);
    return rt::Digest::sha256Hex(bytes);
}
