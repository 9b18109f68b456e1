// The 3D scene drawn on Mesa through its renderer: meshes with materials through the default
// pass, the depth test between them, a light lighting a surface, a shadow map shadowing one,
// and textured materials that discard or blend.
#include <gtest/gtest.h>

#include <string>

#include "g3d/mat/Filter.h"
#include "g3d/mat/Pass.h"
#include "g3d/pass/DefaultShadowMap.h"
#include "g3d/scene/DefaultRenderer.h"
#include "g3d/scene/Light.h"
#include "g3d/scene/LightSystem.h"
#include "g3d/scene/SceneSupport.h"
#include "g3d/scene/_RenderContext/SharedGlobal.h"
#include "g3d/shader/DirShadow.h"
#include "g3d/shader/Texture.h"
#include "g3d/shader/VolumeDecal.h"
#include "gcore/Pixels.h"
#include "rt/Bytes.h"

namespace {

using gltest::Rgba;
using scenetest::material;
using scenetest::square;

class g3d_scene_SceneRenderGpu : public scenetest::SceneGpuTest {};

TEST_F(g3d_scene_SceneRenderGpu, AMeshIsDrawnWithItsMaterialColourWhereItCoversTheTarget) {
    new g3d::scene::Mesh(square(1), material(1, 0, 0), scene);
    gcore::Pixels* px = render();
    gltest::expectNear(gltest::at(px, 32, 32), Rgba{255, 0, 0, 255}, "inside the square");
    // The square of side 2 at distance 10 under a 25 degree field of view covers the middle
    // half of the target: the corners stay clear.
    gltest::expectNear(gltest::at(px, 1, 1), Rgba{0, 0, 0, 255}, "corner");
    gltest::expectNear(gltest::at(px, 62, 62), Rgba{0, 0, 0, 255}, "opposite corner");
}

TEST_F(g3d_scene_SceneRenderGpu, TheNearerSurfaceHidesTheFartherWhateverTheOrderTheyWereAdded) {
    struct Case {
        bool nearFirst;
    };
    for (Case c : {Case{true}, Case{false}}) {
        scene = new g3d::scene::Scene();
        scene->camera->pos->set(0, 0, 10);
        scene->camera->up->set(0, 1, 0);
        auto* nearMesh = new g3d::scene::Mesh(square(1, 2), material(1, 0, 0));
        auto* farMesh = new g3d::scene::Mesh(square(1.5, 0), material(0, 1, 0));
        scene->addChild(c.nearFirst ? nearMesh : farMesh);
        scene->addChild(c.nearFirst ? farMesh : nearMesh);
        gcore::Pixels* px = render();
        gltest::expectNear(gltest::at(px, 32, 32), Rgba{255, 0, 0, 255}, c.nearFirst ? "near added first" : "near added last");
        // Beyond the near square the far one shows.
        rt::Int x, y;
        pixelOf(scene->camera, 1.3, 0, 0, x, y);
        gltest::expectNear(gltest::at(px, x, 32), Rgba{0, 255, 0, 255}, "far square's rim");
    }
}

TEST_F(g3d_scene_SceneRenderGpu, ALightFacingTheSurfaceLightsItAndALightFromBehindLeavesOnlyTheAmbient) {
    struct Case {
        rt::Float dirZ;      // the light's direction along z (the surface faces +z)
        rt::Float ambient;
        Rgba want;
    };
    for (Case c : {Case{-1, 0, Rgba{255, 128, 0, 255}}, Case{1, 0, Rgba{0, 0, 0, 255}},
                   Case{1, 0.5, Rgba{128, 64, 0, 255}}, Case{-1, 0.5, Rgba{255, 128, 0, 255}}}) {
        scene = new g3d::scene::Scene();
        scene->camera->pos->set(0, 0, 10);
        scene->camera->up->set(0, 1, 0);
        scene->lightSystem->ambientLight->set(c.ambient, c.ambient, c.ambient);
        // With additive lighting the light adds to the ambient term, which is then the factor.
        auto* shader = new scenetest::DirLight();
        shader->color__->set(1 - c.ambient, 1 - c.ambient, 1 - c.ambient);
        shader->direction__->set(0, 0, c.dirZ);
        new g3d::scene::Light(shader, scene);
        new g3d::scene::Mesh(square(1), material(1, 128 / 255.0, 0, false, true), scene);
        gcore::Pixels* px = render();
        Rgba got = gltest::at(px, 32, 32);
        EXPECT_NEAR(got.r, c.want.r, 2) << "light z " << c.dirZ << " ambient " << c.ambient;
        EXPECT_NEAR(got.g, c.want.g, 2) << "light z " << c.dirZ << " ambient " << c.ambient;
        EXPECT_NEAR(got.b, c.want.b, 2);
    }
}

TEST_F(g3d_scene_SceneRenderGpu, MultiplicativeAmbientScalesTheColourAndAFullLightRestoresIt) {
    struct Case {
        bool light;
        bool perPixel;
        rt::Int want;  // red of a pure red surface
    };
    for (Case c : {Case{false, true, 77}, Case{true, true, 255}, Case{false, false, 77}}) {
        scene = new g3d::scene::Scene();
        scene->camera->pos->set(0, 0, 10);
        scene->camera->up->set(0, 1, 0);
        scene->lightSystem->set_additiveLighting(false);
        scene->lightSystem->perPixelLighting = c.perPixel;
        scene->lightSystem->ambientLight->set(0.3, 0.3, 0.3);
        if (c.light) new g3d::scene::Light(new scenetest::DirLight(), scene);
        new g3d::scene::Mesh(square(1), material(1, 0, 0, false, true), scene);
        EXPECT_NEAR(gltest::at(render(), 32, 32).r, c.want, 2) << "light " << c.light << " per pixel " << c.perPixel;
    }
}

TEST_F(g3d_scene_SceneRenderGpu, AnUnlitMaterialIgnoresTheLights) {
    scene->lightSystem->ambientLight->set(0, 0, 0);
    new g3d::scene::Light(new scenetest::DirLight(), scene);
    new g3d::scene::Mesh(square(1), material(0, 0, 1, false, false), scene);
    gltest::expectNear(gltest::at(render(), 32, 32), Rgba{0, 0, 255, 255}, "unlit");
}

TEST_F(g3d_scene_SceneRenderGpu, ACasterShadowsTheGroundBelowItAndNotBesideIt) {
    // The ground at z = 0 and a small square hovering above the point (0, 2); the shadow map's
    // light looks straight down from the camera's target. The camera looks from the side, so
    // the ground under the caster is seen past it.
    scene->camera->pos->set(0, -10, 3);
    scene->camera->target->set(0, 2, 0);
    scene->camera->up->set(0, 0, 1);
    scene->lightSystem->ambientLight->set(1, 1, 1);
    new g3d::scene::Mesh(square(4, 0, 0, 2), material(1, 1, 1, true, true), scene);
    auto* caster = new g3d::scene::Mesh(square(0.5, 1, 0, 2), material(1, 1, 1, true, true), scene);
    auto* renderer = static_cast<g3d::scene::DefaultRenderer*>(scene->renderer);
    gcore::Pixels* px = render();
    rt::Int sx, sy, lx, ly;
    pixelOf(scene->camera, 0, 2, 0, sx, sy);
    pixelOf(scene->camera, 2.5, 2, 0, lx, ly);
    Rgba shade = gltest::at(px, sx, 32), lit = gltest::at(px, lx, 32);
    EXPECT_LT(shade.r, 40) << "ground under the caster";
    EXPECT_GT(lit.r, 240) << "ground beside the caster";
    // The shader the receivers read the map through was pointed at this frame's map.
    EXPECT_NE(renderer->shadow->dshader->shadowMap__, nullptr);

    // Without casting, the same ground is lit everywhere.
    caster->material->set_castShadows(false);
    px = render();
    EXPECT_GT(gltest::at(px, sx, 32).r, 240) << "no caster";
}

TEST_F(g3d_scene_SceneRenderGpu, AStaticShadowMapWithoutAStaticPictureShadowsNothing) {
    // Static maps are made ahead of the frame; until one is, the map is white: nothing is
    // nearer to the light than the receivers.
    scene->camera->pos->set(0, -10, 3);
    scene->camera->target->set(0, 2, 0);
    scene->camera->up->set(0, 0, 1);
    scene->lightSystem->ambientLight->set(1, 1, 1);
    auto* renderer = static_cast<g3d::scene::DefaultRenderer*>(scene->renderer);
    renderer->shadow->set_mode(g3d::pass::RenderMode::Static);
    new g3d::scene::Mesh(square(4, 0, 0, 2), material(1, 1, 1, true, true), scene);
    new g3d::scene::Mesh(square(0.5, 1, 0, 2), material(1, 1, 1, true, true), scene);
    gcore::Pixels* px = render();
    rt::Int sx, sy;
    pixelOf(scene->camera, 0, 2, 0, sx, sy);
    EXPECT_GT(gltest::at(px, sx, 32).r, 240);
    EXPECT_EQ(renderer->shadow->dshader->shadowMap__, renderer->shadow->staticTexture);
    EXPECT_TRUE(renderer->shadow->dshader->enable__);
}

TEST_F(g3d_scene_SceneRenderGpu, AShadowMapInModeNoneDrawsNothingAndLeavesItsShaderOff) {
    auto* renderer = static_cast<g3d::scene::DefaultRenderer*>(scene->renderer);
    renderer->shadow->set_mode(g3d::pass::RenderMode::None);
    scene->lightSystem->ambientLight->set(1, 1, 1);
    // The ground casts but does not receive: it shows whether the frame still draws.
    auto* ground = material(1, 1, 1, true, true);
    ground->set_receiveShadows(false);
    new g3d::scene::Mesh(square(4), ground, scene);
    new g3d::scene::Mesh(square(0.5, 1), material(1, 1, 1, true, true), scene);
    gcore::Pixels* px = render();
    EXPECT_FALSE(renderer->shadow->dshader->enable__);
    EXPECT_EQ(renderer->shadow->dshader->shadowMap__, nullptr);
    rt::Int x, y;
    pixelOf(scene->camera, 2, 0, 0, x, y);
    EXPECT_GT(gltest::at(px, x, 32).r, 240);
}

TEST_F(g3d_scene_SceneRenderGpu, AnEmptySceneDrawsClearsAndSwitchesNothing) {
    engine->pushTarget(tex);
    engine->clear(static_cast<rt::Int>(0xFF000000), 1.0);
    rt::Int frame = scene->ctx->frame;
    {
        gltest::CallLog log;
        for (rt::Int i = 0; i < 3; i++) scene->render(engine);
        EXPECT_EQ(log.count(u"drawElements"), 0) << log.joined().toStdString();
        EXPECT_EQ(log.count(u"clear"), 0);
        EXPECT_EQ(log.count(u"bindFramebuffer"), 0);
        EXPECT_EQ(log.count(u"useProgram"), 0);
    }
    engine->popTarget();
    // The frames went by all the same, and the pools hold nothing.
    EXPECT_EQ(scene->ctx->frame, frame + 3);
    EXPECT_EQ(scene->ctx->firstAlloc, nullptr);
    EXPECT_EQ(scene->ctx->passes, nullptr);
}

TEST_F(g3d_scene_SceneRenderGpu, AlphaSurfacesAreDrawnFarthestFirst) {
    // Two half-transparent squares, the near one added first: drawn farthest first, the near
    // one blends over the far one; drawn the other way, the far one would fail the depth test.
    auto* texture = g3d::mat::Texture::fromColor(0xFFFFFF, 0.5);
    new g3d::scene::Mesh(square(1, 2), material(1, 0, 0, false, false, u"Alpha", texture), scene);
    new g3d::scene::Mesh(square(1, 0), material(0, 0, 1, false, false, u"Alpha", texture), scene);
    Rgba got = gltest::at(render(), 32, 32);
    EXPECT_NEAR(got.r, 128, 2);
    EXPECT_NEAR(got.b, 64, 2);
}

TEST_F(g3d_scene_SceneRenderGpu, DepthAndNormalPassesPublishTheirMapsForTheLaterPasses) {
    auto* m = material(1, 1, 1);
    m->addPass(new g3d::mat::Pass(u"depth", nullptr, m->mainPass()));
    m->addPass(new g3d::mat::Pass(u"normal", nullptr, m->mainPass()));
    new g3d::scene::Mesh(square(1), m, scene);
    render();
    g3d::mat::Texture* depthMap = nullptr;
    g3d::mat::Texture* normalMap = nullptr;
    for (g3d::scene::_RenderContext::SharedGlobal* g : *scene->ctx->sharedGlobals) {
        auto* c = dynamic_cast<gsl::ChannelValue*>(g->value.asObject());
        g3d::mat::Texture* t = c ? c->texture : nullptr;
        if (g->gid == gsl::Globals::allocID(u"depthMap")) depthMap = t;
        if (g->gid == gsl::Globals::allocID(u"normalMap")) normalMap = t;
    }
    ASSERT_NE(depthMap, nullptr);
    ASSERT_NE(normalMap, nullptr);
    EXPECT_EQ(depthMap->width, engine->width);
    // Packed depth: the square at distance 10 lies at (1 - zNear / 10) x zFar / (zFar - zNear).
    auto unpack = [](Rgba c) { return c.r / 255.0 + c.g / 65025.0 + c.b / (65025.0 * 255) + c.a / (65025.0 * 65025); };
    g3d::Camera* cam = scene->camera;
    rt::Float want = (1 - cam->zNear / 10) * cam->zFar / (cam->zFar - cam->zNear);
    gcore::Pixels* dp = depthMap->capturePixels();
    EXPECT_NEAR(unpack(gltest::at(dp, dp->width / 2, dp->height / 2)), want, 2e-3);
    EXPECT_EQ(gltest::at(dp, 1, 1).r, 255) << "the clear colour stands for the far plane";
    // Packed normals: the square faces +z.
    gcore::Pixels* np = normalMap->capturePixels();
    gltest::expectNear(gltest::at(np, np->width / 2, np->height / 2), Rgba{128, 128, 255, 255}, "facing +z");
    EXPECT_EQ(gltest::at(np, 1, 1).b, 128) << "cleared to the grey of no normal";
}

TEST_F(g3d_scene_SceneRenderGpu, AVolumeDecalColoursTheSceneInsideItsBoxOnly) {
    // Green ground that writes the depth map; a red decal of 2 x 2 units drawn by a larger
    // square in front of it: the decal's pixels whose ground point leaves the box are
    // discarded and show the ground.
    auto* ground = material(0, 1, 0);
    ground->addPass(new g3d::mat::Pass(u"depth", nullptr, ground->mainPass()));
    new g3d::scene::Mesh(square(4), ground, scene);
    auto* decal = material(1, 0, 0);
    decal->mainPass()->addShader(new g3d::shader::VolumeDecal(2, 2));
    new g3d::scene::Mesh(square(3, 0.5), decal, scene);
    gcore::Pixels* px = render();
    struct Case {
        rt::Float x;
        Rgba want;
    };
    for (Case c : {Case{0, Rgba{255, 0, 0, 255}}, Case{0.7, Rgba{255, 0, 0, 255}}, Case{-0.7, Rgba{255, 0, 0, 255}},
                   Case{1.5, Rgba{0, 255, 0, 255}}, Case{-1.5, Rgba{0, 255, 0, 255}}}) {
        rt::Int x, y;
        pixelOf(scene->camera, c.x, 0, 0, x, y);
        gltest::expectNear(gltest::at(px, x, 32), c.want, (std::string("ground at x = ") + std::to_string(c.x)).c_str());
    }
}

// A 2 x 2 texture: left column alpha 0.4 (102), right column alpha 0.5 (128), all white.
g3d::mat::Texture* alphaColumns() {
    auto* t = new g3d::mat::Texture(2, 2);
    auto* bytes = rt::Bytes::alloc(16);
    for (rt::Int i = 0; i < 4; i++) {
        rt::Int a = i % 2 == 0 ? 102 : 128;
        for (rt::Int k = 0; k < 3; k++) bytes->set(i * 4 + k, 255);
        bytes->set(i * 4 + 3, a);
    }
    t->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
    t->set_filter(g3d::mat::Filter::Nearest);
    return t;
}

TEST_F(g3d_scene_SceneRenderGpu, AlphaKillDiscardsTexelsBelowHalfAndKeepsHalf) {
    auto* m = material(0, 1, 0, false, false, u"AlphaKill", alphaColumns());
    EXPECT_EQ(m->blendMode, g2d::BlendMode::None);
    new g3d::scene::Mesh(square(1), m, scene);
    gcore::Pixels* px = render();
    rt::Int lx, ly, rx, ry;
    pixelOf(scene->camera, -0.5, 0, 0, lx, ly);
    pixelOf(scene->camera, 0.5, 0, 0, rx, ry);
    EXPECT_EQ(gltest::at(px, lx, 32).g, 0) << "alpha 0.4 is discarded";
    EXPECT_GT(gltest::at(px, rx, 32).g, 250) << "alpha 0.5 is kept";
}

TEST_F(g3d_scene_SceneRenderGpu, AnAlphaMaterialBlendsOverWhatIsBehind) {
    new g3d::scene::Mesh(square(2, 0), material(0, 0, 1), scene);
    auto* m = material(1, 0, 0, false, false, u"Alpha", alphaColumns());
    new g3d::scene::Mesh(square(1, 1), m, scene);
    gcore::Pixels* px = render();
    rt::Int rx, ry;
    pixelOf(scene->camera, 0.5, 0, 1, rx, ry);
    // Red at alpha 0.5 over blue.
    Rgba got = gltest::at(px, rx, 32);
    EXPECT_NEAR(got.r, 128, 2);
    EXPECT_NEAR(got.b, 127, 2);
}

}  // namespace
