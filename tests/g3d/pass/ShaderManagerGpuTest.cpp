// A draw through the shader manager on Mesa: the runtime shader the cache links is compiled by
// the driver from the GLSL it writes once, filled by the manager and drawn; on a new context the
// same record compiles again from the text it kept.
#include <gtest/gtest.h>

#include "g3d/impl/GlTestSupport.h"
#include "g3d/mat/Filter.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/ColorAdd.h"
#include "gsl/Cache.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderList.h"
#include "rt/Bytes.h"

namespace {

std::string str(const rt::String& s) { return s.toStdString(); }

class g3d_pass_ShaderManagerGpu : public gltest::GpuTest {
protected:
    void SetUp() override {
        saved = gsl::Cache::INST;
        gsl::Cache::set(new gsl::Cache());
        GpuTest::SetUp();
    }
    void TearDown() override {
        GpuTest::TearDown();
        gsl::Cache::set(saved);
    }

    // A new GL context and engine, as after the old context was lost.
    void newContext() {
        testsupport::resetEngine();
        gcore::Window::inst = new gcore::Window(u"gl driver test", 800, 600);
        engine = new g3d::Engine();
        engine->onCreate(false);
        driver = static_cast<g3d::impl::GlDriver*>(engine->driver);
        ASSERT_TRUE(engine->begin());
    }

    // The pixel in the middle of the upper-right quarter after drawing the list there.
    gltest::Rgba draw(g3d::pass::ShaderManager* m, gsl::ShaderList* list, gsl::RuntimeShader** used) {
        auto* base = static_cast<g3d::shader::Base2d*>(list->s);
        auto* texture = new g3d::mat::Texture(2, 2);
        auto* bytes = rt::Bytes::alloc(16);
        for (rt::Int i = 0; i < 16; i++) bytes->set(i, i % 4 == 3 ? 255 : 128);
        texture->uploadPixels(new gcore::Pixels(2, 2, bytes, gcore::PixelFormat::RGBA));
        texture->set_filter(g3d::mat::Filter::Nearest);
        base->texture__ = texture;
        base->filterMatrixA__->set(1, 0, 0);
        base->filterMatrixB__->set(0, 1, 0);
        base->viewport__->set(0, 0, 1, 1);

        gsl::RuntimeShader* s = m->compileShaders(list);
        *used = s;
        auto* b = new g3d::shader::Buffers(s);
        m->fillGlobals(b, s);
        m->fillParams(b, s, list);

        auto* v = new rt::Array<float>();
        for (auto [x, y] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}})
            for (float f : {x, y, x, y, 1.f, 0.5f, 1.f, 1.f}) v->push(f);
        g3d::Buffer* quad = g3d::Buffer::ofFloats(v, 8, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
        g3d::mat::Texture* out = target();
        engine->pushTarget(out);
        engine->clear(0xFF000000);
        try {
            use(s, b);
            drawQuad(quad);
        } catch (const rt::Error& e) {
            ADD_FAILURE() << str(e.message()) << "\n" << str(s->vertex->code) << "\n" << str(s->fragment->code);
        }
        engine->popTarget();
        gcore::Pixels* px = out->capturePixels();
        gltest::expectNear(gltest::at(px, 16, 16), {0, 0, 0, 255}, "outside the quad");
        return gltest::at(px, 48, 48);
    }

    gsl::Cache* saved = nullptr;
};

}  // namespace

TEST_F(g3d_pass_ShaderManagerGpu, TheLinkedProgramDrawsAndCompilesAgainOnANewContext) {
    auto* m = new g3d::pass::ShaderManager();
    // Grey 128 times the vertex colour (1, 0.5, 1, 1), plus (0.25, 0, 0).
    auto* list = new gsl::ShaderList(new g3d::shader::Base2d(),
                                     new gsl::ShaderList(new g3d::shader::ColorAdd(new g3d::Vector(0.25, 0, 0))));
    gsl::RuntimeShader* first = nullptr;
    gltest::expectNear(draw(m, list, &first), {192, 64, 128, 255}, "first context");
    ASSERT_FALSE(first->vertex->code.isNull());
    ASSERT_FALSE(first->fragment->code.isNull());
    rt::String vertexCode = first->vertex->code;

    newContext();
    gsl::RuntimeShader* again = nullptr;
    gltest::expectNear(draw(m, list, &again), {192, 64, 128, 255}, "new context");
    // The cache handed back the same record; the driver compiled the text it kept.
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->vertex->code, vertexCode);
}
