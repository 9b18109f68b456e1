#include "level/RoomLoot.h"

namespace level {

namespace {

RoomLoot* make(RoomLoot::Kind k) {
    auto* r = new RoomLoot();
    r->kind = k;
    return r;
}

}  // namespace

RoomLoot* RoomLoot::goldNugget(rt::Int cx, rt::Int cy, rt::Int value) {
    RoomLoot* r = make(Kind::GoldNugget);
    r->cx = cx;
    r->cy = cy;
    r->n = value;
    return r;
}

RoomLoot* RoomLoot::freeItem(rt::Int cx, rt::Int cy, tool::InventItem* item, bool onAltar) {
    RoomLoot* r = make(Kind::FreeItem);
    r->cx = cx;
    r->cy = cy;
    r->item = item;
    r->flag = onAltar;
    return r;
}

RoomLoot* RoomLoot::freeBlueprint(rt::Int cx, rt::Int cy, const rt::String& id, tool::InventItem* item) {
    RoomLoot* r = make(Kind::FreeBlueprint);
    r->cx = cx;
    r->cy = cy;
    r->id = id;
    r->item = item;
    return r;
}

RoomLoot* RoomLoot::chest(rt::Array<tool::InventItem*>* contents, bool trapped) {
    RoomLoot* r = make(Kind::Chest);
    r->contents = contents;
    r->flag = trapped;
    return r;
}

RoomLoot* RoomLoot::loreEventGlobalDrop(tool::InventItem* item) {
    RoomLoot* r = make(Kind::LoreEventGlobalDrop);
    r->item = item;
    return r;
}

RoomLoot* RoomLoot::loreEventExaminableDrop(tool::InventItem* item, const rt::String& id) {
    RoomLoot* r = make(Kind::LoreEventExaminableDrop);
    r->item = item;
    r->id = id;
    return r;
}

RoomLoot* RoomLoot::hiddenBlock(rt::Int cx, rt::Int cy, rt::Int dir, tool::InventItem* item) {
    RoomLoot* r = make(Kind::HiddenBlock);
    r->cx = cx;
    r->cy = cy;
    r->n = dir;
    r->item = item;
    return r;
}

RoomLoot* RoomLoot::deziz(rt::Int n) {
    RoomLoot* r = make(Kind::Deziz);
    r->n = n;
    return r;
}

RoomLoot* RoomLoot::legendaryAltar(tool::InventItem* item, rt::Int cx, rt::Int cy) {
    RoomLoot* r = make(Kind::LegendaryAltar);
    r->item = item;
    r->cx = cx;
    r->cy = cy;
    return r;
}

}  // namespace level
