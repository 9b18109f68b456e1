#pragma once
// An animated sprite with a draw call of its own: shows one frame of a sprite-library group,
// cut out of its page and placed by its pivot, and advances its animation manager once per
// synchronisation. Every entity's look is one. While on stage it is listed in its library's
// children, so that a library reload re-binds it and a library teardown removes it.
#include "g2d/Drawable.h"
#include "libs/gfx/slib/SpriteInterface.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Fn.h"

namespace libs::gfx::slib {

class FrameData;
class LibGroup;

class HSprite : public g2d::Drawable, public SpriteInterface {
public:
    // -- life cycle --
    HSprite() = default;
    // Without a library the sprite shows a 4 x 4 placeholder of 0x80FF00.
    static HSprite* create(SpriteLib* lib = nullptr, rt::String group = rt::String(), rt::Int frame = 0,
                           g2d::Object* parent = nullptr) {
        return (new HSprite())->construct(lib, group, frame, parent);
    }

    // -- binding --
    // A null library keeps the current one; a null group keeps the current group (after a new
    // library: none). Throws "sprite sheet has no backing texture, please generate one" for a
    // library without pages and "Unknown frame: " + group + "(" + frame + ")" for a frame the
    // group does not have (frameData is then null).
    void set(SpriteLib* lib = nullptr, rt::String group = rt::String(), rt::Int frame = 0,
             bool clearQueue = false) override;
    void setFrame(rt::Int frame) override;
    rt::Int totalFrames() override;
    void setEmptyTexture();
    // Normal maps are not drawn.
    void addOrUpdateNormalMapTexture() {}

    // -- SpriteInterface --
    AnimManager* get_anim() override;
    AnimManager* peekAnim() override { return _animManager; }
    SpriteLib* get_lib() override { return lib; }
    rt::String get_groupName() override { return groupName; }
    rt::Int get_frame() override { return frame; }
    bool get_destroyed() override { return destroyed; }
    void remove() override { g2d::Object::remove(); }

    // Brings rawTile up to date for the current frame: its page, rectangle and pivot offsets.
    // Drawing does it too; callers that read the tile (effects that follow the frame) do it first.
    void prepareTile();

    // -- overridden --
    void getBoundsRec(g2d::Object* relativeTo, g2d::col::Bounds* out, bool forSize) override;
    void onAdd() override;
    // Ends the animation manager: a sprite back on stage makes a new one on its next read.
    void onRemove() override;
    void draw(g2d::RenderContext* ctx) override;
    // Invisible sprites are neither synchronised nor animated unless syncOnlyIfVisible is off.
    void sync(g2d::RenderContext* ctx) override;
    rt::String toString() override;

    AnimManager* _animManager = nullptr;
    SpriteLib* lib = nullptr;
    rt::String groupName;
    LibGroup* group = nullptr;
    rt::Int frame = 0;  // index into the group's frames
    FrameData* frameData = nullptr;  // the frame shown; null for the placeholder
    SpritePivot* pivot = new SpritePivot();
    bool destroyed = false;  // off stage
    rt::Fn<void(AnimManager*)> onAnimManAlloc;
    rt::Fn<void()> onFrameChange;
    rt::Fn<void()> onPageChange;
    g2d::Tile* rawTile = nullptr;  // drawn; on the current page's texture
    rt::Int lastPage = -1;
    bool syncOnlyIfVisible = true;

protected:
    HSprite* construct(SpriteLib* lib, rt::String group, rt::Int frame, g2d::Object* parent);

private:
    void bind(SpriteLib* lib, rt::String group, rt::Int frame, bool clearQueue);
    [[noreturn]] void unknownFrame();
};

}  // namespace libs::gfx::slib
