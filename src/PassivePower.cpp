#include "PassivePower.h"

#include "binser/SavedClass.h"
#include "tool/InventItem.h"
#include "tool/LogUtils.h"

namespace {
// The power class of each passive-power item, by item id. The four classes derive from
// pow.DiverseDeckBase, which comes with the active powers; until they exist their rows make no
// power.
struct PassiveClass {
    rt::String itemId;
    PassivePower* (*make)(Entity* owner, tool::InventItem* item);
};
const PassiveClass PASSIVE_CLASSES[] = {
    {u"DiverseDeckCatalyst", nullptr},    // pow.DiverseDeckCatalyst
    {u"DiverseDeckElectro", nullptr},     // pow.DiverseDeckElectro
    {u"DiverseDeckJuggernaut", nullptr},  // pow.DiverseDeckJuggernaut
    {u"DiverseDeckWatcher", nullptr},     // pow.DiverseDeckWatcher
};
}  // namespace

PassivePower* PassivePower::construct(Entity* owner, tool::InventItem* item) {
    Power::construct(owner, item);
    setDurationS(99999);  // never ends by time in practice
    init();
    return this;
}

PassivePower* PassivePower::create(Entity* owner, tool::InventItem* item) {
    // An item the game cannot make a power of is a data fault: the hero keeps playing without
    // the power rather than the game stopping in the middle of equipping.
    std::optional<rt::Int> group = item->getGroup();
    if (!group || *group < 0 || *group > 3 || !item->hasTag(u"PassivePower")) {
        tool::LogUtils::logError(item->toString() + u" is not an active or does not have the passivePower tag");
        return nullptr;
    }
    rt::String id = item->getItemKind();
    for (const PassiveClass& c : PASSIVE_CLASSES) {
        if (id == c.itemId && c.make) return c.make(owner, item);
    }
    tool::LogUtils::logError(u"No constructor for passive power " + item->toString());
    return nullptr;
}

bool PassivePower::shouldChangeLevelWithHero() { return true; }

void PassivePower::init() {}

void PassivePower::doActive() { kill(true); }

void PassivePower::kill(bool fromActive) { setDurationS(0); }

void PassivePower::onLevelChanged(pr::Level* level) {}

void PassivePower::doPassive() {}

bool PassivePower::onBeforeOwnerApplyAttackResult(AttackData* attack) { return true; }

template <class V>
void PassivePower::visitFields(V& v) {}
VV_CLASS(PassivePower, Power);
