#include "g3d/impl/MemoryManager.h"

#include <cmath>

#include "g3d/Buffer.h"
#include "g3d/impl/Driver.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Texture.h"
#include "gcore/Timer.h"
#include "rt/Error.h"
#include "rt/Gc.h"

namespace g3d::impl {

namespace {

// Longest piece of a buffer: the shared index buffers cover 65,533 vertices. Quads and
// triangle lists split at a whole number of primitives (65,532 = 4 x 16,383 = 3 x 21,844), or
// the triangle that straddles two pieces would shift every triangle after it.
constexpr rt::Int QUAD_LIMIT = 65532;
constexpr rt::Int TRIANGLE_LIMIT = 65532;
constexpr rt::Int PLAIN_LIMIT = 65534;
// Below this many vertices a buffer is not halved to fit into free space.
constexpr rt::Int MIN_HALVING = 2049;

}  // namespace

rt::Array<BufferFlag>* MemoryManager::ALL_FLAGS = nullptr;

MemoryManager::MemoryManager(Driver* driver) : driver(driver) {}

void MemoryManager::init() {
    buffers = new rt::Array<ManagedBuffer*>();
    indexes = new rt::Array<Indexes*>();
    textures = new rt::Array<mat::Texture*>();
    depths = new rt::Array<mat::DepthBuffer*>();
    initIndexes();
}

void MemoryManager::initIndexes() {
    auto* tri = new rt::Array<std::uint16_t>(SIZE);
    for (rt::Int i = 0; i < SIZE; i++) (*tri)[i] = static_cast<std::uint16_t>(i);
    triIndexes = Indexes::alloc(tri);

    constexpr rt::Int QUADS = SIZE / 4;  // 16,383
    auto* quad = new rt::Array<std::uint16_t>(QUADS * 6);
    for (rt::Int q = 0, p = 0; q < QUADS; q++) {
        std::uint16_t k = static_cast<std::uint16_t>(q * 4);
        (*quad)[p++] = k;
        (*quad)[p++] = k + 1;
        (*quad)[p++] = k + 2;
        (*quad)[p++] = k + 2;
        (*quad)[p++] = k + 1;
        (*quad)[p++] = k + 3;
    }
    quadIndexes = Indexes::alloc(quad);
}

rt::Array<BufferFlag>* MemoryManager::flagsOf(Buffer* b) {
    if (!ALL_FLAGS)
        ALL_FLAGS = rt::Array<BufferFlag>::of({BufferFlag::Dynamic, BufferFlag::Triangles, BufferFlag::Quads,
                                               BufferFlag::Managed, BufferFlag::RawFormat, BufferFlag::NoAlloc,
                                               BufferFlag::UniformBuffer});
    auto* out = new rt::Array<BufferFlag>();
    for (BufferFlag f : *ALL_FLAGS)
        if (b->hasFlag(f)) out->push(f);
    return out;
}

bool MemoryManager::placeShared(Buffer* b, rt::Int stride) {
    for (ManagedBuffer* m = buffers->get(stride); m; m = m->next)
        if (m->allocBuffer(b)) return true;
    return false;
}

void MemoryManager::allocBuffer(Buffer* b, rt::Int stride) {
    bool quads = b->hasFlag(BufferFlag::Quads);
    bool triangles = b->hasFlag(BufferFlag::Triangles);
    rt::Int limit = quads ? QUAD_LIMIT : triangles ? TRIANGLE_LIMIT : PLAIN_LIMIT;
    if (b->vertices > limit) {
        if (!quads && !triangles)
            throw rt::Error(u"Cannot split buffer with " + rt::String::ofInt(b->vertices) +
                            u" vertices if it's not Quads/Triangles");
        rt::Int rest = b->vertices - limit;
        b->vertices = limit;
        allocBuffer(b, stride);
        auto* n = new Buffer(rest, stride, flagsOf(b));
        Buffer* last = b;
        while (last->next) last = last->next;
        last->next = n;
        return;
    }

    if (b->hasFlag(BufferFlag::Managed)) {
        if (placeShared(b, stride)) return;

        // Halve a long list of primitives until a part fits into free space; the rest becomes
        // the next piece and is placed on its own.
        rt::Int align = triangles ? 3 : quads ? 4 : 0;
        if (align > 0 && b->vertices >= MIN_HALVING) {
            rt::Int total = b->vertices;
            rt::Int size = total;
            while (size >= MIN_HALVING) {
                size >>= 1;
                size -= size % align;
                b->vertices = size;
                if (placeShared(b, stride)) {
                    b->next = new Buffer(total - size, stride, flagsOf(b));
                    return;
                }
            }
            b->vertices = total;
        }

        auto* m = new ManagedBuffer(stride, SIZE, flagBit(BufferFlag::Managed));
        if (buffers->get(stride)) {
            ManagedBuffer* last = buffers->get(stride);
            while (last->next) last = last->next;
            last->next = m;
        } else {
            buffers->set(stride, m);
        }
        if (!m->allocBuffer(b)) throw rt::Error(u"assert");
        return;
    }

    rt::Int flags = b->flags & (flagBit(BufferFlag::Dynamic) | flagBit(BufferFlag::UniformBuffer));
    auto* m = new ManagedBuffer(stride, b->vertices, flags);
    if (buffers->length() == 0) buffers->push(nullptr);
    m->next = (*buffers)[0];
    (*buffers)[0] = m;
    if (!m->allocBuffer(b)) throw rt::Error(u"assert");
}

void MemoryManager::allocManaged(ManagedBuffer* m) {
    if (m->vbuf || m->size * m->stride == 0) return;
    rt::Float bytes = static_cast<rt::Float>(m->size) * m->stride * 4;
    rt::Float free = 0;
    while (true) {
        if (usedMemory + bytes <= MAX_MEMORY && bufferCount < MAX_BUFFERS) {
            if (VertexBufferHandle* v = driver->allocVertexes(m)) {
                m->vbuf = v;
                usedMemory += bytes;
                bufferCount++;
                return;
            }
        }
        if (driver->isDisposed()) return;
        free = usedMemory - freeMemorySize();
        rt::Float usedBefore = usedMemory;
        garbage();
        cleanManagedBuffers();
        // Retry when the collection returned ranges or the cleaning released empty buffers;
        // released buffers leave the bytes in use unchanged, yet they make room.
        if (usedMemory - freeMemorySize() == free && usedMemory == usedBefore) break;
    }
    if (bufferCount >= MAX_BUFFERS) throw rt::Error(u"Too many buffers");
    throw rt::Error(u"Memory full (" + rt::String::ofFloat(std::ceil(free / 1024)) + u" KB," +
                    rt::String::ofInt(bufferCount) + u" buffers)");
}

void MemoryManager::freeManaged(ManagedBuffer* m) {
    if (!m->vbuf) return;
    driver->disposeVertexes(m->vbuf);
    m->vbuf = nullptr;
    usedMemory -= static_cast<rt::Float>(m->size) * m->stride * 4;
    bufferCount--;
    if (m->flags & flagBit(BufferFlag::Managed)) return;
    // A private buffer leaves list 0 with its GPU buffer.
    ManagedBuffer* prev = nullptr;
    for (ManagedBuffer* cur = buffers->get(0); cur; prev = cur, cur = cur->next) {
        if (cur != m) continue;
        if (prev)
            prev->next = m->next;
        else
            (*buffers)[0] = m->next;
        m->next = nullptr;
        break;
    }
}

void MemoryManager::cleanManagedBuffers() {
    for (rt::Int stride = 1; stride < buffers->length(); stride++) {
        ManagedBuffer* prev = nullptr;
        ManagedBuffer* m = (*buffers)[stride];
        while (m) {
            ManagedBuffer* next = m->next;
            if (m->freeList && m->freeList->count == m->size) {
                m->dispose();
                if (prev)
                    prev->next = next;
                else
                    (*buffers)[stride] = next;
                m->next = nullptr;
            } else {
                prev = m;
            }
            m = next;
        }
    }
}

rt::Int MemoryManager::freeMemorySize() {
    rt::Int size = 0;
    for (ManagedBuffer* head : *buffers)
        for (ManagedBuffer* m = head; m; m = m->next)
            for (ManagedBuffer::FreeCell* f = m->freeList; f; f = f->next) size += m->stride * f->count * 4;
    return size;
}

void MemoryManager::allocIndexes(Indexes* i) {
    i->ibuf = driver->allocIndexes(i->count, i->is32);
    // A buffer the GPU refused holds no memory and is not tracked: nothing to release later.
    if (!i->ibuf) return;
    indexes->push(i);
    usedMemory += indexBytes(i);
}

void MemoryManager::deleteIndexes(Indexes* i) {
    if (!indexes->remove(i)) return;
    driver->disposeIndexes(i->ibuf);
    i->ibuf = nullptr;
    usedMemory -= indexBytes(i);
}

rt::Float MemoryManager::indexBytes(Indexes* i) { return static_cast<rt::Float>(i->count) * (i->is32 ? 4 : 2); }

rt::Float MemoryManager::textureBytes(mat::Texture* t) {
    rt::Float pixels = static_cast<rt::Float>(t->width) * t->height;
    return t->hasFlag(mat::TextureFlags::CompressedTexture) ? pixels / 2 : pixels * 4;
}

rt::Float MemoryManager::depthBytes(mat::DepthBuffer* b) { return static_cast<rt::Float>(b->width) * b->height * 4; }

template <class Attempt>
void MemoryManager::allocEvicting(Attempt attempt) {
    while (true) {
        cleanTextures(false);
        if (attempt()) return;
        if (driver->isDisposed()) return;
        if (!cleanTextures(true)) throw rt::Error(u"Maximum texture memory reached");
    }
}

void MemoryManager::allocTexture(mat::Texture* t) {
    allocEvicting([this, t] { return keepTexture(t, driver->allocTexture(t)); });
}

void MemoryManager::allocCompressedTexture(mat::Texture* t) {
    allocEvicting([this, t] { return keepTexture(t, driver->allocCompressedTexture(t)); });
}

bool MemoryManager::keepTexture(mat::Texture* t, TextureHandle* h) {
    if (!h) return false;
    t->t = h;
    textures->push(t);
    texMemory += textureBytes(t);
    return true;
}

void MemoryManager::allocDepth(mat::DepthBuffer* b) {
    allocEvicting([this, b] {
        DepthHandle* h = driver->allocDepthBuffer(b);
        if (!h) return false;
        b->b = h;
        depths->push(b);
        texMemory += depthBytes(b);
        return true;
    });
}

void MemoryManager::deleteTexture(mat::Texture* t) {
    if (!textures->remove(t)) return;
    driver->disposeTexture(t);
    t->t = nullptr;
    texMemory -= textureBytes(t);
}

void MemoryManager::deleteDepth(mat::DepthBuffer* b) {
    if (!depths->remove(b)) return;
    driver->disposeDepthBuffer(b);
    b->b = nullptr;
    texMemory -= depthBytes(b);
}

rt::Int MemoryManager::sortByLRU(mat::Texture* t1, mat::Texture* t2) { return t1->lastFrame - t2->lastFrame; }

bool MemoryManager::cleanTextures(bool force) {
    textures->sort(sortByLRU);
    for (mat::Texture* t : *textures) {
        if (!t->realloc) continue;
        if (force || t->lastFrame < gcore::Timer::frameCount - IDLE_FRAMES) {
            t->dispose();
            return true;
        }
    }
    return false;
}

void MemoryManager::wipeTextures() {
    for (mat::Texture* t : *textures->copy())
        if (t->realloc) t->dispose();
    rt::collect();
}

MemoryManager::Stats MemoryManager::stats() {
    Stats s;
    s.vertexBuffers = bufferCount;
    s.indexBuffers = indexes->length();
    s.textures = textures->length();
    s.depthBuffers = depths->length();
    s.bufferBytes = usedMemory;
    s.textureBytes = texMemory;
    for (mat::Texture* t : *textures) {
        if (!t->hasFlag(mat::TextureFlags::Target)) continue;
        s.targets++;
        s.targetBytes += textureBytes(t);
    }
    return s;
}

void MemoryManager::dispose() {
    if (triIndexes) triIndexes->dispose();
    if (quadIndexes) quadIndexes->dispose();
    triIndexes = quadIndexes = nullptr;
    for (mat::Texture* t : *textures->copy()) t->dispose();
    for (mat::DepthBuffer* b : *depths->copy()) deleteDepth(b);
    for (ManagedBuffer* head : *buffers->copy())
        for (ManagedBuffer* m = head; m;) {
            ManagedBuffer* next = m->next;  // a private buffer unlinks itself when released
            m->dispose();
            m = next;
        }
    for (Indexes* i : *indexes->copy()) i->dispose();
    buffers = new rt::Array<ManagedBuffer*>();
    indexes = new rt::Array<Indexes*>();
    textures = new rt::Array<mat::Texture*>();
    depths = new rt::Array<mat::DepthBuffer*>();
    bufferCount = 0;
    usedMemory = texMemory = 0;
}

void MemoryManager::onContextLost() {
    dispose();
    initIndexes();
}

}  // namespace g3d::impl
