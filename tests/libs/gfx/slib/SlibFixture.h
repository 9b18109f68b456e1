#pragma once
// Sprite libraries over textures that are never uploaded (no GPU needed): pages of a known
// size so that texture coordinates can be checked, and frames sliced by hand.
#include "g2d/Tile.h"
#include "g3d/mat/Texture.h"
#include "libs/gfx/slib/SpriteLib.h"

namespace slibtest {

inline g3d::mat::Texture* texture(rt::Int w = 100, rt::Int h = 50) {
    return new g3d::mat::Texture(w, h, {g3d::mat::TextureFlags::NoAlloc});
}

inline libs::gfx::slib::SpriteLib* lib(rt::Int pageCount = 1) {
    auto* pages = new rt::Array<g2d::Tile*>();
    for (rt::Int i = 0; i < pageCount; i++) pages->push(g2d::Tile::fromTexture(texture()));
    return new libs::gfx::slib::SpriteLib(pages, new rt::Array<g2d::Tile*>(pageCount));
}

// A group of n frames of w x h on page 0, untrimmed, side by side, with its play order.
inline void strip(libs::gfx::slib::SpriteLib* l, const rt::String& name, rt::Int n, rt::Int w = 10, rt::Int h = 10,
                  rt::Int page = 0) {
    auto* order = new rt::Array<rt::Int>();
    for (rt::Int i = 0; i < n; i++) {
        l->sliceCustom(name, page, i, i * w, 0, w, h, 0, 0, w, h);
        order->push(i);
    }
    l->__defineAnim(name, order);
}

inline std::string message(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.message().toStdString();
    }
    return "(nothing raised)";
}

}  // namespace slibtest
