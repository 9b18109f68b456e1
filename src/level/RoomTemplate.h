#pragma once
// One hand-made room design, read from its room map file: its size in cells, the collision of
// every cell, its doors, its markers, its random blocks and the rectangles it reserves in the
// level. Every row of the room sheet gives up to four templates: as drawn, mirrored, and (when the
// row asks) the same two with entrances and exits swapped. Templates are read once per process,
// validated as they are read (every failure names the room and the cell), and shared unchanged by
// every level generated afterwards; the map generator places them, the map builder copies them.
#include "level/ColType.h"
#include "level/Marker.h"
#include "level/Mob.h"
#include "level/RndBlock.h"
#include "level/RoomNode.h"
#include "level/RoomRect.h"
#include "level/RoomTemplateLink.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace libs {
class Rand;
}

namespace tiled {
class Tmx;
}

namespace level {

class RoomTemplate : public rt::Object {
public:
    static constexpr rt::Int MAX_COL_CELL_ID = 7;  // collision tiles of the "col" tileset
    static constexpr rt::Int PX_PER_CELL = 24;      // marker positions are in pixels

    // Room groups whose rooms may carry ladders through their top and bottom rows.
    static constexpr rt::Int GROUP_QUEEN_TRANSITION = 104;
    static constexpr rt::Int GROUP_LIGHTHOUSE = 105;

    // Every template of the room sheet, read on the first call and then kept: later calls return
    // the same list and do not call progress. progress keeps a loading screen alive meanwhile.
    // The first bad room ends the reading with its error, and nothing is kept.
    static rt::Array<RoomTemplate*>* ALL;
    static rt::Array<RoomTemplate*>* parseAll(const rt::Fn<void()>& progress);

    // -- life cycle --
    static RoomTemplate* getTemplate(rt::DynRecord* row, bool flip = false, bool linkFlip = false);
    // Reads the room map "tiled/tmx/<group name>/<id>.tmx" of the row from the resources.
    explicit RoomTemplate(rt::DynRecord* row, bool flip = false, bool linkFlip = false);
    // Reads an already parsed room map (the row still names the room in messages).
    RoomTemplate(rt::DynRecord* row, tiled::Tmx* map, bool flip = false, bool linkFlip = false);

    // -- lookups over templates --
    // room group -> room type -> templates of active rows, in list order.
    static rt::Map<rt::Int, rt::Map<rt::String, rt::Array<RoomTemplate*>*>*>* getMap(
        rt::Array<RoomTemplate*>* templates);
    // The collision of a cell id of the "col" layer (0 for an empty cell).
    static ColType getCellType(rt::Int id);
    // The name of a room group, as the room sheet's group column names it; it is also the folder
    // of the group's room maps.
    static rt::String groupName(rt::Int group);
    // The resource path of a row's room map.
    static rt::String mapPath(rt::DynRecord* row);

    // -- questions of the map generator --
    // Whether the template can offer that many entrances and exits, two-way doors covering a
    // shortfall of either.
    bool hasLinks(rt::Int enters, rt::Int exits) const;
    // Every ordered choice of count exit links among those not excluded.
    rt::Array<rt::Array<RoomTemplateLink*>*>* getExitLinkCombos(rt::Int count,
                                                               rt::Array<RoomTemplateLink*>* excluded) const;
    // The random blocks switched on for one placement: exactly one draw of rnd.
    rt::Array<RndBlock*>* getVariant(libs::Rand* rnd) const;
    bool hasLinkAt(rt::Int x, rt::Int y) const;
    // Whether a background-door marker stands ready for every background-door link of a node.
    bool hasZDoors(rt::Array<RoomNode::ZLink*>* zLinks) const;

    ColType colAt(rt::Int x, rt::Int y) const { return (*cols)[x + y * wid]; }

    // -- reading steps --
    // Connected groups of cells of one link id, in scan order, not yet used; marks them used.
    rt::Array<rt::Array<tool::CPoint*>*>* getGroups(rt::Int id, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used);
    // Side doors; s = +1 enters on the left, -1 enters on the right, 0 either way.
    void addHLinks(rt::Int id, rt::Int s, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used);
    // Top and bottom doors; s = +1 enters at the top, -1 enters at the bottom, 0 either way.
    void addVLinks(rt::Int id, rt::Int s, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used);
    void addRndBlocks(rt::Int id, RndBlockType type, rt::Array<rt::Int>* linkIds, rt::Array<bool>* used);

    rt::DynRecord* dat = nullptr;  // the room sheet row
    rt::String name;               // id, " <=>" when mirrored, " (LF)" when link-reversed
    rt::Int wid = 0;               // cells
    rt::Int hei = 0;
    rt::Array<ColType>* cols = new rt::Array<ColType>();  // x + y * wid, row 0 at the top
    rt::Array<RoomTemplateLink*>* links = new rt::Array<RoomTemplateLink*>();
    rt::Array<Marker*>* markers = new rt::Array<Marker*>();
    rt::Array<RndBlock*>* rndBlocks = new rt::Array<RndBlock*>();  // add-blocks, then delete-blocks
    rt::Array<Mob*>* mobs = new rt::Array<Mob*>();
    bool flip = false;
    rt::Array<RoomRect*>* rects = new rt::Array<RoomRect*>();  // template cells; the template first
    rt::Int possibleExits = 0;  // links of type Exit or EnterOrExit

private:
    void read(tiled::Tmx* map, bool linkFlip);
    void readCols(tiled::Tmx* map);
    void checkCols() const;
    rt::Array<rt::Int>* readLinkIds(tiled::Tmx* map);
    void checkLinkCells(rt::Array<rt::Int>* linkIds) const;
    void readMarkers(tiled::Tmx* map);
    void addRects();
    rt::String id() const;
};

}  // namespace level
