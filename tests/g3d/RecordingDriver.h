#pragma once
// A driver for tests: it records the calls it gets as short lines ("draw(ib1, 0, 2)"), keeps
// uploaded vertices and indices in CPU memory, and can run out of textures or vertex buffers
// or lose its context on demand. Header-only, so any test program can draw through it.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>

#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Indexes.h"
#include "g3d/Vector.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/mat/DepthBuffer.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pixels.h"
#include "gcore/Window.h"
#include "gsl/RuntimeShader.h"
#include "rt/Array.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace rt {
// Failed comparisons of texts show the texts.
inline void PrintTo(const String& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
}  // namespace rt

namespace g3d::test {

class RecordingDriver : public impl::Driver {
public:
    // -- how the fake GPU behaves --
    bool disposed = false;        // a lost context
    bool record = true;           // false: keep no log (nothing allocated per call)
    rt::Int maxTextures = -1;     // live textures the GPU accepts; -1 unlimited
    rt::Int maxVertexBuffers = -1;  // live vertex buffers the GPU accepts; -1 unlimited

    // -- what it saw --
    rt::Array<rt::String>* calls = new rt::Array<rt::String>();
    rt::Int liveTextures = 0;
    rt::Int liveVertexBuffers = 0;
    rt::Int frame = 0;
    gsl::RuntimeShader* current = nullptr;
    Vector lastClearColor;
    rt::Map<rt::Int, rt::Array<float>*>* vertexMemory = new rt::Map<rt::Int, rt::Array<float>*>();
    rt::Map<rt::Int, rt::Array<std::uint16_t>*>* indexMemory = new rt::Map<rt::Int, rt::Array<std::uint16_t>*>();

    // Lines whose text starts with prefix, in order.
    rt::Array<rt::String>* callsStartingWith(rt::String prefix) const {
        auto* out = new rt::Array<rt::String>();
        for (const rt::String& c : *calls)
            if (c.startsWith(prefix)) out->push(c);
        return out;
    }
    rt::String joined() const { return rt::join(calls, u"; "); }

    bool hasFeature(impl::Feature f) override { return f == impl::Feature::HardwareAccelerated; }
    bool isDisposed() override { return disposed; }
    void init(rt::Fn<void(bool)> onCreate, bool forceSoftware) override {
        if (record) log(u"init");
        onCreate(false);
    }
    void begin(rt::Int f) override {
        frame = f;
        current = nullptr;
        if (record) log(u"begin(" + num(f) + u")");
    }
    void generateMipMaps(mat::Texture* t) override { if (record) log(u"generateMipMaps(" + t->toString() + u")"); }
    void clear(Vector* color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) override {
        if (color) lastClearColor.set(color->x, color->y, color->z, color->w);
        if (!record) return;
        rt::String c = color ? num(color->x) + u" " + num(color->y) + u" " + num(color->z) + u" " + num(color->w)
                             : rt::String(u"-");
        log(u"clear(" + c + u", " + (depth ? num(*depth) : rt::String(u"-")) + u", " +
            (stencil ? num(*stencil) : rt::String(u"-")) + u")");
    }
    void resize(rt::Int w, rt::Int h) override { if (record) log(u"resize(" + num(w) + u", " + num(h) + u")"); }
    bool selectShader(gsl::RuntimeShader* s) override {
        if (s == current) return false;
        current = s;
        if (record) log(u"selectShader(" + num(s->id) + u")");
        return true;
    }
    void selectMaterial(mat::Pass* p) override { if (record) log(u"selectMaterial(" + hex(p->bits) + u")"); }
    void uploadShaderBuffers(shader::Buffers* b, rt::Int which) override {
        if (record) log(u"uploadShaderBuffers(" + num(which) + u")");
    }
    void selectBuffer(Buffer* b) override { if (record) log(u"selectBuffer(" + num(b->position) + u")"); }
    void draw(impl::IndexBufferHandle* ibuf, rt::Int start, rt::Int ntri) override {
        if (record) log(u"draw(ib" + num(ibuf->b) + u", " + num(start) + u", " + num(ntri) + u")");
    }
    void setRenderZone(rt::Int x, rt::Int y, rt::Int w, rt::Int h) override {
        if (record) log(u"setRenderZone(" + num(x) + u", " + num(y) + u", " + num(w) + u", " + num(h) + u")");
    }
    void setRenderTarget(mat::Texture* tex, rt::Int layer, rt::Int mip) override {
        if (record) log(u"setRenderTarget(" + (tex ? tex->toString() : rt::String(u"screen")) + u", " + num(layer) + u", " +
            num(mip) + u")");
    }
    void setRenderTargets(rt::Array<mat::Texture*>* textures) override {
        if (record) log(u"setRenderTargets(" + num(textures->length()) + u")");
    }
    impl::DepthHandle* allocDepthBuffer(mat::DepthBuffer* b) override {
        auto* h = new impl::DepthHandle();
        h->r = nextId++;
        return h;
    }
    void disposeDepthBuffer(mat::DepthBuffer* b) override { b->b = nullptr; }
    mat::DepthBuffer* getDefaultDepthBuffer() override {
        if (!defaultDepth) {
            defaultDepth = new mat::DepthBuffer(0, 0);
            defaultDepth->width = 640;
            defaultDepth->height = 480;
            defaultDepth->b = allocDepthBuffer(defaultDepth);
        }
        return defaultDepth;
    }
    void present() override { if (record) log(u"present"); }
    void end() override { if (record) log(u"end"); }

    impl::TextureHandle* allocTexture(mat::Texture* t) override {
        if (maxTextures >= 0 && liveTextures >= maxTextures) {
            if (record) log(u"allocTexture(" + t->toString() + u") refused");
            return nullptr;
        }
        liveTextures++;
        t->lastFrame = frame;
        auto* h = new impl::TextureHandle();
        h->t = nextId++;
        h->width = t->width;
        h->height = t->height;
        if (record) log(u"allocTexture(" + t->toString() + u")");
        return h;
    }
    impl::TextureHandle* allocCompressedTexture(mat::Texture* t) override { return allocTexture(t); }
    void disposeTexture(mat::Texture* t) override {
        if (!t->t) return;
        liveTextures--;
        if (record) log(u"disposeTexture(" + t->toString() + u")");
        t->t = nullptr;
    }
    impl::IndexBufferHandle* allocIndexes(rt::Int count, bool is32) override {
        auto* h = new impl::IndexBufferHandle();
        h->b = nextId++;
        h->is32 = is32;
        indexMemory->set(h->b, new rt::Array<std::uint16_t>(count));
        return h;
    }
    impl::VertexBufferHandle* allocVertexes(impl::ManagedBuffer* m) override {
        if (maxVertexBuffers >= 0 && liveVertexBuffers >= maxVertexBuffers) return nullptr;
        liveVertexBuffers++;
        auto* h = new impl::VertexBufferHandle();
        h->b = nextId++;
        h->stride = m->stride;
        vertexFloats->set(h->b, m->size * m->stride);  // filled on first upload
        return h;
    }
    void disposeIndexes(impl::IndexBufferHandle* i) override { indexMemory->remove(i->b); }
    void disposeVertexes(impl::VertexBufferHandle* v) override {
        liveVertexBuffers--;
        vertexMemory->remove(v->b);
        vertexFloats->remove(v->b);
    }
    void uploadIndexBuffer(impl::IndexBufferHandle* i, rt::Int start, rt::Int count, rt::Array<std::uint16_t>* buf,
                           rt::Int bufPos) override {
        rt::Array<std::uint16_t>* mem = indexMemory->get(i->b);
        for (rt::Int k = 0; k < count; k++) (*mem)[start + k] = (*buf)[bufPos + k];
    }
    void uploadVertexBuffer(impl::VertexBufferHandle* v, rt::Int start, rt::Int count, rt::Array<float>* buf,
                            rt::Int bufPos) override {
        rt::Array<float>* mem = vertexMemory->get(v->b);
        if (!mem) vertexMemory->set(v->b, mem = new rt::Array<float>(vertexFloats->get(v->b)));
        for (rt::Int k = 0; k < count * v->stride; k++) (*mem)[start * v->stride + k] = (*buf)[bufPos + k];
        if (record) log(u"uploadVertexBuffer(" + num(start) + u", " + num(count) + u", " + num(bufPos) + u")");
    }
    void uploadTexturePixels(mat::Texture* t, gcore::Pixels* p, rt::Int mip, rt::Int side) override {
        rt::String bytes = u"";
        for (rt::Int k = 0; k < p->bytes->length() && k < 4; k++) {
            if (k > 0) bytes += u" ";
            bytes += num(p->bytes->get(k));
        }
        if (record) log(u"uploadTexturePixels(" + t->toString() + u", " + num(mip) + u", " + num(side) + u", " + bytes + u")");
    }
    void uploadTextureCompressed(mat::Texture* t, rt::Bytes* bytes, rt::Int w, rt::Int h, rt::Int mip,
                                 rt::Int side) override {
        if (record) log(u"uploadTextureCompressed(" + t->toString() + u", " + num(w) + u"x" + num(h) + u", " + num(mip) + u")");
    }

private:
    // Callers test `record` first, so that a silent driver builds no text either.
    void log(rt::String line) { calls->push(line); }
    static rt::String num(rt::Float v) { return rt::String::ofFloat(v); }
    static rt::String hex(rt::Int v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%X", static_cast<unsigned>(v));
        return rt::String::fromUtf8(buf);
    }

    rt::UInt nextId = 1;
    rt::Map<rt::Int, rt::Int>* vertexFloats = new rt::Map<rt::Int, rt::Int>();
    mat::DepthBuffer* defaultDepth = nullptr;
};

// An engine over a fresh recording driver, ready (memory manager made), as the current engine.
struct EngineFixture {
    RecordingDriver* driver = new RecordingDriver();
    Engine* engine = nullptr;
    EngineFixture() {
        gcore::Window::inst = gcore::Window::detached(800, 600);
        engine = new Engine(driver);
        engine->backgroundColor = std::nullopt;
        engine->init();
        driver->calls->clear();
    }
    impl::MemoryManager* mem() const { return engine->mem; }
};

// An index buffer as the driver's log names it: "ib" + its id.
inline rt::String ib(Indexes* i) { return u"ib" + rt::String::ofInt(static_cast<rt::Int>(i->ibuf->b)); }

// The free list of a managed buffer as "pos+count" cells.
inline rt::String freeCells(impl::ManagedBuffer* m) {
    rt::String out = u"";
    for (impl::ManagedBuffer::FreeCell* f = m->freeList; f; f = f->next) {
        if (f != m->freeList) out += u" ";
        out += rt::String::ofInt(f->pos) + u"+" + rt::String::ofInt(f->count);
    }
    return out;
}

}  // namespace g3d::test
