#pragma once
// The sprite batch that hosts HSpriteBE elements and tells them when it enters or leaves the
// stage, so that they are listed in their libraries while they can be seen.
#include "g2d/SpriteBatch.h"

namespace libs::gfx::slib {

class HSpriteBatch : public g2d::SpriteBatch {
public:
    // -- life cycle --
    explicit HSpriteBatch(g2d::Tile* t = nullptr) : SpriteBatch(t) {}
    static HSpriteBatch* create(g2d::Tile* t = nullptr, g2d::Object* parent = nullptr) {
        return (new HSpriteBatch(t))->construct(parent);
    }

    // -- overridden --
    void onAdd() override;
    void onRemove() override;
    // Nothing (no element update, no buffer) while invisible, unless syncOnlyIfVisible is off.
    void sync(g2d::RenderContext* ctx) override;
    g2d::BatchElement* add(g2d::BatchElement* e, bool before = false) override;
    void delete_(g2d::BatchElement* e) override;

    bool syncOnlyIfVisible = true;

protected:
    HSpriteBatch* construct(g2d::Object* parent) {
        SpriteBatch::construct(parent);
        return this;
    }
};

}  // namespace libs::gfx::slib
