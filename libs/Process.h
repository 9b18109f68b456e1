#pragma once
// The process tree: all game logic and every screen run as processes, nodes of a forest that the
// frame updates once per frame (`Process::updateAll`). A process has hooks for update,
// post-update, resize and disposal, its own speed factor and pause flag, and three timer
// services of its own, advanced by its `tmod` before its `update`: delayed calls (`libs::Delayer`),
// cooldowns (`libs::Cooldown`) and tweens (`libs::misc::Tweenie`). It may own a display root
// (`g2d::Layers`) under which it draws. Processes without a parent are listed in `ROOTS`.
//
// Time is counted in frames of 1/60 s: the frame hands `tmod` (1.0 at 60 frames a second) to the
// roots, and every process multiplies it by its `speedMod` before handing it to its children,
// so a child runs at the product of its ancestors' speed factors.
//
// Making objects whose constructor calls overridable methods
// ----------------------------------------------------------
// The system's constructors call virtual methods that subclasses override (the process
// constructor calls `init`), see the subclass's fields already at their declared values, and
// may run steps before their base's constructor (install a hook that the base then leaves
// alone). C++ constructors can do none of this, so every such class of the system is written
// the same way:
//   - the C++ constructor takes no arguments and only sets the declared initial values (default
//     member initialisers); a blank object made by the serialiser is exactly that;
//   - the system's constructor body is `construct(...)`, one per class in the chain, protected:
//     it does its before-base steps, calls its base's `construct`, then its after-base steps, and
//     returns `this`; virtual calls in there reach the most derived class;
//   - a static `create(...)` does `new` then `construct` and is the only way code makes one.
//
//     class Camera : public libs::Process {
//     public:
//         static Camera* create(libs::Process* parent, double zoom) {
//             return (new Camera())->construct(parent, zoom);
//         }
//         void init() override;          // called by Process::construct, reaches here
//     protected:
//         Camera* construct(libs::Process* parent, double zoom) {
//             onUpdateCb = [this] { track(); };   // before-base: the base keeps a set hook
//             Process::construct(parent);
//             this->zoom = zoom;                   // after-base
//             return this;
//         }
//     private:
//         double zoom = 1;                          // declared initial value
//     };
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/String.h"

namespace g2d {
class Object;
class Layers;
}  // namespace g2d
namespace libs::misc {
class Tweenie;
}

namespace libs {

class Cooldown;
class Delayer;

class Process : public rt::Object {
public:
    // -- life cycle --
    // A plain process under `parent`, or a new root without one.
    static Process* create(Process* parent = nullptr);
    // Called once by the constructor: sets the name, takes a unique id, and makes the children
    // list and the timer services at the wanted frame rate. Overrides call the base first.
    virtual void init();
    // Marks the process; the sweep at the end of the next `updateAll` disposes it with its
    // subtree.
    void destroy() { destroyed = true; }
    // Disposes the process and its subtree now.
    void disposeImmediately();
    // True once disposed: the process holds no children, timers, parent or root any more.
    bool isDisposed() const { return children == nullptr; }

    // -- hooks --
    virtual void update() {}
    virtual void postUpdate() {}
    virtual void onResize() {}
    virtual void onDispose() {}
    // name + ":" + uniqId
    virtual rt::String toString();
    virtual rt::Float secToFrames(rt::Float s);
    virtual rt::Float framesToSec(rt::Float f);
    virtual void pause() { paused = true; }
    virtual void resume() { paused = false; }
    rt::Float getDefaultFrameRate();

    // -- tree --
    // Moves `p` from its current parent (or from ROOTS) to the end of this process's children.
    void addChild(Process* p);
    // A plain child named "childProcess" whose update and disposal call the given functions
    // with the child; with runNow, it runs one update pass (multiplier 1) before returning.
    Process* createChildProcess(rt::Fn<void(Process*)> onUpdate = nullptr,
                                rt::Fn<void(Process*)> onDispose = nullptr, bool runNow = false);

    // -- display root --
    // `root` := a new layered node under ctx, or under the parent process's root without ctx.
    void createRoot(g2d::Object* ctx = nullptr);
    // `root` := a new layered node added to ctx in the layer `plan`.
    void createRootInLayers(g2d::Layers* ctx, rt::Int plan);

    // -- the whole forest, once per frame --
    // Update pass, post-update pass, then the sweep of destroyed processes.
    static void updateAll(rt::Float tmod, bool rendering = true);
    // Resize pass; paused processes are resized too.
    static void resizeAll();

    // -- fields --
    bool rendering = false;  // the rendering flag of the last update pass
    rt::Int uniqId = 0;
    rt::Float ftime = 0;     // sum of this process's tmod over its update passes
    bool paused = false;     // skips this process and its subtree in the update passes
    bool destroyed = false;  // disposed at the end of the current (or next) updateAll
    rt::Float speedMod = 1;
    Process* parent = nullptr;
    rt::Float tmod = 1;      // this frame's multiplier: parent's tmod × speedMod
    rt::String name = u"process";
    rt::Array<Process*>* children = nullptr;
    Delayer* delayer = nullptr;
    Cooldown* cd = nullptr;
    libs::misc::Tweenie* tw = nullptr;
    g2d::Layers* root = nullptr;
    rt::Fn<void()> onUpdateCb;   // after every update; empty by default
    rt::Fn<void()> onDisposeCb;  // after onDispose; empty by default

    // -- statics --
    // Stage size override in pixels; -1 = the window's size.
    static rt::Int CUSTOM_STAGE_WIDTH;
    static rt::Int CUSTOM_STAGE_HEIGHT;
    static rt::Int UNIQ_ID;
    static rt::Array<Process*>* const ROOTS;  // processes without a parent, in order of creation

protected:
    // The constructor's body (see the overview): fills the hooks still unset, calls init, then
    // attaches the process to its parent or to ROOTS.
    Process* construct(Process* parent = nullptr);

private:
    static void updateProcess(Process* p, rt::Float m, bool r);
    static void postUpdateProcess(Process* p);
    static void resizeProcess(Process* p);
    static void sweepDestroyed(rt::Array<Process*>* list);
    static void dispose(Process* p);
};

}  // namespace libs
