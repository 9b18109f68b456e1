#pragma once
// The catalog of the game: the room templates read from the room maps of the resources, listed
// by the room sheet, read once per process and shared by every level.
#include "level/gen/TemplateCatalog.h"

namespace level::gen {

class RoomTemplateCatalog : public TemplateCatalog {
public:
    rt::Array<RoomTemplate*>* parseAll(const rt::Fn<void()>& progress) override;
    // A new template of the room row, as drawn or mirrored, read from its room map.
    RoomTemplate* getTemplate(rt::DynRecord* row, bool flip) override;

    rt::DynRecord* dat(RoomTemplate* t) override;
    rt::String name(RoomTemplate* t) override;
    bool flip(RoomTemplate* t) override;
    rt::Int wid(RoomTemplate* t) override;
    rt::Int hei(RoomTemplate* t) override;
    rt::Array<RoomTemplateLink*>* links(RoomTemplate* t) override;
    rt::Array<RoomRect*>* rects(RoomTemplate* t) override;
    rt::Array<ColType>* cols(RoomTemplate* t) override;
    rt::Array<Marker*>* markers(RoomTemplate* t) override;
    rt::Array<Mob*>* mobs(RoomTemplate* t) override;
    rt::Array<RndBlock*>* getVariant(RoomTemplate* t, libs::Rand* rnd) override;
    bool hasLinks(RoomTemplate* t, rt::Int enters, rt::Int exits) override;
    bool hasZDoors(RoomTemplate* t, rt::Array<RoomNode::ZLink*>* zLinks) override;
    rt::Array<rt::Array<RoomTemplateLink*>*>* getExitLinkCombos(RoomTemplate* t, rt::Int count,
                                                                rt::Array<RoomTemplateLink*>* excluded) override;
};

}  // namespace level::gen
