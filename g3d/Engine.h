#pragma once
// The renderer: the single object through which all drawing reaches the graphics driver.
//
// It owns the driver and, once the driver reports creation, the GPU memory manager; runs the
// frame protocol (begin, the application's render, end; the system loop presents); keeps a
// stack of render targets that reaches the driver lazily, just before something is drawn or
// cleared; forwards shader, material and buffer selection; draws chained vertex buffers one
// piece at a time; and counts draw calls, triangles and shader switches per frame. The most
// recently created engine is CURRENT: textures, buffers, primitives and render contexts find
// the memory manager and driver through it.
#include <optional>

#include "g3d/Vector.h"
#include "g3d/impl/Driver.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Map.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace gcore {
class Window;
}
namespace gsl {
class RuntimeShader;
}
namespace g3d::impl {
class MemoryManager;
}
namespace g3d::mat {
class Pass;
class Texture;
}  // namespace g3d::mat
namespace g3d::shader {
class Buffers;
}

namespace g3d {

class Buffer;
class Indexes;

class Engine : public rt::Object {
public:
    // An entry of the render-target stack; entries are pooled and never freed.
    struct TargetTmp : rt::Object {
        TargetTmp(mat::Texture* t, TargetTmp* next, rt::Int layer, rt::Int mipLevel)
            : t(t), next(next), layer(layer), mipLevel(mipLevel) {}
        mat::Texture* t = nullptr;
        TargetTmp* next = nullptr;  // entry below
        rt::Int layer = 0;
        rt::Int mipLevel = 0;
    };

    // -- life cycle --
    // Over the GL ES driver of the window singleton. No GPU resource exists until the driver
    // reports creation.
    Engine(bool hardware = true, rt::Int antiAlias = 0);
    // Over a given driver (a recording driver in tests).
    Engine(impl::Driver* driver, bool hardware = true, rt::Int antiAlias = 0);
    // Starts the driver; it calls onCreate when it can work.
    void init();
    // The driver is ready (disposed: the context was lost and re-created).
    void onCreate(bool disposed);

    // -- window --
    void onWindowResize();
    void set_fullScreen(bool v);
    // Sizes below 32 pixels become 32.
    void resize(rt::Int w, rt::Int h);
    void set_debug(bool d);

    // -- frame --
    // False while the driver is disposed: nothing is drawn this frame.
    bool begin();
    void end();
    // One frame around obj->render(this); false when the frame could not begin.
    template <class T>
    bool render(T* obj) {
        if (!begin()) return false;
        obj->render(this);
        end();
        measureFps();
        return true;
    }

    // -- render targets --
    // The top of the stack; null is the screen. It reflects the stack, not what the driver has.
    mat::Texture* getCurrentTarget() const;
    void pushTarget(mat::Texture* tex, rt::Int layer = 0, rt::Int mipLevel = 0);
    // Several colour targets at once, applied at once; the matching popTarget restores.
    void pushTargets(rt::Array<mat::Texture*>* textures);
    void popTarget();
    void updateNeedFlush();
    void doFlushTarget();

    // -- clearing and scissor --
    // color is 0xAARRGGBB; absent values are not cleared.
    void clear(std::optional<rt::Int> color = std::nullopt, std::optional<rt::Float> depth = std::nullopt,
               std::optional<rt::Int> stencil = std::nullopt);
    // Negative width and height at (0, 0) remove the scissor.
    void setRenderZone(rt::Int x = 0, rt::Int y = 0, rt::Int width = -1, rt::Int height = -1);

    // -- drawing --
    bool selectShader(gsl::RuntimeShader* shader);
    void selectMaterial(mat::Pass* pass);
    void uploadShaderBuffers(shader::Buffers* buffers, rt::Int which);
    // False when the buffer has no GPU storage.
    bool selectBuffer(Buffer* buf);
    // Draws a buffer chain piece by piece over a shared index pattern (2 vertices per triangle
    // for quads, 3 for triangle lists), skipping startTri triangles and drawing drawTri
    // (all when negative).
    void renderBuffer(Buffer* b, Indexes* indexes, rt::Int vertPerTri, rt::Int startTri = 0, rt::Int drawTri = -1);
    void renderIndexed(Buffer* b, Indexes* indexes, rt::Int startTri = 0, rt::Int drawTri = -1);

    static inline Engine* CURRENT = nullptr;

    impl::Driver* driver = nullptr;
    impl::MemoryManager* mem = nullptr;  // absent until the driver reports creation
    bool hardware = true;
    rt::Int width = 0;   // back buffer, pixels
    rt::Int height = 0;
    bool debug = false;
    rt::Int drawTriangles = 0;   // since begin
    rt::Int drawCalls = 0;
    rt::Int shaderSwitches = 0;
    std::optional<rt::Int> backgroundColor = static_cast<rt::Int>(0xFF000000);  // ARGB; absent: no clear
    bool autoResize = true;
    bool fullScreen = false;
    rt::Float realFps = 60;  // smoothed frames per second
    rt::Float lastTime = 0;  // seconds, when the last frame was rendered
    rt::Int antiAlias = 0;
    Vector* tmpVector = new Vector();
    gcore::Window* window = nullptr;
    TargetTmp* targetTmp = nullptr;    // pool of unused stack entries
    TargetTmp* targetStack = nullptr;  // top of the stack
    mat::Texture* currentTargetTex = nullptr;  // what the driver renders to; null the screen
    rt::Int currentTargetLayer = 0;
    rt::Int currentTargetMip = 0;
    bool needFlushTarget = false;  // the stack top differs from what the driver has
    mat::Texture* nullTexture = nullptr;  // marker pushed by pushTargets
    rt::Map<rt::Int, mat::Texture*>* textureColorCache = new rt::Map<rt::Int, mat::Texture*>();
    bool ready = false;
    // Shared per-class resources (the default cube texture, the full-screen plane) by class name.
    rt::Map<rt::String, rt::Object*>* resCache = new rt::Map<rt::String, rt::Object*>();
    rt::Fn<void()> onContextLost = [] {};
    rt::Fn<void()> onReady = [] {};
    rt::Fn<void()> onResized = [] {};

private:
    // The GL ES driver over the window's context (none without a window: it reports disposed).
    static impl::Driver* createDriver(gcore::Window* window, rt::Int antiAlias);
    // Applies a pending target change before the driver draws or clears.
    void flushTarget() {
        if (needFlushTarget) doFlushTarget();
    }
    void measureFps();
};

}  // namespace g3d
