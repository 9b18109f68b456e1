#pragma once
// The graphics driver as the engine sees it: the engine, the memory manager and textures reach
// the GPU only through these operations. Every operation has a harmless default, so a driver
// overrides what it supports; a driver that overrides nothing reports itself disposed and the
// engine draws no frame with it.
#include <cstdint>
#include <optional>

#include "g3d/impl/DepthHandle.h"
#include "g3d/impl/Feature.h"
#include "g3d/impl/IndexBufferHandle.h"
#include "g3d/impl/RenderFlag.h"
#include "g3d/impl/TextureHandle.h"
#include "g3d/impl/VertexBufferHandle.h"
#include "gcore/PixelFormat.h"
#include "rt/Array.h"
#include "rt/Bytes.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace gcore {
class BitmapData;
class Pixels;
}  // namespace gcore
namespace gsl {
class RuntimeShader;
}
namespace g3d {
class Buffer;
class Vector;
}  // namespace g3d
namespace g3d::mat {
class DepthBuffer;
class Pass;
class Texture;
}  // namespace g3d::mat
namespace g3d::shader {
class Buffers;
}

namespace g3d::impl {

class ManagedBuffer;

class Driver : public rt::Object {
public:
    // -- capabilities --
    virtual bool hasFeature(Feature f) { return false; }
    // The camera handedness decides which faces culling removes.
    virtual void setRenderFlag(RenderFlag r, rt::Int value) {}
    virtual bool isSupportedFormat(gcore::PixelFormat fmt) { return false; }
    // True while the graphics context is lost: nothing is drawn or allocated then.
    virtual bool isDisposed() { return true; }

    // -- frame --
    // Once per frame before drawing; the driver forgets its program and buffer selection.
    virtual void begin(rt::Int frame) {}
    // Builds the mip chain of an uploaded texture.
    virtual void generateMipMaps(mat::Texture* texture);
    // Clears the current target; absent values are not cleared.
    virtual void clear(Vector* color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) {}
    virtual gcore::Pixels* capturePixels(mat::Texture* tex, rt::Int layer, rt::Int mipLevel);
    // Must call onCreate(false) once the driver can work, and onCreate(true) each time a lost
    // context was re-created.
    virtual void init(rt::Fn<void(bool)> onCreate, bool forceSoftware) {}
    virtual void resize(rt::Int width, rt::Int height) {}
    // True only when a different program became current.
    virtual bool selectShader(gsl::RuntimeShader* shader) { return false; }
    // Applies the pass's render state.
    virtual void selectMaterial(mat::Pass* pass) {}
    // which: 0 globals, 1 parameters, 2 textures, 3 uniform buffers.
    virtual void uploadShaderBuffers(shader::Buffers* buffers, rt::Int which) {}
    // Binds the vertex buffer and its attribute layout for the current program.
    virtual void selectBuffer(Buffer* buffer) {}
    // Draws ntriangles x 3 indices from startIndex.
    virtual void draw(IndexBufferHandle* ibuf, rt::Int startIndex, rt::Int ntriangles) {}
    // Scissor rectangle; x = y = 0 with negative width and height removes it.
    virtual void setRenderZone(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {}
    // Null is the screen.
    virtual void setRenderTarget(mat::Texture* tex, rt::Int layer = 0, rt::Int mipLevel = 0) {}
    // Several colour targets at once.
    virtual void setRenderTargets(rt::Array<mat::Texture*>* textures) {}
    // Null when the allocation failed.
    virtual DepthHandle* allocDepthBuffer(mat::DepthBuffer* b) { return nullptr; }
    // Releases the renderbuffer and clears the depth buffer's handle.
    virtual void disposeDepthBuffer(mat::DepthBuffer* b) {}
    // A depth buffer the size of the screen.
    virtual mat::DepthBuffer* getDefaultDepthBuffer() { return nullptr; }
    // Shows the finished frame.
    virtual void present() {}
    virtual void end() {}
    virtual void setDebug(bool d) {}

    // -- GPU memory: a null handle means out of memory; the memory manager frees and retries --
    virtual TextureHandle* allocTexture(mat::Texture* t) { return nullptr; }
    virtual TextureHandle* allocCompressedTexture(mat::Texture* t) { return nullptr; }
    virtual IndexBufferHandle* allocIndexes(rt::Int count, bool is32) { return nullptr; }
    virtual VertexBufferHandle* allocVertexes(ManagedBuffer* m) { return nullptr; }
    // Releases the texture's handle and clears its `t`.
    virtual void disposeTexture(mat::Texture* t) {}
    virtual void disposeIndexes(IndexBufferHandle* i) {}
    virtual void disposeVertexes(VertexBufferHandle* v) {}
    virtual void uploadIndexBuffer(IndexBufferHandle* i, rt::Int startIndice, rt::Int indiceCount,
                                   rt::Array<std::uint16_t>* buf, rt::Int bufPos) {}
    // Positions and counts in vertices; bufPos in floats.
    virtual void uploadVertexBuffer(VertexBufferHandle* v, rt::Int startVertex, rt::Int vertexCount,
                                    rt::Array<float>* buf, rt::Int bufPos) {}
    virtual void uploadTextureBitmap(mat::Texture* t, gcore::BitmapData* bmp, rt::Int mipLevel, rt::Int side) {}
    // width and height: pixels of the given level.
    virtual void uploadTextureCompressed(mat::Texture* t, rt::Bytes* bytes, rt::Int width, rt::Int height,
                                         rt::Int mipLevel, rt::Int side) {}
    // side: cube face 0..5.
    virtual void uploadTexturePixels(mat::Texture* t, gcore::Pixels* pixels, rt::Int mipLevel, rt::Int side) {}

    // The screen's pixels, RGBA, top row first (width x height x 4 bytes): screenshots and the
    // pixel tests of the frame loop.
    virtual rt::Bytes* captureRenderBuffer(rt::Int width, rt::Int height);

    // No GPU-side texture copy on any driver.
    bool copyTexture(mat::Texture* from, mat::Texture* to) { return false; }

    bool logEnable = false;
};

}  // namespace g3d::impl
