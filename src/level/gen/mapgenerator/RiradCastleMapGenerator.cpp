#include "level/gen/mapgenerator/RiradCastleMapGenerator.h"

#include "level/gen/TemplateCatalog.h"

namespace level::gen::mapgenerator {

namespace {

RoomNode* lastPlaced(rt::Array<RoomNode*>* placed, const rt::String& uid) {
    for (rt::Int i = placed->length() - 1; i >= 0; i--)
        if ((*placed)[i]->uid == uid) return (*placed)[i];
    return nullptr;
}

}  // namespace

bool RiradCastleMapGenerator::tryPlaceChildren(Request* request) {
    if (!MapGenerator::tryPlaceChildren(request)) return false;
    RoomNode* child = request->childRoom;
    const rt::String transEnd = u"bigRoom1-TransEnd";
    const rt::String extension = u"bigRoom1-Extension";
    if (child->uid != transEnd && child->uid != extension) return true;
    RoomNode* a = child->uid == transEnd ? child : lastPlaced(placedRooms, transEnd);
    RoomNode* b = child->uid == extension ? child : lastPlaced(placedRooms, extension);
    if (!a || !b) return true;
    rt::Int aWid = catalog->wid(a->template_);
    auto* gap = new RoomRect(child, a->x + aWid, a->y, b->x - a->x - aWid, catalog->hei(a->template_), false);
    if (!gap->checkFit(rects, 0, 0)) return false;
    rects->push(gap);
    return true;
}

}  // namespace level::gen::mapgenerator
