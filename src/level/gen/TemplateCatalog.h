#pragma once
// What the map generator reads of the room templates: the list of every template, and for one
// template its data row, size, doors, reserved rectangles and the door questions it answers.
// The templates themselves are read from the room map files; the generator holds them only as
// handles and asks the catalog.
#include "level/ColType.h"
#include "level/RndBlock.h"
#include "level/RoomNode.h"
#include "level/RoomTemplateLink.h"
#include "level/RoomRect.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs {
class Rand;
}

namespace level {
class Marker;
class Mob;
class RoomTemplate;
}

namespace level::gen {

class TemplateCatalog : public rt::Object {
public:
    // -- the templates --
    // Every template, read on first use; progress keeps the loading screen alive meanwhile.
    virtual rt::Array<RoomTemplate*>* parseAll(const rt::Fn<void()>& progress) = 0;

    // The template of a room row, as drawn or mirrored.
    virtual RoomTemplate* getTemplate(rt::DynRecord* row, bool flip) = 0;

    // -- one template --
    // Its row of the room sheet (id, type, group, active).
    virtual rt::DynRecord* dat(RoomTemplate* t) = 0;
    // Its name in messages (the row id, marked when mirrored or link-reversed).
    virtual rt::String name(RoomTemplate* t) = 0;
    // Whether it is the mirror image of the drawing.
    virtual bool flip(RoomTemplate* t) = 0;
    virtual rt::Int wid(RoomTemplate* t) = 0;  // cells
    virtual rt::Int hei(RoomTemplate* t) = 0;
    virtual rt::Array<RoomTemplateLink*>* links(RoomTemplate* t) = 0;
    // The rectangles it occupies or reserves, in template cells, the template itself first.
    virtual rt::Array<RoomRect*>* rects(RoomTemplate* t) = 0;
    // The collision of each cell, index x + y * wid.
    virtual rt::Array<ColType>* cols(RoomTemplate* t) = 0;
    // Its markers, in template cells, shared by every room made from it.
    virtual rt::Array<Marker*>* markers(RoomTemplate* t) = 0;
    virtual rt::Array<Mob*>* mobs(RoomTemplate* t) = 0;
    // The random blocks switched on for one placement (one draw of rnd).
    virtual rt::Array<RndBlock*>* getVariant(RoomTemplate* t, libs::Rand* rnd) = 0;
    // Whether it can offer that many entrances and exits.
    virtual bool hasLinks(RoomTemplate* t, rt::Int enters, rt::Int exits) = 0;
    // Whether it has a background-door marker for every background-door link of a node.
    virtual bool hasZDoors(RoomTemplate* t, rt::Array<RoomNode::ZLink*>* zLinks) = 0;
    // The ordered choices of count exit links, leaving out the excluded ones.
    virtual rt::Array<rt::Array<RoomTemplateLink*>*>* getExitLinkCombos(RoomTemplate* t, rt::Int count,
                                                                        rt::Array<RoomTemplateLink*>* excluded) = 0;
};

}  // namespace level::gen
