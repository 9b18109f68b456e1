#pragma once
// Owner of every GPU resource of the engine. Small vertex buffers share GPU buffers of 65,533
// vertices per stride; buffers too long for 16-bit indices are split into chained pieces
// (quads and triangle lists keep whole primitives); vertex and index memory is capped at
// 96 MiB and 2,048 GPU vertex buffers. When the GPU refuses a texture, textures that can be
// re-created are evicted, least recently used first. Two shared index buffers draw every
// triangle list and quad buffer. A lost context releases everything.
#include "g3d/BufferFlag.h"
#include "g3d/Indexes.h"
#include "g3d/impl/ManagedBuffer.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace g3d {
class Buffer;
}
namespace g3d::mat {
class DepthBuffer;
class Texture;
}  // namespace g3d::mat

namespace g3d::impl {

class Driver;
class TextureHandle;

class MemoryManager : public rt::Object {
public:
    // What the manager holds at one moment: its live GPU objects by kind and the bytes they
    // take. On a screen that does not change, every figure stays the same frame after frame.
    struct Stats {
        rt::Int vertexBuffers = 0;  // GPU vertex buffers, shared and private
        rt::Int indexBuffers = 0;   // including the two shared index buffers
        rt::Int textures = 0;       // live textures, render targets included
        rt::Int targets = 0;        // the textures among them that can be rendered into
        rt::Int depthBuffers = 0;
        rt::Float bufferBytes = 0;   // vertex and index buffers
        rt::Float textureBytes = 0;  // textures and depth buffers
        rt::Float targetBytes = 0;   // the render targets' share of textureBytes
    };

    static constexpr rt::Int SIZE = 65533;              // vertices of a shared GPU buffer
    static constexpr rt::Float MAX_MEMORY = 96 << 20;   // bytes of vertex and index buffers
    static constexpr rt::Int MAX_BUFFERS = 2048;        // GPU vertex buffers
    static constexpr rt::Int IDLE_FRAMES = 3600;        // a texture unused this long may be evicted

    // -- life cycle --
    explicit MemoryManager(Driver* driver);
    void init();
    // Builds the shared index buffers.
    void initIndexes();
    // Releases every GPU resource; objects stay usable and re-allocate where they can.
    void dispose();
    // The context was lost and re-created: release everything, rebuild the shared indexes.
    void onContextLost();

    // -- vertex buffers --
    // Places b (splitting it when needed) in a shared buffer of its stride, or a private one.
    void allocBuffer(Buffer* b, rt::Int stride);
    // Gives m its GPU buffer within the limits, freeing what it can when they are reached.
    void allocManaged(ManagedBuffer* m);
    void freeManaged(ManagedBuffer* m);
    // Releases the shared buffers that hold nothing.
    void cleanManagedBuffers();
    // Bytes of all free ranges of all managed buffers.
    rt::Int freeMemorySize();

    // -- index buffers --
    void allocIndexes(Indexes* i);
    void deleteIndexes(Indexes* i);

    // -- textures and depth buffers --
    rt::Int bpp(mat::Texture* t) { return 4; }
    void allocTexture(mat::Texture* t);
    void allocCompressedTexture(mat::Texture* t);
    void allocDepth(mat::DepthBuffer* b);
    void deleteTexture(mat::Texture* t);
    void deleteDepth(mat::DepthBuffer* b);
    // Evicts the least recently used texture that can be re-created (unless forced, only one
    // idle for more than IDLE_FRAMES); whether one was.
    bool cleanTextures(bool force = true);
    static rt::Int sortByLRU(mat::Texture* t1, mat::Texture* t2);
    // Disposes every texture that can be re-created, then collects.
    void wipeTextures();

    // -- accounting --
    Stats stats();

    static rt::Array<BufferFlag>* ALL_FLAGS;

    Driver* driver = nullptr;
    // Entry s >= 1: the shared managed buffers of stride s (linked by next); entry 0: the
    // private ones.
    rt::Array<ManagedBuffer*>* buffers = nullptr;
    rt::Array<Indexes*>* indexes = nullptr;
    rt::Array<mat::Texture*>* textures = nullptr;
    rt::Array<mat::DepthBuffer*>* depths = nullptr;
    Indexes* triIndexes = nullptr;   // 0, 1, 2, ..., 65532
    Indexes* quadIndexes = nullptr;  // two triangles per quad of 4 vertices
    rt::Float usedMemory = 0;        // bytes of vertex and index buffers
    rt::Float texMemory = 0;         // bytes of textures and depth buffers (statistics)
    rt::Int bufferCount = 0;         // GPU vertex buffers
    // Called before retrying a refused allocation; the application may install a collection.
    rt::Fn<void()> garbage = [] {};

private:
    // The flags of b as the list its constructor takes.
    static rt::Array<BufferFlag>* flagsOf(Buffer* b);
    // Tries every shared buffer of the stride in list order.
    bool placeShared(Buffer* b, rt::Int stride);
    // Bytes an allocation counts.
    static rt::Float indexBytes(Indexes* i);
    static rt::Float textureBytes(mat::Texture* t);
    static rt::Float depthBytes(mat::DepthBuffer* b);
    // Runs attempt (true: the GPU took the allocation) until it succeeds, evicting textures
    // between tries; a lost context gives up quietly, nothing left to evict is an error.
    template <class Attempt>
    void allocEvicting(Attempt attempt);
    // Tracks the texture the GPU gave handle h; false when it refused (h null).
    bool keepTexture(mat::Texture* t, TextureHandle* h);
};

}  // namespace g3d::impl
