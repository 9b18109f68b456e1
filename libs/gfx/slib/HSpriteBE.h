#pragma once
// An animated sprite that is an element of a sprite batch: thousands of small animated pictures
// (particles, life bars, critters) on one texture page share one draw call. Its library must
// hold exactly one page. Advanced by the batch's element update, once per batch sync.
#include "g2d/BatchElement.h"
#include "libs/gfx/slib/SpriteInterface.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Fn.h"

namespace libs::gfx::slib {

class FrameData;
class LibGroup;

class HSpriteBE : public g2d::BatchElement, public SpriteInterface {
public:
    // -- life cycle --
    // Appended to the batch when one is given. Throws "Cannot access tile when there is
    // multiple pages" for a library of several pages and "sprite sheet has no backing texture,
    // please generate one" for one without.
    HSpriteBE(g2d::SpriteBatch* batch, SpriteLib* lib, rt::String group = rt::String(), rt::Int frame = 0);

    // -- binding: does work only when something changed --
    void set(SpriteLib* lib = nullptr, rt::String group = rt::String(), rt::Int frame = 0,
             bool clearQueue = false) override;
    void setFrame(rt::Int frame) override;
    rt::Int totalFrames() override;
    // Places the tile on the frame by the pivot (pixel pivots round half away from zero).
    void updateTile();
    rt::String toString();
    // Stage events, passed on by the batch.
    void onAdd();
    void onRemove();

    // -- SpriteInterface --
    // Reading it makes the batch update its elements.
    AnimManager* get_anim() override;
    AnimManager* peekAnim() override { return _animManager; }
    SpriteLib* get_lib() override { return lib; }
    rt::String get_groupName() override { return groupName; }
    rt::Int get_frame() override { return frame; }
    bool get_destroyed() override { return destroyed; }
    // Leaves the batch and ends the element for good.
    void remove() override;

    // -- overridden --
    // Always true: the element stays in its batch.
    bool update(rt::Float elapsedSeconds) override;

    AnimManager* _animManager = nullptr;
    SpriteLib* lib = nullptr;
    rt::String groupName;
    LibGroup* group = nullptr;
    rt::Int frame = 0;
    FrameData* frameData = nullptr;
    SpritePivot* pivot = new SpritePivot();
    bool destroyed = false;  // once removed; never cleared
    rt::Fn<void(AnimManager*)> onAnimManAlloc;
    rt::Fn<void()> onFrameChange;
    bool allocated = false;  // on stage with its batch

private:
    [[noreturn]] void unknownFrame();
};

}  // namespace libs::gfx::slib
