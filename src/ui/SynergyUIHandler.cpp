#include "ui/SynergyUIHandler.h"

#include "pr/Game.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"

namespace ui {

namespace {

struct TagIcon {
    const char16_t* tag;
    const char16_t* icon;
};

constexpr TagIcon ICONS[] = {
    {u"Bleed", u"iconSynergyBleed"},     {u"BlueFire", u"iconSynergyBlueFire"}, {u"Electric", u"iconSynergyElectric"},
    {u"Fire", u"iconSynergyFire"},       {u"Ice", u"iconSynergyIce"},           {u"Oil", u"iconSynergyOil"},
    {u"Poison", u"iconSynergyPoison"},   {u"Root", u"iconSynergyRoot"},         {u"Slow", u"iconSynergySlow"},
    {u"Stun", u"iconSynergyStun"},
};

tool::Inventory* heroInventory() {
    if (!pr::Game::ME || !tool::InventItem::gameView) return nullptr;
    return tool::InventItem::gameView->heroInventory();
}

}  // namespace

rt::Int SynergyUIHandler::countSynergy(const rt::String& tag, bool trigger) {
    if (!includedItems) includedItems = new rt::Array<tool::InventItem*>();
    rt::Int n = 0;
    for (tool::InventItem* i : *includedItems) n += i->countSynergy(tag, trigger);
    if (tool::Inventory* inv = heroInventory()) {
        for (tool::InventItem* i : *inv->items) {
            if (i->canHaveSynergy() && !excludedItems->contains(i)) n += i->countSynergy(tag, trigger);
        }
    }
    return n;
}

bool SynergyUIHandler::hasSynergy(const rt::String& tag, bool trigger) { return countSynergy(tag, trigger) > 0; }

bool SynergyUIHandler::hasSynergyCombo(const rt::String& tag, tool::InventItem* item) {
    if (item && excludedItems->contains(item)) return false;
    rt::Int t = countSynergy(tag, true);
    rt::Int u = countSynergy(tag, false);
    bool both = t > 0 && u > 0;
    if (tag == u"BlueFire") {
        if (!both && u > 0) return countSynergy(u"Fire", true) >= 1 && countSynergy(u"Oil", true) > 0;
    } else if (tag == u"Fire") {
        if (t > 0 && u == 0) return countSynergy(u"Oil", true) > 0;
    } else if (tag == u"Ice") {
        if (t > 0 && u == 0) return countSynergy(u"Slow", false) > 0;
    } else if (tag == u"Oil") {
        if (t > 0 && u == 0) return countSynergy(u"Fire", true) > 0;
    } else if (tag == u"Slow") {
        if (!both && u > 0) return countSynergy(u"Ice", true) >= 1;
    }
    return both;
}

rt::String SynergyUIHandler::iconName(const rt::String& tag) {
    for (const TagIcon& e : ICONS) {
        if (tag == rt::String::fromUnits(e.tag)) return rt::String::fromUnits(e.icon);
    }
    return tag;
}

rt::String SynergyUIHandler::getSynergyIcon(const rt::String& tag, tool::InventItem* item) {
    bool on = hasSynergyCombo(tag, item);
    return u"{" + iconName(tag) + (on ? rt::String(u"On") : rt::String(u"")) + u"@img}";
}

void SynergyUIHandler::addIncludedItem(tool::InventItem* item) {
    excludedItems->remove(item);
    if (!includedItems->contains(item)) includedItems->push(item);
}

void SynergyUIHandler::removeExcludedItem(tool::InventItem* item) { excludedItems->remove(item); }

void SynergyUIHandler::setExcludedItems(rt::Array<tool::InventItem*>* list) { excludedItems = list; }

void SynergyUIHandler::resetIncludedItems() { includedItems = new rt::Array<tool::InventItem*>(); }

void SynergyUIHandler::resetExcludedItems() { excludedItems = new rt::Array<tool::InventItem*>(); }

void SynergyUIHandler::resetIncludedAndExcluded() {
    resetIncludedItems();
    resetExcludedItems();
}

}  // namespace ui
