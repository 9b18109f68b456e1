#pragma once
// The OpenGL ES 3.0 driver over the game window's context.
//
// Programs: a runtime shader's two halves are compiled from their GLSL text (written once from
// the flattened program when the runtime shader does not carry it), linked once per runtime
// shader id, and their uniforms found by the names the flattener and the GLSL writer agree on:
// per stage "vertex" or "fragment" + "Globals" and "Params" (vec4 arrays), "Textures",
// "TexturesArray", "TexturesCube" (sampler arrays), and uniform blocks "uniform_buffer" + index.
// Render state is kept as the packed words of the pass and the stencil and applied by
// difference; texture bindings, sampler parameters, index buffers and vertex layouts are cached
// the same way, so a run of draws with the same state issues no state calls. One framebuffer
// object serves every texture target.
//
// Frames in flight: every frame ends with its commands sent to the GPU and a fence after them,
// and the CPU never runs more than MAX_FRAMES_IN_FLIGHT frames ahead of the GPU. This bound is
// the driver's own, not the window's: an offscreen surface's swap neither sends nor waits, and
// a software rasteriser whose threads lag behind then keeps every queued frame's binned
// commands in memory.
#include <optional>

#include "g3d/impl/Driver.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace sdl {
class Window;
}
namespace gsl {
class GlslOut;
class RuntimeShaderData;
class Type;
}  // namespace gsl
namespace g3d::mat {
class Stencil;
}
namespace g3d::shader {
class ShaderBuffers;
}

namespace g3d::impl {

class GlDriver : public Driver {
public:
    // One sampler of a stage, by texture slot.
    struct SamplerBinding : rt::Object {
        rt::Int u = -1;          // uniform location; -1 when the GL compiler removed the sampler
        gsl::Type* t = nullptr;  // 2D, 2D array or cube sampler
        rt::Int mode = 0;        // GL bind target
    };

    // One compiled stage with the locations of its uniforms.
    struct CompiledShader : rt::Object {
        CompiledShader(rt::UInt s, bool vertex, gsl::RuntimeShaderData* shader) : s(s), vertex(vertex), shader(shader) {}
        rt::UInt s = 0;                  // GL shader object
        bool vertex = false;
        rt::Int globals = -1;            // location of the packed globals array, -1 when unused
        rt::Int params = -1;             // location of the packed parameters array, -1 when unused
        rt::Array<SamplerBinding*>* textures = new rt::Array<SamplerBinding*>();
        rt::Array<rt::UInt>* buffers = nullptr;  // uniform-block indices, null without blocks
        gsl::RuntimeShaderData* shader = nullptr;
    };

    // One vertex input the program reads.
    struct CompiledAttribute : rt::Object {
        rt::Int index = 0;    // attribute location
        rt::Int type = 0;     // GL_FLOAT or GL_UNSIGNED_BYTE
        rt::Int size = 0;     // components
        rt::Int offset = 0;   // floats from the start of a vertex
        rt::Int divisor = 0;  // instancing divisor, 0 per vertex
    };

    // A linked program.
    struct CompiledProgram : rt::Object {
        rt::UInt p = 0;  // GL program
        CompiledShader* vertex = nullptr;
        CompiledShader* fragment = nullptr;
        rt::Int stride = 0;  // floats per vertex the inputs need, found or optimised away
        rt::Array<rt::String>* attribNames = new rt::Array<rt::String>();
        rt::Array<CompiledAttribute*>* attribs = new rt::Array<CompiledAttribute*>();
    };

    // GL enums by the constructor index of the engine's enumerations.
    static const rt::Int FACES[4];          // mat::Face; Back culls GL_FRONT (see selectMaterial)
    static const rt::Int BLEND[15];         // mat::Blend
    static const rt::Int COMPARE[8];        // mat::Compare
    static const rt::Int STENCIL_OP[8];     // mat::StencilOp
    static const rt::Int OP[5];             // mat::Operation
    static const rt::Int CUBE_FACES[6];     // face 0..5
    static const rt::Int CBUFFERS[32];      // GL_COLOR_ATTACHMENT0 + i
    static const rt::Int TFILTERS[3][2][2]; // [mipMap][filter] -> (magnification, minification)
    static const rt::Int TWRAP[2];          // mat::Wrap

    // -- life cycle --
    // Works on the context of the given native window (made current at its creation); without
    // one the driver touches no GL and reports itself disposed.
    GlDriver(sdl::Window* window, rt::Int antiAlias = 0);
    // The context exists already; the engine hears that the driver is up 1 ms later, from the
    // main loop, once the application object is fully constructed.
    void init(rt::Fn<void(bool)> onCreate, bool forceSoftware = false) override;
    // Reads the GL ES and GLSL versions from the driver's strings ("OpenGL ES 3.2 Mesa 22.3.6",
    // "OpenGL ES GLSL ES 3.20"), raising anything older to ES 3.0 with GLSL 3.00; true when the
    // context is not ES (desktop GL).
    bool initVersion(rt::String glVersion, rt::String glslVersion);
    // "OpenGL " + the renderer up to its first "/"; with details the whole renderer and version.
    rt::String getDriverName(bool details);
    void setRenderFlag(RenderFlag r, rt::Int value) override;
    void setDebug(bool d) override;

    // -- capabilities --
    bool hasFeature(Feature f) override;
    bool checkFeature(Feature f);
    bool isSupportedFormat(gcore::PixelFormat fmt) override;
    bool isDisposed() override;

    // -- frame --
    static constexpr rt::Int MAX_FRAMES_IN_FLIGHT = 2;
    void begin(rt::Int frame) override;
    // Sends the frame to the GPU behind a fence, then waits until no more than
    // MAX_FRAMES_IN_FLIGHT frames are unfinished.
    void end() override;
    // Frames sent and not yet known to be finished (each holds a fence).
    rt::Int framesInFlight() const;
    // The game window's present, once per rendered frame.
    void present() override;
    void resize(rt::Int width, rt::Int height) override;
    void clear(Vector* color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) override;
    void setRenderZone(rt::Int x, rt::Int y, rt::Int width, rt::Int height) override;

    // -- programs --
    bool selectShader(gsl::RuntimeShader* shader) override;
    CompiledShader* compileShader(gsl::GlslOut* glout, gsl::RuntimeShaderData* shader);
    void initShader(CompiledProgram* p, CompiledShader* s, gsl::RuntimeShaderData* shader);
    void uploadShaderBuffers(shader::Buffers* buffers, rt::Int which) override;
    void uploadBuffer(CompiledShader* s, shader::ShaderBuffers* buf, rt::Int which);

    // -- render state --
    void selectMaterial(mat::Pass* pass) override;
    void selectMaterialBits(rt::Int bits);
    void selectStencilBits(rt::Int opBits, rt::Int maskBits);

    // -- vertex and index buffers --
    VertexBufferHandle* allocVertexes(ManagedBuffer* m) override;
    IndexBufferHandle* allocIndexes(rt::Int count, bool is32) override;
    void disposeVertexes(VertexBufferHandle* v) override;
    void disposeIndexes(IndexBufferHandle* i) override;
    void uploadVertexBuffer(VertexBufferHandle* v, rt::Int startVertex, rt::Int vertexCount, rt::Array<float>* buf,
                            rt::Int bufPos) override;
    void uploadIndexBuffer(IndexBufferHandle* i, rt::Int startIndice, rt::Int indiceCount,
                           rt::Array<std::uint16_t>* buf, rt::Int bufPos) override;
    void selectBuffer(Buffer* v) override;
    void draw(IndexBufferHandle* ibuf, rt::Int startIndex, rt::Int ntriangles) override;

    // -- textures --
    TextureHandle* allocTexture(mat::Texture* t) override;
    TextureHandle* allocCompressedTexture(mat::Texture* t) override;
    // The GL layout of uploads and read-backs for the handle's internal format.
    rt::Int getChannels(TextureHandle* handle);
    rt::Int getBindType(mat::Texture* t);
    // Re-binds on the last active unit the texture the binding cache says is there.
    void restoreBind();
    void generateMipMaps(mat::Texture* t) override;
    void disposeTexture(mat::Texture* t) override;
    void uploadTexturePixels(mat::Texture* t, gcore::Pixels* pixels, rt::Int mipLevel, rt::Int side) override;
    void uploadTextureBitmap(mat::Texture* t, gcore::BitmapData* bmp, rt::Int mipLevel, rt::Int side) override;
    void uploadTextureCompressed(mat::Texture* t, rt::Bytes* bytes, rt::Int width, rt::Int height,
                                 rt::Int mipLevel, rt::Int side) override;

    // -- depth buffers --
    DepthHandle* allocDepthBuffer(mat::DepthBuffer* b) override;
    void disposeDepthBuffer(mat::DepthBuffer* b) override;
    mat::DepthBuffer* getDefaultDepthBuffer() override;

    // -- render targets --
    void setRenderTarget(mat::Texture* tex, rt::Int layer = 0, rt::Int mipLevel = 0) override;
    void setRenderTargets(rt::Array<mat::Texture*>* textures) override;
    void unbindTargets();
    void setDrawBuffers(rt::Int k);

    // -- reading back --
    gcore::Pixels* capturePixels(mat::Texture* tex, rt::Int layer, rt::Int mipLevel) override;
    // Reads the current texture target into pixels of its size; the screen cannot be read here.
    void captureRenderBuffer(gcore::Pixels* pixels);
    // The screen's pixels, RGBA, top row first: screenshots and the frame-loop pixel tests.
    rt::Bytes* captureRenderBuffer(rt::Int width, rt::Int height) override;

    sdl::Window* window = nullptr;
    rt::UInt commonVA = 0;  // vertex array object, desktop GL only; 0 none
    rt::UInt commonFB = 0;  // the framebuffer of every texture target
    rt::Int curAttribs = 0;  // vertex attribute arrays enabled: 0..curAttribs-1
    CompiledProgram* curShader = nullptr;  // null after begin
    Buffer* curBuffer = nullptr;  // the buffer whose layout is bound; null after begin or a program change
    IndexBufferHandle* curIndexBuffer = nullptr;
    rt::Int curMatBits = -1;  // pass state last applied; -1 none yet
    rt::Int curStOpBits = -1;
    rt::Int curStMaskBits = -1;
    bool curStEnabled = false;
    mat::Stencil* defStencil = nullptr;
    rt::Map<rt::Int, CompiledProgram*>* programs = new rt::Map<rt::Int, CompiledProgram*>();  // by runtime shader id
    rt::Int frame = 0;  // stamped into textures' lastFrame
    rt::Int lastActiveIndex = 0;  // texture unit last made active
    rt::Int curColorMask = -1;
    rt::Array<rt::Int>* currentDivisor = new rt::Array<rt::Int>(32);  // by attribute index
    rt::Int bufferWidth = 0;  // the screen
    rt::Int bufferHeight = 0;
    mat::Texture* curTarget = nullptr;  // null: the screen
    rt::Array<mat::Texture*>* curTargets = new rt::Array<mat::Texture*>();  // extra colour targets by attachment
    rt::Int numTargets = 0;
    rt::Int curTargetLayer = 0;
    rt::Int curTargetMip = 0;
    bool debug = false;
    bool glDebug = false;
    rt::Array<TextureHandle*>* boundTextures = new rt::Array<TextureHandle*>();  // by texture unit
    rt::Float glES = -1;  // OpenGL ES version
    std::optional<rt::Int> shaderVersion;  // GLSL version x 100
    bool firstShader = true;  // until a program linked
    bool rightHanded = false;
    rt::Int drawMode = 0;  // GL_TRIANGLES
    mat::DepthBuffer* defaultDepth = nullptr;
    // The fences of the frames in flight, a ring of MAX_FRAMES_IN_FLIGHT slots; null: free.
    void* frameFences[MAX_FRAMES_IN_FLIGHT] = {};
    rt::Int nextFence = 0;  // the slot the next frame's fence takes (holding the oldest fence)

private:
    // Blocks until the GPU has passed the fence, then deletes it.
    void finishFence(void* fence);
    // Compiles, links and describes a new program; null when it must be tried again at a
    // lower GLSL version.
    CompiledProgram* linkProgram(gsl::RuntimeShader* shader);
    // True when unit holds the handle (or the same GL texture).
    bool isBound(rt::Int unit, TextureHandle* h);
};

}  // namespace g3d::impl
