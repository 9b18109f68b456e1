#include "level/gen/RoomTemplateCatalog.h"

#include "level/RoomTemplate.h"

namespace level::gen {

rt::Array<RoomTemplate*>* RoomTemplateCatalog::parseAll(const rt::Fn<void()>& progress) {
    return RoomTemplate::parseAll(progress);
}

RoomTemplate* RoomTemplateCatalog::getTemplate(rt::DynRecord* row, bool flip) {
    return RoomTemplate::getTemplate(row, flip);
}

rt::DynRecord* RoomTemplateCatalog::dat(RoomTemplate* t) { return t->dat; }
rt::String RoomTemplateCatalog::name(RoomTemplate* t) { return t->name; }
bool RoomTemplateCatalog::flip(RoomTemplate* t) { return t->flip; }
rt::Int RoomTemplateCatalog::wid(RoomTemplate* t) { return t->wid; }
rt::Int RoomTemplateCatalog::hei(RoomTemplate* t) { return t->hei; }
rt::Array<RoomTemplateLink*>* RoomTemplateCatalog::links(RoomTemplate* t) { return t->links; }
rt::Array<RoomRect*>* RoomTemplateCatalog::rects(RoomTemplate* t) { return t->rects; }
rt::Array<ColType>* RoomTemplateCatalog::cols(RoomTemplate* t) { return t->cols; }
rt::Array<Marker*>* RoomTemplateCatalog::markers(RoomTemplate* t) { return t->markers; }
rt::Array<Mob*>* RoomTemplateCatalog::mobs(RoomTemplate* t) { return t->mobs; }

rt::Array<RndBlock*>* RoomTemplateCatalog::getVariant(RoomTemplate* t, libs::Rand* rnd) { return t->getVariant(rnd); }

bool RoomTemplateCatalog::hasLinks(RoomTemplate* t, rt::Int enters, rt::Int exits) {
    return t->hasLinks(enters, exits);
}

bool RoomTemplateCatalog::hasZDoors(RoomTemplate* t, rt::Array<RoomNode::ZLink*>* zLinks) {
    return t->hasZDoors(zLinks);
}

rt::Array<rt::Array<RoomTemplateLink*>*>* RoomTemplateCatalog::getExitLinkCombos(
    RoomTemplate* t, rt::Int count, rt::Array<RoomTemplateLink*>* excluded) {
    return t->getExitLinkCombos(count, excluded);
}

}  // namespace level::gen
