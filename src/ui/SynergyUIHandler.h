#pragma once
// Whether a status synergy (a burning, bleeding, freezing... effect that some items cause and
// others profit from) is complete with what the hero carries, and the inline icon markup that
// the item texts show for it, lit when complete. A screen that shows an item the hero does not
// carry yet counts it through `includedItems`; one that would make the hero give an item up
// leaves it out through `excludedItems`. The lists are shared by every screen: whoever fills
// them clears them when its screen closes.
#include "rt/Array.h"
#include "rt/String.h"

namespace tool {
class InventItem;
}

namespace ui {

class SynergyUIHandler {
public:
    // Entries of the tag with that trigger flag over the included items, plus, while a game with
    // a hero runs, over the hero's items that take part in synergies and are not excluded. An
    // included item that is also carried counts twice.
    static rt::Int countSynergy(const rt::String& tag, bool trigger);
    static bool hasSynergy(const rt::String& tag, bool trigger);
    // Whether the tag's synergy is complete; always false for an excluded item. Some statuses
    // complete through a neighbour: fire or oil alone through the other, ice through a slow
    // user, slow and blue fire users through ice and fire-with-oil triggers.
    static bool hasSynergyCombo(const rt::String& tag, tool::InventItem* item = nullptr);
    // "{" + icon name (+ "On" when complete) + "@img}".
    static rt::String getSynergyIcon(const rt::String& tag, tool::InventItem* item = nullptr);
    // The inline image of a tag: the known tags have their own icon, any other tag names its own.
    static rt::String iconName(const rt::String& tag);

    static void addIncludedItem(tool::InventItem* item);
    static void removeExcludedItem(tool::InventItem* item);
    static void setExcludedItems(rt::Array<tool::InventItem*>* list);
    static void resetIncludedItems();
    static void resetExcludedItems();
    static void resetIncludedAndExcluded();

    // Compared by identity.
    static inline rt::Array<tool::InventItem*>* includedItems = new rt::Array<tool::InventItem*>();
    static inline rt::Array<tool::InventItem*>* excludedItems = new rt::Array<tool::InventItem*>();
};

}  // namespace ui
