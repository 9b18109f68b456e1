// The screen passes without drawing: the blur's kernel from its four parameters and its cache,
// and the state the passes start with.
#include <gtest/gtest.h>

#include <cmath>

#include "g3d/Matrix.h"
#include "g3d/RecordingDriver.h"
#include "g3d/impl/RenderContext.h"
#include "g3d/mat/TextureFlags.h"
#include "g3d/shader/Buffers.h"
#include "gsl/Cache.h"
#include "g3d/Vector.h"
#include "g3d/mat/Pass.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/ColorMatrix.h"
#include "g3d/pass/Copy.h"
#include "gsl/ShaderList.h"

namespace {

using g3d::pass::Blur;

// The normal density, written out apart from the pass.
double normal(double x, double s) { return std::exp(-x * x / (2 * s * s)) / std::sqrt(2 * M_PI * s * s); }

// Centre tap once, every other tap on both sides.
double total(Blur* b) {
    double sum = (*b->values)[0];
    for (rt::Int i = 1; i < b->values->length(); i++) sum += 2 * (*b->values)[i];
    return sum;
}

}  // namespace

TEST(g3d_pass_BlurKernel, GaussIsTheNormalDensityAndASpikeWithoutSpread) {
    EXPECT_NEAR(Blur::gauss(0, 1), 1 / std::sqrt(2 * M_PI), 1e-9);
    EXPECT_NEAR(Blur::gauss(3, 2), normal(3, 2), 1e-9);
    EXPECT_EQ(Blur::gauss(0, 0), 1);
    EXPECT_EQ(Blur::gauss(1, 0), 0);
    EXPECT_EQ(Blur::gauss(0, -1), 1);
}

TEST(g3d_pass_BlurKernel, RadiusFourMergesTexelPairsIntoThreeTaps) {
    auto* b = new Blur(4);
    b->calcValues();
    // sigma 2, quality 1: taps at 0, {1, 2}, {3, 4}.
    double g[5];
    for (int i = 0; i < 5; i++) g[i] = normal(i, 2);
    double t = 2 * g[0] + 2 * (g[1] + g[2]) + 2 * (g[3] + g[4]);
    ASSERT_EQ(b->values->length(), 3);
    EXPECT_NEAR((*b->values)[0], 2 * g[0] / t, 1e-9);
    EXPECT_NEAR((*b->values)[1], (g[1] + g[2]) / t, 1e-9);
    EXPECT_NEAR((*b->values)[2], (g[3] + g[4]) / t, 1e-9);
    // Each offset is the weighted middle of its pair, over the tap's index.
    ASSERT_EQ(b->offsets->length(), 3);
    EXPECT_EQ((*b->offsets)[0], 0);
    EXPECT_NEAR((*b->offsets)[1], (2 * g[2] + g[1]) / (g[1] + g[2]), 1e-9);
    EXPECT_NEAR((*b->offsets)[2], (4 * g[4] + 3 * g[3]) / (g[3] + g[4]) / 2, 1e-9);
}

TEST(g3d_pass_BlurKernel, TheTapsAddUpToTheGainWhateverTheParameters) {
    struct Case {
        double radius, gain, linear, quality;
    };
    for (const Case& c : {Case{0, 1, 0, 1}, Case{0, 0.5, 0, 1}, Case{1, 1, 0, 1}, Case{4, 2, 0, 0.5}, Case{9, 1, 0.5, 0},
                          Case{30, 1, 0, 1}, Case{100, 0.7, 0, 1}, Case{6, 1, 1, 1}, Case{6, 1.5, 0.25, 2}}) {
        auto* b = new Blur(c.radius, c.gain, c.linear, c.quality);
        b->calcValues();
        EXPECT_NEAR(total(b), c.gain, 1e-9) << c.radius << " " << c.gain << " " << c.linear << " " << c.quality;
    }
}

TEST(g3d_pass_BlurKernel, RadiusZeroIsOneTapOfTheGain) {
    auto* b = new Blur(0, 0.5);
    b->calcValues();
    ASSERT_EQ(b->values->length(), 1);
    EXPECT_EQ((*b->values)[0], 0.5);
    ASSERT_EQ(b->offsets->length(), 1);
    EXPECT_EQ((*b->offsets)[0], 0);
}

TEST(g3d_pass_BlurKernel, ANegativeRadiusGivesNoNumbers) {
    auto* b = new Blur(-1);
    b->calcValues();
    ASSERT_EQ(b->values->length(), 1);
    EXPECT_TRUE(std::isnan((*b->values)[0]));
}

TEST(g3d_pass_BlurKernel, QualityIsClampedToZeroToOne) {
    auto kernel = [](double quality) {
        auto* b = new Blur(12, 1, 0, quality);
        b->calcValues();
        return b;
    };
    struct Case {
        double quality, same;
    };
    for (const Case& c : {Case{3, 1}, Case{1.5, 1}, Case{-2, 0}, Case{-0.1, 0}}) {
        Blur* a = kernel(c.quality);
        Blur* b = kernel(c.same);
        ASSERT_EQ(a->values->length(), b->values->length()) << c.quality;
        ASSERT_EQ(a->offsets->length(), b->offsets->length()) << c.quality;
        for (rt::Int i = 0; i < a->values->length(); i++) EXPECT_EQ((*a->values)[i], (*b->values)[i]) << c.quality;
        for (rt::Int i = 0; i < a->offsets->length(); i++) EXPECT_EQ((*a->offsets)[i], (*b->offsets)[i]) << c.quality;
    }
    // Lower quality: fewer taps, spread further apart.
    EXPECT_LT(kernel(0)->offsets->length(), kernel(1)->offsets->length());
    EXPECT_GT((*kernel(0)->offsets)[1], (*kernel(1)->offsets)[1]);
}

TEST(g3d_pass_BlurKernel, FaintOuterTapsAreTrimmedButNeverBelowTwo) {
    // Radius 100: 51 taps computed, those under 1 % of the centre dropped; the offsets stay.
    auto* wide = new Blur(100);
    wide->calcValues();
    EXPECT_EQ(wide->offsets->length(), 51);
    rt::Int n = wide->values->length();
    EXPECT_LT(n, 51);
    EXPECT_GT((*wide->values)[n - 1], 0.01 * (*wide->values)[0]);
    double next = normal(2 * n, 10) + normal(2 * n - 1, 10);
    EXPECT_LE(next, 0.01 * 2 * normal(0, 10));

    // Two taps stay, however faint the second.
    auto* narrow = new Blur(0.0001);
    narrow->calcValues();
    ASSERT_EQ(narrow->values->length(), 2);
    EXPECT_LT((*narrow->values)[1], 1e-9);
}

TEST(g3d_pass_BlurKernel, FullyLinearIsABoxOfEqualTaps) {
    auto* b = new Blur(6, 1.5, 1, 1);
    b->calcValues();
    rt::Int n = b->values->length();
    ASSERT_GE(n, 2);
    for (rt::Int j = 0; j < n; j++) {
        EXPECT_NEAR((*b->values)[j], 1.5 / (2 * n - 1), 1e-12) << j;
        EXPECT_NEAR((*b->offsets)[j], j == 0 ? 0 : (2 * j - 0.5) / j, 1e-12) << j;
    }
}

TEST(g3d_pass_BlurKernel, OnlyARealChangeDropsTheKernel) {
    struct Case {
        const char* what;
        void (*same)(Blur*);
        void (*change)(Blur*);
    };
    const Case cases[] = {
        {"radius", [](Blur* b) { b->set_radius(4); }, [](Blur* b) { b->set_radius(5); }},
        {"gain", [](Blur* b) { b->set_gain(1); }, [](Blur* b) { b->set_gain(2); }},
        {"linear", [](Blur* b) { b->set_linear(0); }, [](Blur* b) { b->set_linear(0.5); }},
        {"quality", [](Blur* b) { b->set_quality(1); }, [](Blur* b) { b->set_quality(0.5); }},
    };
    for (const Case& c : cases) {
        auto* b = new Blur(4);
        EXPECT_EQ(b->values, nullptr) << "computed on first use only, " << c.what;
        b->calcValues();
        rt::Array<rt::Float>* kept = b->values;
        c.same(b);
        EXPECT_EQ(b->values, kept) << c.what;
        c.change(b);
        EXPECT_EQ(b->values, nullptr) << c.what;
    }
}

TEST(g3d_pass_ScreenFx, PassesStartWithTheirRenderStateAndShaderValues) {
    auto* copy = new g3d::pass::Copy();
    EXPECT_EQ(copy->pass->name.toStdString(), "g3d.pass.Copy");
    EXPECT_EQ(copy->pass->culling, g3d::mat::Face::None);
    EXPECT_FALSE(copy->pass->depthWrite);
    EXPECT_EQ(copy->pass->depthTest, g3d::mat::Compare::Always);
    // The pass holds the shader in a node of its own: the draw's list can be extended alone.
    ASSERT_NE(copy->pass->shaders, nullptr);
    EXPECT_EQ(copy->pass->shaders->s, copy->shader);
    EXPECT_NE(copy->pass->shaders, copy->shaders);
    EXPECT_EQ(copy->shaders->s, copy->shader);
    EXPECT_EQ(copy->shaders->next, nullptr);

    auto* plain = new g3d::pass::ColorMatrix();
    g3d::Matrix* id = plain->get_shader()->matrix__;
    EXPECT_EQ(id->_11, 1);
    EXPECT_EQ(id->_22, 1);
    EXPECT_EQ(id->_44, 1);
    EXPECT_EQ(id->_12, 0);
    EXPECT_EQ(plain->get_shader()->maskPower__, 1);
    g3d::Vector* ch = plain->get_shader()->maskChannel__;
    EXPECT_EQ(ch->x, 1);
    EXPECT_EQ(ch->w, 0);
    auto* m = new g3d::Matrix();
    EXPECT_EQ((new g3d::pass::ColorMatrix(m))->get_shader()->matrix__, m);

    auto* blur = new Blur();
    EXPECT_EQ(blur->radius, 1);
    EXPECT_EQ(blur->gain, 1);
    EXPECT_EQ(blur->linear, 0);
    EXPECT_EQ(blur->quality, 1);
    EXPECT_EQ(blur->cubeDir->length(), 6);
    EXPECT_EQ(blur->pass->name.toStdString(), "g3d.pass.Blur");
}

// Over a driver whose textures start at the top row: nothing is turned over, and the calls of
// one draw come in the order the driver needs them.
TEST(g3d_pass_ScreenFx, OneDrawSelectsFillsAndDrawsWithoutTurningOverOnATopLeftDriver) {
    gsl::Cache* saved = gsl::Cache::INST;
    gsl::Cache::set(new gsl::Cache());
    g3d::test::EngineFixture f;
    ASSERT_TRUE(f.engine->begin());
    auto* src = new g3d::mat::Texture(8, 8, {g3d::mat::TextureFlags::Target});
    auto* dst = new g3d::mat::Texture(8, 8, {g3d::mat::TextureFlags::Target});
    auto* copy = new g3d::pass::Copy();
    f.driver->calls->clear();
    copy->apply(src, dst);
    EXPECT_EQ(copy->shader->flipY__, 1);
    rt::String log = f.driver->joined();
    rt::Int target = log.indexOf(u"setRenderTarget(" + dst->toString());
    rt::Int material = log.indexOf(u"selectMaterial");
    rt::Int shader = log.indexOf(u"selectShader");
    rt::Int up0 = log.indexOf(u"uploadShaderBuffers(0)"), up1 = log.indexOf(u"uploadShaderBuffers(1)"),
            up2 = log.indexOf(u"uploadShaderBuffers(2)");
    rt::Int draw = log.indexOf(u"draw(");
    for (rt::Int at : {target, material, shader, up0, up1, up2, draw}) ASSERT_GE(at, 0) << log.toStdString();
    EXPECT_LT(material, shader);
    EXPECT_LT(target, shader);   // the pending target reaches the driver before the program
    EXPECT_LT(shader, up0);
    EXPECT_LT(up0, up1);
    EXPECT_LT(up1, up2);
    EXPECT_LT(up2, draw);
    EXPECT_EQ(f.driver->callsStartingWith(u"draw(")->length(), 1);

    // The buffers of the first draw serve the next ones.
    g3d::shader::Buffers* buffers = copy->buffers;
    copy->apply(src, dst);
    EXPECT_EQ(copy->buffers, buffers);
    gsl::Cache::set(saved);
}

TEST(g3d_pass_Blur, ACubeIsBlurredFaceByFaceIntoTheTemporaryThenTheOutput) {
    gsl::Cache* saved = gsl::Cache::INST;
    gsl::Cache::set(new gsl::Cache());
    g3d::test::EngineFixture f;
    ASSERT_TRUE(f.engine->begin());
    auto* src = new g3d::mat::Texture(8, 8, {g3d::mat::TextureFlags::Target, g3d::mat::TextureFlags::Cube});
    src->setName(u"src");
    auto* ctx = new g3d::impl::RenderContext();
    auto* blur = new Blur(2);
    f.driver->calls->clear();
    blur->apply(ctx, src);
    rt::Array<rt::String>* targets = f.driver->callsStartingWith(u"setRenderTarget(");
    // Six faces of the temporary, then six of the source (written in place); the stack is
    // left empty, so the screen comes back with the next draw.
    EXPECT_EQ(f.engine->getCurrentTarget(), nullptr);
    ASSERT_EQ(targets->length(), 12) << f.driver->joined().toStdString();
    for (rt::Int face = 0; face < 6; face++) {
        EXPECT_TRUE((*targets)[face].indexOf(u", " + rt::String::ofInt(face) + u", 0)") > 0) << (*targets)[face].toStdString();
        EXPECT_TRUE((*targets)[face].indexOf(u"src") < 0) << (*targets)[face].toStdString();
        EXPECT_TRUE((*targets)[6 + face].indexOf(u"src(8x8), " + rt::String::ofInt(face) + u", 0)") > 0)
            << (*targets)[6 + face].toStdString();
    }
    EXPECT_EQ(f.driver->callsStartingWith(u"draw(")->length(), 12);
    // The second direction read the temporary, a cube target of the source's size.
    g3d::mat::Texture* tmp = blur->get_shader()->cubeTexture__;
    ASSERT_NE(tmp, src);
    EXPECT_TRUE(tmp->hasFlag(g3d::mat::TextureFlags::Cube));
    EXPECT_EQ(tmp->width, 8);
    EXPECT_EQ(blur->get_shader()->cubeDir__, (*blur->cubeDir)[5]);
    gsl::Cache::set(saved);
}
