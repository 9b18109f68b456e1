#pragma once
// The 2D scene graph. Every visual is a g2d::Object: a node with an ordered list of children
// (index 0 drawn first, at the bottom), a local transform (position, scale, rotation in
// radians), visibility, alpha, blend mode and an optional filter, and a cached absolute
// transform that maps its local space to scene space. Once a frame the scene root (g2d::Scene) runs the sync pass over
// the tree and then the draw pass through its render context (g2d::RenderContext); drawables
// (g2d::Drawable, g2d::Bitmap...) draw their own content in `draw`, a plain node only groups,
// positions and fades what is under it.
//
// A node is "allocated" while it hangs under a live root: onAdd runs when it gets there and
// onRemove when it leaves, parents before children. Subclasses hook them to take and release
// GPU buffers and event registrations, and onParentChanged to follow a move between two
// allocated parents.
//
// Nodes whose construction adds them to a parent follow the construct/create pattern, so that
// the parent's onAdd reaches the subclass: `g2d::Object::create(parent)`; `new` gives a
// detached node.
#include "g2d/BlendMode.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace g3d::mat {
class Texture;
}

namespace g2d {

namespace col {
class Bounds;
class Point;
}  // namespace col

class Drawable;
class RenderContext;
class Scene;
class Tile;
namespace filter {
class Filter;
}

class Object : public rt::Object {
public:
    // -- life cycle --
    // A detached node with the default values.
    Object() = default;
    // A node added on top of the parent's children (through the parent's addChild, so a
    // layered parent puts it in its layer 0).
    static Object* create(Object* parent = nullptr) { return (new Object())->construct(parent); }

    // -- overridable operations --
    // Bounds of the subtree, overwriting `out`, in the space of relativeTo (scene space when
    // absent); forSize asks for the extent from the node's own position.
    virtual void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize);
    // A change reaches the layout container above. Returns the flag.
    virtual bool set_visible(bool b);
    virtual void addChild(Object* s);
    // Inserts (or moves) a child at a position among the children, clamped to the list. Throws
    // "Recursive addChild" when s is this node or one of its ancestors.
    virtual void addChildAt(Object* s, rt::Int pos);
    // The node moved from one allocated parent to another.
    virtual void onParentChanged();
    virtual void onAdd();
    virtual void onRemove();
    // Nothing when s is not a child.
    virtual void removeChild(Object* s);
    virtual void setParentContainer(Object* c);
    virtual void removeChildren();
    // The node's own content; nothing for a plain node.
    virtual void draw(RenderContext* ctx);
    // The per-frame synchronisation pass over the subtree.
    virtual void sync(RenderContext* ctx);
    virtual void calcAbsPos();
    // Draws a tile with this node's absolute transform (white, alpha blend, no shaders).
    virtual void emitTile(RenderContext* ctx, Tile* tile);
    // The draw pass over the subtree.
    virtual void drawRec(RenderContext* ctx);
    // "name(class)", or the class name alone for a node without a name.
    virtual rt::String toString();
    // A node below changed its content (layout containers re-lay out).
    virtual void contentChanged(Object* s);
    // Space offered by a layout container; -1 is unconstrained.
    virtual void constraintSize(rt::Float width, rt::Float height);

    // -- tree --
    // Detaches this node from its parent; nothing for a detached node.
    void remove();
    rt::Int getChildIndex(Object* s) const { return children->indexOf(s); }
    rt::Int numChildren() const { return children->length(); }
    Object* getChildAt(rt::Int i) const { return children->get(i); }
    // The first node named `name` in depth-first pre-order from this node.
    Object* getObjectByName(const rt::String& name);
    // The first non-null answer of f over this node and its subtree in pre-order.
    Object* find(const rt::Fn<Object*(Object*)>& f);
    // Descendants, this node not counted.
    rt::Int getObjectsCount() const;
    // The root when it is a scene, else null.
    Scene* getScene();
    // The dotted name of the node's run-time class ("g2d.Bitmap").
    rt::String getClassName() const;

    // -- transform --
    rt::Float get_x() const { return x; }
    rt::Float get_y() const { return y; }
    rt::Float get_scaleX() const { return scaleX; }
    rt::Float get_scaleY() const { return scaleY; }
    rt::Float get_rotation() const { return rotation; }
    rt::Float set_x(rt::Float v) {
        posChanged = true;
        return x = v;
    }
    rt::Float set_y(rt::Float v) {
        posChanged = true;
        return y = v;
    }
    rt::Float set_scaleX(rt::Float v) {
        posChanged = true;
        return scaleX = v;
    }
    rt::Float set_scaleY(rt::Float v) {
        posChanged = true;
        return scaleY = v;
    }
    rt::Float set_rotation(rt::Float v) {
        posChanged = true;
        return rotation = v;
    }
    void setPosition(rt::Float x, rt::Float y) {
        set_x(x);
        set_y(y);
    }
    // Brings the absolute transform of this node (and of its ancestors) up to date.
    void syncPos();
    // Local to scene coordinates, in place (a new (0, 0) when absent).
    col::Point* localToGlobal(col::Point* pt = nullptr);
    // Scene to local coordinates, in place.
    col::Point* globalToLocal(col::Point* pt);

    // -- bounds --
    // Bounds of the subtree in the space of relativeTo (scene space when absent, local space
    // when it is this node). A subtree with nothing to show gives a box of no size at the
    // node's origin.
    col::Bounds* getBounds(Object* relativeTo = nullptr, col::Bounds* out = nullptr);
    // The subtree's extent from the node's own position, in the parent's space.
    col::Bounds* getSize(col::Bounds* out = nullptr);
    // Grows `out` by the local rectangle (dx, dy, width, height) in the space of relativeTo.
    void addBounds(Object* relativeTo, col::Bounds* out, rt::Float dx, rt::Float dy, rt::Float width,
                   rt::Float height);

    // -- drawing --
    // Draws this node and its subtree into a texture made with the Target flag, through its
    // scene, or a scene made for the draw when it has none.
    void drawTo(g3d::mat::Texture* t);
    // Only stores the filter; none draws the subtree straight to the output again.
    filter::Filter* set_filter(filter::Filter* f) { return filter = f; }
    // The subtree through its filter: rendered into a texture covering the visible part of its
    // area, run through the filter, and the result drawn with this node's transform, alpha and
    // blend mode.
    void drawFilters(RenderContext* ctx);
    // Cuts `b` (in this node's space) to the part that can land inside the current output.
    void clipBounds(RenderContext* ctx, col::Bounds* b);

    // The drawable that emitTile of plain nodes draws with; made on first use.
    static inline Drawable* nullDrawable = nullptr;

    rt::Array<Object*>* children = new rt::Array<Object*>();  // drawing order, first at the bottom
    Object* parentContainer = nullptr;  // nearest layout container hearing of content changes
    Object* parent = nullptr;
    rt::String name;
    bool visible = true;  // write it through set_visible
    rt::Float alpha = 1;  // multiplies everything the subtree draws
    filter::Filter* filter = nullptr;  // the subtree is drawn through it; write it through set_filter
    BlendMode blendMode = BlendMode::Alpha;
    // Absolute transform: local (px, py) -> (px * matA + py * matC + absX, px * matB + py * matD + absY).
    rt::Float matA = 1;
    rt::Float matB = 0;
    rt::Float matC = 0;
    rt::Float matD = 1;
    rt::Float absX = 0;
    rt::Float absY = 0;
    bool posChanged = false;  // the absolute transform is stale
    bool allocated = false;   // under a live root: onAdd ran and onRemove did not
    rt::Int lastFrame = 0;    // frame of the last sync

protected:
    Object* construct(Object* parent);
    // Throws "Recursive addChild" when s is this node or one of its ancestors.
    void checkRecursive(Object* s);
    // When posChanged: recompute the absolute transform and mark the children stale.
    void refreshPos();

    // The local transform; written through the setters, which mark the absolute one stale.
    rt::Float x = 0;  // in the parent's space
    rt::Float y = 0;
    rt::Float scaleX = 1;
    rt::Float scaleY = 1;
    rt::Float rotation = 0;  // radians
};

}  // namespace g2d
