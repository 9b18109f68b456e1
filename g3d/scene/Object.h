#pragma once
// A node of the 3D scene: a local transform (position, scale, rotation), children drawn in
// order, and the absolute matrix computed from them on demand. The renderer walks the tree twice
// a frame: syncRec brings animations and matrices up to date, emitRec lets every visible object
// emit what it draws (a mesh its passes, a light itself).
//
// A node enters a scene (`allocated`) when its root is a rendered scene or when it is added under
// a node that already is; Interactive objects join the scene's event targets then.
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace g3d {
class Matrix;
class Quat;
class Vector;
}  // namespace g3d
namespace g3d::anim {
class Animation;
}

namespace g3d::scene {

class Mesh;
class RenderContext;
class Scene;

class Object : public rt::Object {
public:
    // Bits of flags.
    static constexpr rt::Int posChanged = 1 << 0;         // the absolute matrix must be recomputed
    static constexpr rt::Int visible = 1 << 1;            // drawn and hit-tested, with the subtree
    static constexpr rt::Int culled = 1 << 2;             // not emitted itself
    static constexpr rt::Int followPositionOnly = 1 << 3; // follow only the followed translation
    static constexpr rt::Int lightCameraCenter = 1 << 4;  // lights ranked by distance to the camera target
    static constexpr rt::Int allocated = 1 << 5;          // in a scene
    static constexpr rt::Int alwaysSync = 1 << 6;         // the animation syncs even when hidden
    static constexpr rt::Int inheritCulled = 1 << 7;      // with culled, the subtree is skipped too
    static constexpr rt::Int ignoreParentTransform = 1 << 11;

    // -- life cycle --
    // Added to parent when given. A subclass that overrides onAdd passes none and adds itself
    // at the end of its own constructor, so that its override runs.
    explicit Object(Object* parent = nullptr);

    // -- tree --
    void addChild(Object* o);
    // pos is clamped to the children's range. "Recursive addChild" when o is this or above it.
    void addChildAt(Object* o, rt::Int pos);
    void removeChild(Object* o);
    // The root when it is a scene, else none.
    Scene* getScene();
    // Entering and leaving a scene, and moving within one.
    virtual void onAdd();
    virtual void onRemove();
    virtual void onParentChanged();

    // -- transform --
    // pt (a new (0, 0, 0, 1) when absent) times the up-to-date absolute matrix, as a full 4 x 4
    // product, in place; returns pt.
    Vector* localToGlobal(Vector* pt = nullptr);
    Matrix* getAbsPos();
    Matrix* getInvPos();
    // absPos from the local transform, the followed object or the parent, and defaultTransform.
    void calcAbsPos();
    // Brings the absolute matrices from the root down to this object up to date.
    void syncPos();
    void setPosition(rt::Float x, rt::Float y, rt::Float z);
    void setScale(rt::Float s);
    void setFlag(rt::Int bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
    bool hasFlag(rt::Int bit) const { return (flags & bit) != 0; }
    bool isVisible() const { return hasFlag(visible); }
    void set_visible(bool v) { setFlag(visible, v); }

    // -- per frame --
    void syncRec(RenderContext* ctx);
    void emitRec(RenderContext* ctx);
    // f on every visible, not culled mesh of the subtree.
    void iterVisibleMeshes(const rt::Fn<void(Mesh*)>& f);
    virtual void sync(RenderContext* ctx) {}
    virtual void draw(RenderContext* ctx) {}
    virtual void emit(RenderContext* ctx) {}

    rt::Int flags = visible;
    rt::Array<Object*>* children = new rt::Array<Object*>();
    Object* parent = nullptr;
    rt::String name;
    rt::Float x = 0, y = 0, z = 0;
    rt::Float scaleX = 1, scaleY = 1, scaleZ = 1;
    Object* follow = nullptr;                  // followed instead of the parent
    Matrix* defaultTransform = nullptr;        // applied before the local transform
    anim::Animation* currentAnimation = nullptr;
    Matrix* absPos = nullptr;                  // absolute matrix (p x absPos), identity at creation
    Matrix* invPos = nullptr;                  // inverse of absPos, made on demand; _44 = 0 when stale
    Quat* qRot = nullptr;                      // local rotation
    rt::Int lastFrame = 0;                     // context frame of the last syncRec

private:
    // Whether the object or its subtree is skipped by the emitting walks.
    bool skipped() const {
        return !hasFlag(visible) || (hasFlag(culled) && hasFlag(inheritCulled));
    }
};

}  // namespace g3d::scene
