#pragma once
// Draws any number of batch elements cut from one texture with a single vertex buffer and a
// single draw call. The buffer is rewritten at each sync from the visible elements in list
// order, grows when it must and never shrinks; it is released when the batch leaves the scene.
#include "g2d/Drawable.h"

namespace g3d {
class Buffer;
}

namespace g2d {

class BatchElement;

class SpriteBatch : public Drawable {
public:
    // -- life cycle --
    explicit SpriteBatch(Tile* t = nullptr) : tile(t) {}
    static SpriteBatch* create(Tile* t, Object* parent = nullptr) { return (new SpriteBatch(t))->construct(parent); }

    // -- elements --
    // Links the element at the end of the list (at the start with `before`); returns it.
    virtual BatchElement* add(BatchElement* e, bool before = false);
    BatchElement* alloc(Tile* t);
    // Unlinks the element; its own prev and next are left as they were, so a walk can go on.
    virtual void delete_(BatchElement* e);

    // -- drawing --
    // The batch's buffer with the transform, colour and shaders of `obj`.
    void drawWith(RenderContext* ctx, Drawable* obj);
    // Rewrites the buffer from the visible elements.
    void flush();

    // -- overridden --
    // The children and every element, hidden ones too.
    void getBoundsRec(Object* relativeTo, col::Bounds* out, bool forSize) override;
    void onRemove() override;
    void draw(RenderContext* ctx) override;
    void sync(RenderContext* ctx) override;

    Tile* tile = nullptr;  // the texture of every element
    bool hasRotationScale = false;
    bool hasUpdate = false;
    BatchElement* first = nullptr;  // drawing order
    BatchElement* last = nullptr;
    rt::Array<float>* tmpBuf = nullptr;
    g3d::Buffer* buffer = nullptr;
    rt::Int bufferVertices = 0;  // written by the last flush

protected:
    SpriteBatch* construct(Object* parent) {
        Drawable::construct(parent);
        return this;
    }
};

}  // namespace g2d
