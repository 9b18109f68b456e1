// The game's full-screen shaders through the engine's screen pass, with the real shader cache
// and shader manager: compiled, filled and drawn into a texture.
#include <gtest/gtest.h>

#include "g3d/pass/ScreenFx.h"
#include "gsl/Cache.h"
#include "shader/CombineLight.h"
#include "shader/DebugDepth.h"
#include "shader/ExtractWhite.h"
#include "shader/PostProcessing.h"
#include "shader/Scatter.h"
#include "src/shader/GameShaderSupport.h"

using namespace gametest;

namespace {

class shader_ScreenFxGpu : public Gpu {
protected:
    void SetUp() override {
        saved = gsl::Cache::INST;
        gsl::Cache::set(new gsl::Cache());
        Gpu::SetUp();
    }
    void TearDown() override {
        Gpu::TearDown();
        gsl::Cache::set(saved);
    }
    // The pass drawn into a 64 x 64 target cleared to blue.
    gcore::Pixels* render(g3d::pass::ScreenFx* fx) {
        g3d::mat::Texture* out = target();
        engine->pushTarget(out);
        engine->clear(0xFF0000FF);
        fx->render();
        engine->popTarget();
        return out->capturePixels();
    }
    gsl::Cache* saved = nullptr;
};

const Rgba WHITE = {255, 255, 255, 255};

}  // namespace

TEST_F(shader_ScreenFxGpu, GameScreenShadersDrawThroughTheScreenPass) {
    // Captured rows run from the bottom as the texels were uploaded, so the quarters hold the
    // texels in order.
    g3d::mat::Texture* picture = texture2x2({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, WHITE});
    struct Case {
        const char* what;
        g3d::shader::ScreenShader* shader;
        Rgba expect[4];
    };
    auto* white = new shader::ExtractWhite();
    white->texture__ = picture;
    auto* depth = new shader::DebugDepth();
    depth->texture__ = plain({128, 0, 0, 0});
    auto* scatter = new shader::Scatter();
    scatter->texture__ = plain({128, 128, 128, 255});
    auto* combine = new shader::CombineLight();
    combine->colorTex__ = picture;
    combine->splatterTex__ = plain({0, 0, 0, 0});
    auto* flip = new shader::PostProcessing();
    flip->texture__ = picture;
    flip->enableFlipX__ = true;
    const Rgba GREY = {128, 128, 128, 255}, SCATTERED = {123, 123, 123, 255}, NONE = {0, 0, 0, 0};
    const Case cases[] = {
        {"extract white", white, {NONE, NONE, NONE, WHITE}},
        {"debug depth", depth, {GREY, GREY, GREY, GREY}},
        {"scatter", scatter, {SCATTERED, SCATTERED, SCATTERED, SCATTERED}},
        {"combine without lights", combine, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, WHITE}},
        {"flip x", flip, {{0, 255, 0, 255}, {255, 0, 0, 255}, WHITE, {0, 0, 255, 255}}},
    };
    for (const Case& c : cases) {
        try {
            expectQuarters(render(new g3d::pass::ScreenFx(c.shader)), c.expect, c.what);
        } catch (const rt::Error& e) {
            gsl::Error* g = gsl::Error::of(e);
            ADD_FAILURE() << c.what << ": " << str(g ? g->toString() : e.message());
        }
    }
}
