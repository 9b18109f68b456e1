#pragma once
// Pixel tests of the 2D scene: a 64 x 64 scene drawn into a 64 x 64 render target and read back,
// so scene units are target pixels and row y of the picture is scene y.
#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Texture.h"
#include "gcore/Pixels.h"

namespace gltest {

class SceneShot : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        scene = new g2d::Scene();
        scene->setFixedSize(64, 64);
        tex = target();
    }
    // Synchronises the scene, draws it into the target and reads the target back.
    gcore::Pixels* shot() {
        scene->ctx->start();
        scene->sync(scene->ctx);
        // A target is cleared only until it was cleared once: start each picture afresh.
        tex->flags &= ~g3d::mat::flagBit(g3d::mat::TextureFlags::WasCleared);
        scene->drawTo(tex);
        return tex->capturePixels();
    }

    g2d::Scene* scene = nullptr;
    g3d::mat::Texture* tex = nullptr;
};

}  // namespace gltest
