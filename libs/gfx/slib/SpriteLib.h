#pragma once
// Sprite libraries: all 2D art of the game is held as libraries, each a list of texture pages
// and a map of named groups (one picture or one animation each) whose frames are rectangles on
// those pages with the size and offset of the untrimmed picture they were cut from. Libraries
// are built from atlases (assets::Atlas), read by the animated sprites (HSprite, HSpriteBE) and
// their animation managers (AnimManager), and by the multi-texture groups of libs::gfx. The
// library hands out tiles placed so that a chosen pivot of the untrimmed picture falls on the
// origin, optionally mirrored.
#include <limits>

#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/LibGroup.h"
#include "libs/gfx/slib/SLBError.h"
#include "libs/gfx/slib/SpriteInterface.h"
#include "libs/gfx/slib/TileFlipMode.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace g2d {
class BatchElement;
class SpriteBatch;
class Tile;
}  // namespace g2d
namespace tool {
class CPoint;
}

namespace libs::gfx::slib {

class SpriteLib : public rt::Object {
public:
    // -- life cycle --
    // normalPages, when given, has one entry (or null) per page.
    explicit SpriteLib(rt::Array<g2d::Tile*>* pages, rt::Array<g2d::Tile*>* normalPages = nullptr);

    // -- building groups --
    // Throws GroupAlreadyExists for a name already registered. A null name registers a group
    // under the null key and leaves currentGroup as it was.
    LibGroup* createGroup(rt::String name);
    // Stores a frame (sizes of the untrimmed picture multiplied by scale and truncated) at index
    // frame of the group, creating the group when it has no frames yet.
    FrameData* sliceCustom(rt::String name, rt::Int page, rt::Int frame, rt::Int x, rt::Int y, rt::Int wid,
                           rt::Int hei, rt::Int realX, rt::Int realY, rt::Int realWid, rt::Int realHei,
                           rt::Float scale = 1.0);
    // Stores the same frame record at index frame of the group (two groups may share it).
    FrameData* resliceCustom(rt::String name, rt::Int frame, FrameData* frameData);
    // Sets the group's default play order (kept, not copied). Throws NoCurrentGroup for a null
    // name without current group, AnimFrameExceeds for an entry beyond the frames.
    LibGroup* __defineAnim(rt::String name, rt::Array<rt::Int>* anim);

    // -- lookups shared with the sprites and the animation manager --
    // A null name means currentGroup; an unknown name gives null.
    LibGroup* lookupGroup(const rt::String& name) const;
    // A registered, non-null name whose group has at least one frame entry.
    bool hasFrames(const rt::String& name) const;
    // The group of hasFrames, else throws "Unknown group " + name.
    LibGroup* requireGroup(const rt::String& name) const;

    // -- tiles --
    // A new tile on the frame's page; throws "Unknown group " + name + "#" + frame + "!" for
    // an unknown group or an empty frame.
    g2d::Tile* getTile(rt::String name, rt::Int frame = 0, rt::Float pivotX = 0.0, rt::Float pivotY = 0.0,
                       TileFlipMode flip = TileFlipMode::None);
    // Places the tile on the frame's rectangle with the pivot and mirroring; keeps its texture.
    g2d::Tile* updTile(g2d::Tile* tile, rt::String name, rt::Int frame = 0, rt::Float pivotX = 0.0,
                       rt::Float pivotY = 0.0, TileFlipMode flip = TileFlipMode::None);
    // A tile of a frame drawn with random(frame count); random(n) answers 0 .. n - 1.
    g2d::Tile* getTileRandom(rt::String name, rt::Float pivotX = 0.0, rt::Float pivotY = 0.0,
                             rt::Fn<rt::Int(rt::Int)> random = nullptr, TileFlipMode flip = TileFlipMode::None);
    // A new element appended to the batch; the pivot is taken on the drawn tile size, not the
    // untrimmed picture.
    g2d::BatchElement* be_get(g2d::SpriteBatch* batch, rt::String name, rt::Int frame = 0, rt::Float pivotX = 0.0,
                              rt::Float pivotY = 0.0);
    // Untrimmed size of a frame; (0, 0) when there is none.
    tool::CPoint* getTileSize(rt::String name, rt::Int frame = 0);
    // Untrimmed size of each frame index (null where there is none); empty for an unknown group.
    rt::Array<tool::CPoint*>* getAllFramesSize(rt::String name);
    // Normal maps are not drawn: both answer null (the first warns about an unknown group).
    g2d::Tile* getNormalMapFromGroup(rt::String name);
    g2d::Tile* getNormalMapFromSprite(SpriteInterface* sprite);
    // The standard source of getTileRandom: 0 for n < 1, else a 30-bit draw modulo n.
    static rt::Int defaultRandom(rt::Int n);

    // -- sprites on stage --
    void addChild(SpriteInterface* sprite);
    void removeChild(SpriteInterface* sprite);

    // -- reloading and teardown --
    // Takes the other library's textures (page by page) and groups in place and re-binds every
    // sprite on stage. Throws "Group " + name + " is missing from the target SLib" for a sprite
    // whose group the other library lacks.
    void reloadUsing(SpriteLib* other);
    // Takes every sprite off stage and frees the page textures.
    void destroy();
    bool isDestroyed() const;
    // Keeps the page textures out of the memory manager's idle eviction.
    void preventAutoDispose();
    // Re-creates page textures that lost their GPU copy and know how to come back.
    void ensureTexturesAllocated();
    // "| name (WxH) 4f animated(4f)" lines, names sorted.
    rt::String toString() const;

    // The process-wide time factor of sprite animation in frames of 1/60 s; NaN when nobody
    // set it (sprites then measure the frame themselves), 0 while the game is paused.
    static inline rt::Float TMOD = std::numeric_limits<rt::Float>::quiet_NaN();

    rt::Map<rt::String, LibGroup*>* groups = new rt::Map<rt::String, LibGroup*>();
    rt::Float defaultCenterX = 0;  // pivot factors a sprite with an undefined pivot takes
    rt::Float defaultCenterY = 0;
    LibGroup* currentGroup = nullptr;  // the group a null name means
    rt::Int gridX = 16;
    rt::Int gridY = 16;
    rt::Array<SpriteInterface*>* children = new rt::Array<SpriteInterface*>();  // bound and on stage
    rt::Array<g2d::Tile*>* pages = nullptr;        // one tile over each whole page texture
    rt::Array<g2d::Tile*>* normalPages = nullptr;  // null entries where a page has no normal map

private:
    LibGroup* groupForSlice(const rt::String& name);
    [[noreturn]] static void unknownFrame(const rt::String& name, rt::Int frame);
};

}  // namespace libs::gfx::slib
