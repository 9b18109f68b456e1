#pragma once
// Turns the 2D scene's draw pass into GPU work. The context owns the 2D base shader and the
// render state; every tile is one draw of a shared unit quad placed by the base shader, and
// drawables with vertex buffers of their own (tile groups, graphics, sprite batches) draw them
// after beginDrawObject. Between consecutive draws it keeps what it can: the linked program
// while the shader instances and the base shader's constants stay the same, the blend state
// while the blend mode does. It also culls tiles outside the current output, keeps the stacks
// of render targets and of filtered objects, and clips to a render zone given in scene units.
//
// Per frame: begin, the scene's draw pass, end; targets must be balanced within the frame.
#include <optional>

#include "g2d/BlendMode.h"
#include "g3d/impl/RenderContext.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Types.h"

namespace g3d {
class Buffer;
}
namespace g3d::mat {
class Pass;
class Texture;
}  // namespace g3d::mat
namespace g3d::pass {
class ShaderManager;
}
namespace g3d::shader {
class Base2d;
class Buffers;
}  // namespace g3d::shader
namespace gsl {
class RuntimeShader;
class ShaderList;
}  // namespace gsl

namespace g2d {

namespace col {
class Bounds;
}
class Drawable;
class Object;
class Scene;
class Tile;

class RenderContext : public g3d::impl::RenderContext {
public:
    // A pushed render target: its output rectangle and the render zone it suspended.
    struct Target : rt::Object {
        g3d::mat::Texture* t = nullptr;  // none: the screen
        rt::Int x = 0;
        rt::Int y = 0;
        rt::Int w = 0;
        rt::Int h = 0;
        bool hasRZ = false;
        rt::Float rzX = 0;
        rt::Float rzY = 0;
        rt::Float rzW = 0;
        rt::Float rzH = 0;
    };

    // -- life cycle --
    // For the scene's draws; a scene may be absent only for contexts that never draw.
    explicit RenderContext(Scene* scene = nullptr);
    // Frees the render-target cache and the unit quad.
    void dispose();

    // -- per frame --
    void begin();
    // Throws "Missing popTarget()" while a target is pushed.
    void end();
    void drawScene();

    // -- drawing, for drawables --
    // Prepares a draw of the drawable's own vertex buffer with the texture; false: do not draw.
    bool beginDrawObject(Drawable* obj, g3d::mat::Texture* texture);
    // Draws one tile with the drawable's transform; false when culled or refused.
    bool drawTile(Drawable* obj, Tile* tile);

    // -- targets, zones and filters --
    // Draws into the texture (the screen when absent) from here on, with an output rectangle of
    // width x height scene units from (startX, startY); -1 means the texture's (or scene's) size.
    void pushTarget(g3d::mat::Texture* t, rt::Int startX = 0, rt::Int startY = 0, rt::Int width = -1,
                    rt::Int height = -1);
    // Throws "Too many popTarget()" with no target pushed.
    void popTarget(bool restore = true);
    // Clips drawing to a rectangle in scene units.
    void setRenderZone(rt::Float x, rt::Float y, rt::Float w, rt::Float h);
    // Enters an object's filter pass; false when onEnterFilter refused it.
    bool pushFilter(g2d::Object* o);
    void popFilter();
    // Makes the list the current shaders: compiled, globals filled, selected. Passes that switch
    // shader manager or targets themselves call it.
    void initShaders(gsl::ShaderList* shaders);

    rt::Float globalAlpha = 1;   // accumulated alpha of the node being drawn
    Scene* scene = nullptr;      // its width and height are the logical output size
    bool defaultSmooth = false;  // filtering of drawables whose smooth is absent
    bool killAlpha = false;      // discard nearly transparent pixels
    bool front2back = false;     // children drawn last to first, each before its parent's content
    rt::Fn<bool(Drawable*)> onBeginDraw;   // false skips the draw
    rt::Fn<bool(g2d::Object*)> onEnterFilter;   // false skips the outermost filtered object this frame
    rt::Fn<void(g2d::Object*)> onLeaveFilter;
    col::Bounds* tmpBounds = nullptr;
    g3d::mat::Texture* texture = nullptr;  // of the current draw
    g3d::shader::Base2d* baseShader = nullptr;
    g3d::pass::ShaderManager* manager = nullptr;
    gsl::RuntimeShader* compiledShader = nullptr;
    g3d::shader::Buffers* buffers = nullptr;
    g3d::Buffer* fixedBuffer = nullptr;  // the unit quad
    g3d::mat::Pass* pass = nullptr;
    gsl::ShaderList* currentShaders = nullptr;  // always baseShaderList, followed by the drawable's shaders
    gsl::ShaderList* baseShaderList = nullptr;
    Drawable* currentObj = nullptr;
    rt::Array<Target*>* targetsStack = new rt::Array<Target*>();  // entries reused across frames
    rt::Int targetsStackIndex = 0;
    rt::Array<g2d::Object*>* filterStack = new rt::Array<g2d::Object*>();
    g2d::Object* inFilter = nullptr;
    std::optional<BlendMode> inFilterBlend;
    rt::Int curX = 0;  // current output area, scene units
    rt::Int curY = 0;
    rt::Int curWidth = 0;
    rt::Int curHeight = 0;
    bool hasRenderZone = false;
    rt::Float renderX = 0;
    rt::Float renderY = 0;
    rt::Float renderW = 0;
    rt::Float renderH = 0;
    std::optional<BlendMode> currentBlend;  // last applied to pass
    rt::Float baseFlipY = 1;
    rt::Float targetFlipY = 1;
    rt::Float renderTargetScale = 1;  // output pixels per scene unit when drawn through a scaled texture

private:
    bool beginDraw(Drawable* obj, g3d::mat::Texture* texture, bool isRelative, bool hasUVPos = false);
    void beforeDraw();
    // The base shader's colour: the drawable's, its alpha times globalAlpha (white inside its own filter).
    void setColor(Drawable* obj);
    rt::Int sceneWidth() const;
    rt::Int sceneHeight() const;
};

}  // namespace g2d
