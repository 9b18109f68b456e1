#pragma once
// Render-target textures handed out within a frame in call order and reused across frames:
// the n-th request of a frame gets the n-th slot, whose texture is kept when its size and
// format still match. Slots not asked for during a whole frame are disposed at the next begin.
#include <optional>

#include "g3d/mat/TextureFlags.h"
#include "gcore/PixelFormat.h"
#include "rt/Array.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace g3d::mat {
class DepthBuffer;
class Texture;
}  // namespace g3d::mat

namespace g3d::impl {

class RenderContext;

class TextureCache : public rt::Object {
public:
    // -- life cycle --
    explicit TextureCache(RenderContext* ctx);
    void dispose();

    // -- per frame --
    // Once per frame: disposes the textures not handed out during the last frame.
    void begin();
    // The next slot's target texture (flags default to just Target), named and with the
    // default depth buffer when defaultDepth.
    mat::Texture* allocTarget(rt::String name, rt::Int width, rt::Int height, bool defaultDepth = true,
                              std::optional<gcore::PixelFormat> format = std::nullopt,
                              rt::Array<mat::TextureFlags>* flags = nullptr);

    rt::Array<mat::Texture*>* cache = new rt::Array<mat::Texture*>();
    rt::Int position = 0;  // next slot to hand out
    mat::DepthBuffer* defaultDepthBuffer = nullptr;
    RenderContext* ctx = nullptr;
    gcore::PixelFormat defaultFormat = gcore::PixelFormat::RGBA;
};

}  // namespace g3d::impl
