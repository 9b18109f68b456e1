#pragma once
// One piece of loot that level population placed in a room; the level process turns it into
// objects. Cells are absolute map cells. The constructor order and arguments are the saved form.
#include "binser/EnumDecl.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"
#include "tool/InventItem.h"

namespace level {

class RoomLoot : public rt::Object {
    VV_ENUM_KINDS(u"level.RoomLoot", GoldNugget, FreeItem, FreeBlueprint, Chest, LoreEventGlobalDrop,
                  LoreEventExaminableDrop, HiddenBlock, Deziz, LegendaryAltar)

public:
    // -- making --
    static RoomLoot* goldNugget(rt::Int cx, rt::Int cy, rt::Int value);
    static RoomLoot* freeItem(rt::Int cx, rt::Int cy, tool::InventItem* item, bool onAltar);
    static RoomLoot* freeBlueprint(rt::Int cx, rt::Int cy, const rt::String& id, tool::InventItem* item);
    static RoomLoot* chest(rt::Array<tool::InventItem*>* contents, bool trapped);
    static RoomLoot* loreEventGlobalDrop(tool::InventItem* item);
    static RoomLoot* loreEventExaminableDrop(tool::InventItem* item, const rt::String& id);
    static RoomLoot* hiddenBlock(rt::Int cx, rt::Int cy, rt::Int dir, tool::InventItem* item);
    static RoomLoot* deziz(rt::Int n);
    static RoomLoot* legendaryAltar(tool::InventItem* item, rt::Int cx, rt::Int cy);

    template <class V>
    void visitArgs(V& v) {
        switch (kind) {
            case Kind::GoldNugget:
                v(u"cx", cx);
                v(u"cy", cy);
                v(u"value", n);
                break;
            case Kind::FreeItem:
                v(u"cx", cx);
                v(u"cy", cy);
                v(u"item", item);
                v(u"onAltar", flag);
                break;
            case Kind::FreeBlueprint:
                v(u"cx", cx);
                v(u"cy", cy);
                v(u"id", id);
                v(u"item", item);
                break;
            case Kind::Chest:
                v(u"contents", contents);
                v(u"trapped", flag);
                break;
            case Kind::LoreEventGlobalDrop: v(u"item", item); break;
            case Kind::LoreEventExaminableDrop:
                v(u"item", item);
                v(u"id", id);
                break;
            case Kind::HiddenBlock:
                v(u"cx", cx);
                v(u"cy", cy);
                v(u"dir", n);
                v(u"item", item);
                break;
            case Kind::Deziz: v(u"n", n); break;
            case Kind::LegendaryAltar:
                v(u"item", item);
                v(u"cx", cx);
                v(u"cy", cy);
                break;
        }
    }

    rt::Int cx = 0;
    rt::Int cy = 0;
    rt::Int n = 0;  // GoldNugget value, HiddenBlock dir, Deziz count
    tool::InventItem* item = nullptr;
    bool flag = false;  // FreeItem onAltar, Chest trapped
    rt::String id;      // FreeBlueprint, LoreEventExaminableDrop
    rt::Array<tool::InventItem*>* contents = nullptr;  // Chest
};

}  // namespace level
