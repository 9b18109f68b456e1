#pragma once
// The generated level as every entity sees it: a grid of 24-pixel cells (column cx from the
// left, row cy from the top, flat tables indexed cx + cy * wid) with one collision word per cell
// (CollisionData), a ground-height ratio per cell, the rooms laid over the grid with a
// cell-to-room index, the spots (typed free positions, per cell and per kind) and the walkable
// platforms. Level generation constructs it, carves its rooms and calls `init`; it is saved with
// the run and completed again by `init` after loading.
//
// The grid queries answer fixed values outside the map (ground ratio 1.0, no room, walls and
// ceilings at the edges) instead of failing, and allocate nothing: every entity calls them
// many times per fixed step.
#include <optional>

#include "binser/Serializable.h"
#include "binser/Vector.h"
#include "level/ColType.h"
#include "level/CollisionData.h"
#include "level/SpotFlags.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

#include "level/DecoFlag.h"

namespace g2d::col {
class Bounds;
}
namespace g3d::impl {
class RenderContext;
}
namespace libs::tilemap {
class Parser;
class Polygon;
class Selector;
}  // namespace libs::tilemap
namespace tool {
class CPoint;
class GameData;
}  // namespace tool

namespace level {

class CustomStack;
class DecoPlatform;
class DecoTransition;
class DecoZone;
class Platform;
class Room;

class LevelMap : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // Camera limits in cells. Saved as an anonymous record.
    class ViewportRect : public rt::Object {
    public:
        template <class V>
        void visitFields(V& v) {
            v(u"xMax", xMax);
            v(u"xMin", xMin);
            v(u"yMax", yMax);
            v(u"yMin", yMin);
        }
        rt::Int xMin = 0;
        rt::Int xMax = 0;
        rt::Int yMin = 0;
        rt::Int yMax = 0;
    };

    // -- spot kinds --
    static constexpr rt::Int SPOT_LADDER = 0;
    static constexpr rt::Int SPOT_LADDER_TOP = 1;
    static constexpr rt::Int SPOT_LADDER_BOTTOM = 2;
    static constexpr rt::Int SPOT_DOOR = 3;
    static constexpr rt::Int SPOT_DOOR_BODY = 4;
    static constexpr rt::Int SPOT_WATER = 5;
    static constexpr rt::Int SPOT_CEILING = 6;
    static constexpr rt::Int SPOT_DROP_ON_LEFT = 7;
    static constexpr rt::Int SPOT_DROP_ON_RIGHT = 8;
    static constexpr rt::Int SPOT_STEP_ON_LEFT = 9;
    static constexpr rt::Int SPOT_STEP_ON_RIGHT = 10;
    static constexpr rt::Int SPOT_GROUND = 11;
    static constexpr rt::Int SPOT_FATAL_FALL = 12;
    static constexpr rt::Int SPOT_SPIKE_TRAP = 13;
    static constexpr rt::Int SPOT_FACE_ON_LEFT = 14;
    static constexpr rt::Int SPOT_FACE_ON_RIGHT = 15;
    static constexpr rt::Int SPOT_LOW_CEILING = 16;
    static constexpr rt::Int SPOT_SPIKE_ZONE = 17;
    static constexpr rt::Int SPOT_VINE = 18;
    static constexpr rt::Int SPOT_WALL_ON_LEFT = 19;
    static constexpr rt::Int SPOT_WALL_ON_RIGHT = 20;
    static constexpr rt::Int SPOT_NO_WALL_GRAB = 21;
    static constexpr rt::Int SPOT_BREAKABLE_GROUND = 22;
    static constexpr rt::Int SPOT_UNSTABLE = 23;
    static constexpr rt::Int SPOT_NO_MINIMAP = 24;
    static constexpr rt::Int SPOT_NO_LOOT = 25;
    static constexpr rt::Int SPOT_NO_MOB_GEN = 26;
    static constexpr rt::Int SPOT_LAVA = 27;
    static constexpr rt::Int SPOT_LIGHTNING_WALL = 28;
    static constexpr rt::Int SPOT_BG_WALL = 29;
    static constexpr rt::Int SPOT_BREAKABLE_TILE = 30;
    static constexpr rt::Int SPOT_FAKE_SPAWN_CEILING = 32;
    static constexpr rt::Int SPOT_KINDS = 33;  // kinds 0 to 32 have a list

    static constexpr rt::Int GRID = 24;  // level pixels per cell

    // A vertical run of cells beside open cells: its top cell, its height in cells, and the open
    // side (-1 left, 1 right).
    class WallRun : public rt::Object {
    public:
        WallRun(rt::Int cx, rt::Int cy, rt::Int dir) : cx(cx), cy(cy), dir(dir) {}
        rt::Int cx = 0;
        rt::Int cy = 0;
        rt::Int h = 1;
        rt::Int dir = 0;
    };

    template <class V>
    void visitFields(V& v);

    // -- life cycle --
    LevelMap() = default;
    // A map solid everywhere, for generation to carve. `infos` is the level's "level" row;
    // `bossCells` the active boss-cell count of the run (its "difficulty" row gives the extra
    // loot level); `runData` the run, where a bank level finds the level it stands in for.
    static LevelMap* create(rt::DynRecord* infos, rt::Int wid, rt::Int hei, rt::Int bossCells,
                            tool::GameData* runData);
    // A loaded map is completed again by the next init.
    void unserializeInit() override;
    rt::DynRecord* set_infos(rt::DynRecord* infos);
    // Completes the map once: rows, room index, collision passes, spots, platforms.
    void init();

    // -- generation --
    // Overwrites the cell's word; fails with "out of bounds cell" outside the map.
    void setCell(rt::Int cx, rt::Int cy, ColType colType);
    // Writes the collisions of the "OverrideColOutside" markers of outside rooms.
    void computeCollisionMarkers();
    // Steps of init.
    void addCollisionOneWayUnderWall();
    void addCollisionsAboveDoors();

    // -- cells --
    bool isValid(rt::Int cx, rt::Int cy) const { return cx >= 0 && cx < wid && cy >= 0 && cy < hei; }
    rt::Int coordId(rt::Int cx, rt::Int cy) const { return cx + cy * wid; }
    // The word of a cell inside the map; 0 outside.
    rt::Int getColl(rt::Int cx, rt::Int cy) const { return isValid(cx, cy) ? (*collisions)[cx + cy * wid] : 0; }
    bool hasColl(rt::Int cx, rt::Int cy, rt::Int bits) const { return (getColl(cx, cy) & bits) != 0; }
    bool isSolid(rt::Int cx, rt::Int cy) const { return hasColl(cx, cy, CollisionData::COLL_SOLID); }
    bool isOneWay(rt::Int cx, rt::Int cy) const { return hasColl(cx, cy, CollisionData::COLL_ONE_WAY); }
    bool isLadder(rt::Int cx, rt::Int cy) const { return hasColl(cx, cy, CollisionData::COLL_LADDER); }
    bool isSlope(rt::Int cx, rt::Int cy) const { return hasColl(cx, cy, CollisionData::COLL_SLOPE); }
    // Solid and not invisible.
    bool isVisibleWall(rt::Int cx, rt::Int cy) const { return (getColl(cx, cy) & 0x21) == 0x1; }
    // Solid and not an entity's collision.
    bool isStaticSolid(rt::Int cx, rt::Int cy) const { return (getColl(cx, cy) & 0x101) == 0x1; }
    // A one-way floor that can be passed from below: free under it, or a slope on it. One
    // resting on solid ground with no slope above acts as a wall.
    bool isWorkingOneWay(rt::Int cx, rt::Int cy) const {
        return isOneWay(cx, cy) &&
               ((isValid(cx, cy + 1) && !isSolid(cx, cy + 1)) || (isValid(cx, cy - 1) && isSlope(cx, cy - 1)));
    }

    // -- grid queries --
    // Ground height inside the cell, as a ratio from its top; 1.0 outside the map.
    double getGroundYr(rt::Int cx, rt::Int cy, double xr = 0.5, double yr = 0.5) const;
    // The row an object falling from (cx, cy) comes to rest in.
    rt::Int getGroundY(rt::Int cx, rt::Int cy) const;
    // The topmost row reachable going up from (cx, cy); with ignoreSpots false any spot record
    // above stops the climb.
    rt::Int getCeilY(rt::Int cx, rt::Int cy, bool throughOneWays = false, bool ignoreSpots = true) const;
    rt::Int toCeilY(rt::Int cx, rt::Int cy, bool throughOneWays = false) const {
        return cy - getCeilY(cx, cy, throughOneWays);
    }
    // The last free column before the first wall on that side of row cy.
    rt::Int getLeftWall(rt::Int cx, rt::Int cy, bool throughOneWays = false) const;
    rt::Int getRightWall(rt::Int cx, rt::Int cy, bool throughOneWays = false) const;
    // Water surface in level pixels; 0 when the cell is in no "Water" marker or in no room.
    double getWaterSurfaceY(rt::Int cx, rt::Int cy) const;
    // A marker of that kind of the cell's room covers the cell.
    bool hasMarker(const rt::String& kind, rt::Int cx, rt::Int cy) const;
    // Every cell of the rectangle is plain wall (solid) or free (not solid); outside the map
    // counts as solid.
    bool checkCollRect(rt::Int cx, rt::Int cy, rt::Int w, rt::Int h, bool solid) const;
    // How many free cells straight above (cx, cy) have a visible wall beside them on side dir
    // (-1 left, +1 right); the side edges of the map count as wall.
    rt::Int topWallTopDist(rt::Int cx, rt::Int cy, rt::Int dir) const;

    // -- rooms --
    Room* getRoomAt(rt::Int cx, rt::Int cy) const;
    // The room id covering the cell, -1 for none or outside the map.
    rt::Int getRoomIdAt(rt::Int cx, rt::Int cy) const;
    Room* getRoomById(rt::Int id) const;
    bool isRoomRevealedAt(rt::Int cx, rt::Int cy) const;
    bool revealRoomAt(rt::Int cx, rt::Int cy);

    // -- spots --
    // Builds the per-kind lists, and the per-cell records unless they exist and force is false
    // (a loaded map rebuilds its lists from its saved records).
    void initSpots(bool force = false);
    // Records the cell (the integer parts of x and y) under the kind.
    void addSpot(rt::Int kind, double x, double y);
    void removeSpot(rt::Int kind, rt::Int cx, rt::Int cy);
    // The kind's live list, or a new empty one for a kind without list.
    rt::Array<tool::CPoint*>* getSpots(rt::Int kind);
    bool hasSpot(rt::Int kind, rt::Int cx, rt::Int cy) const;
    SpotFlags* getSpotFlags(rt::Int cx, rt::Int cy) const;

    // -- platforms --
    LevelMap* parseAllPlatforms();
    // Re-parses the platforms of row cy around cell cx after the collisions changed there.
    bool parsePlatformAt(rt::Int cx, rt::Int cy);
    Platform* parsePlatform(rt::Int cx, rt::Int cy);
    void updateGroundYrs();
    rt::Array<Platform*>* getRoomPlatforms(rt::Int roomId, bool fullyInside);
    rt::Int countRoomPlatforms(rt::Int roomId, bool fullyInside);
    void initPlatformOccupation();
    void addPlatformOccupation(rt::Int cx, rt::Int cy, rt::Int radius = 1);
    Platform* getPlatformAt(rt::Int cx, rt::Int cy) const;

    // -- decoration analyses --
    // Rebuilds the decoration grid from the collisions, the rooms' markers and loot, and spots.
    void initDecoFlags();
    // The decoration word of a cell; 0 outside the grid (or before initDecoFlags).
    rt::Int getDecoWord(rt::Int cx, rt::Int cy) const {
        return (decoGrid && isValid(cx, cy)) ? (*decoGrid)[cx + cy * wid] : 0;
    }
    bool hasDecoFlag(rt::Int cx, rt::Int cy, DecoFlag f) const { return (getDecoWord(cx, cy) & decoBit(f)) != 0; }
    // Any cell of the rectangle has the flag; with `all`, every cell has it. An empty rectangle
    // answers `all`.
    bool hasZoneDecoFlag(DecoFlag flag, rt::Int x, rt::Int y, rt::Int w, rt::Int h, bool all = false) const;
    bool hasZoneAnyDecoFlag(rt::Int mask, rt::Int x, rt::Int y, rt::Int w, rt::Int h) const;
    // A monster of the level's row starts in stone.
    bool hasMobStatue() const;
    // Takes the largest rectangles of cells having every bit of `flags` and none of the excluded
    // ones (Tmp and NoDeco unless given; Tmp always), biggest first, until one is smaller than
    // minArea; their cells are marked Tmp so that no later search takes them again.
    rt::Array<DecoZone*>* listDecoZones(rt::Int flags, rt::Int minArea, std::optional<rt::Int> exclude = std::nullopt);
    // The largest such rectangle of the grid (its area); its bounds go into `found`.
    rt::Int findBiggestRect(rt::Int flags, rt::Int exclude, CustomStack* stack, rt::Array<rt::Int>* hist,
                            g2d::col::Bounds* found);
    // The largest rectangle under a histogram, relative to its row: rows 1 - height .. 0.
    static rt::Int maxHist(CustomStack* stack, rt::Array<rt::Int>* hist, g2d::col::Bounds* found);

    // -- shapes for the level display --
    // The runs of cells, column by column, whose side is open (a cell beside a plain wall is
    // closed on that side; with solidOnly false, beside any solid cell), at least minHei high,
    // in closing order. A run still open at the bottom of a column goes on at the top of the next.
    rt::Array<WallRun*>* listWalls(rt::Int minHei, bool solidOnly = true);
    // Row by row, the runs of cells having `flags` and none of `exclude`, cut where the `split`
    // bits change, at least minLen long and with no `forbid` bit in their OR.
    rt::Array<DecoPlatform*>* listDecoPlatforms(rt::Int minLen, rt::Int flags = 0x200, rt::Int exclude = 0x2,
                                                rt::Int split = 0, rt::Int forbid = 0);

    // Strips along wall faces for the passage from wall to background, found over the
    // decoration grid (call initDecoFlags first): right strips from the left faces of `wall`
    // cells beside `open` ones, left strips from right faces, up strips from undersides, down
    // strips from the tops of `floor` cells under `above` ones; each as deep as the wall keeps
    // the face's extent with `band` cells beyond both ends. Right and left strips that meet are
    // cut halfway.
    rt::Array<DecoTransition*>* listWallTransitions(libs::tilemap::Selector* wall, libs::tilemap::Selector* open,
                                                    libs::tilemap::Selector* band, libs::tilemap::Selector* floor,
                                                    libs::tilemap::Selector* above);
    // The outlines of the plain solid cells (not one-ways, ladders, invisible walls, roll zones
    // or slope supports), for the walls that block light.
    rt::Array<libs::tilemap::Polygon*>* getCollisionPolygons();
    // Fills blurredCols: the cells' solidity (1 solid, 0 free) blurred on the GPU at half size,
    // from 0 deep in open space up to 255/256 inside solid areas. ctx is the render context of
    // the application's 2D scene; the level process calls this once when the level starts.
    void buildBlurredCols(g3d::impl::RenderContext* ctx);

    // -- saved --
    binser::Vector<SpotFlags*>* fastSpots = nullptr;  // per cell; may grow below the last row
    binser::Vector<rt::Int>* collisions = nullptr;
    binser::Vector<double>* groundYr = nullptr;
    rt::Array<Room*>* rooms = new rt::Array<Room*>();  // a room's id is its index here
    rt::Int wid = 0;
    rt::Int hei = 0;
    rt::String id;  // the level's row id in the "level" sheet
    ViewportRect* viewportRect = nullptr;         // set by generation
    ViewportRect* dynamicViewportRect = nullptr;  // recomputed by the level process
    rt::Int mobDmgTier = 0;
    rt::Int mobLifeTier = 0;
    rt::Int lootLevel = 0;
    rt::String forcedBiome;  // replaces the level row's own biome
    rt::Int seed = 0;

    // -- rebuilt by init, never saved --
    rt::DynRecord* infos = nullptr;
    rt::DynRecord* biome = nullptr;
    rt::Array<rt::Int>* decoGrid = nullptr;
    libs::tilemap::Parser* parser = nullptr;  // over decoGrid, made by initDecoFlags
    rt::Map<rt::Int, rt::Array<tool::CPoint*>*>* spots = nullptr;
    rt::Array<Platform*>* platforms = nullptr;
    g2d::col::Bounds* bounds = nullptr;  // the map in pixels
    rt::Array<Platform*>* platformGrid = nullptr;
    rt::Array<rt::Int>* cellToRoom = nullptr;
    bool initDone = false;
    rt::Array<double>* blurredCols = nullptr;  // wid * hei, made by buildBlurredCols

private:
    static bool isDoorKind(const rt::String& kind);
    bool isWalkCell(rt::Int x, rt::Int y, bool staticOnly) const;
    bool startsPlatform(rt::Int x, rt::Int y, bool staticOnly) const;
    void writePlatform(Platform* p);
    void spotsFromCells();
    void spotsFromMarkers();
    void spotsFromMarkersAgain();
    void spotsFromShapes();
    void spotsOfPits();
    void addSpotRect(rt::Int kind, rt::Int x, rt::Int y, rt::Int w, rt::Int h);
    bool isPlainWall(rt::Int cx, rt::Int cy) const { return isValid(cx, cy) && (getColl(cx, cy) & 0xE1) == 0x1; }
    void addDeco(rt::Int cx, rt::Int cy, DecoFlag f);
    void addDecoRect(rt::Int x, rt::Int y, rt::Int w, rt::Int h, DecoFlag f);
};

}  // namespace level
