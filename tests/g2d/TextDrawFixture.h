#pragma once
// Texts drawn headless on the GPU in the sample pack's pixel font, read back pixel by pixel.
#include <gtest/gtest.h>

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g2d/Text.h"
#include "g2d/SceneShot.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/BitmapFont.h"
#include "gcore/res/Loader.h"
#include "mobile/Res.h"

namespace textdraw {

using gltest::at;
using gltest::expectNear;
using gltest::Rgba;

constexpr Rgba CLEAR = {0, 0, 0, 0};
constexpr Rgba WHITE = {255, 255, 255, 255};
constexpr Rgba RED = {255, 0, 0, 255};
constexpr Rgba BLUE = {0, 0, 255, 255};
constexpr Rgba MAGENTA = {255, 0, 255, 255};

// A 64 x 64 scene drawn into a 64 x 64 target, with the sample pack as the current loader. The
// pixel font: glyphs 5 rows high drawn one pixel below the line's top, advance = width + 1,
// line height 8, baseline 6 (pixel_12 doubles everything).
class g2d_TextDraw : public gltest::SceneShot {
protected:
    void SetUp() override {
        SceneShot::SetUp();
        mobile::Res::initPak(rt::String::fromUtf8(VV_CONTENT_DIR) + u"/res");
    }
    void TearDown() override {
        gcore::Res::set_loader(nullptr);
        GpuTest::TearDown();
    }
    static g2d::Font* font(const char* path) {
        return gcore::Res::load(rt::String::fromUtf8(path))->to<gcore::res::BitmapFont>()->toFont();
    }
    template <class T>
    T* place(T* t, const char16_t* s, rt::Float x, rt::Float y) {
        t->set_text(rt::String::fromUnits(s));
        t->setPosition(x, y);
        return t;
    }

};

}  // namespace textdraw
