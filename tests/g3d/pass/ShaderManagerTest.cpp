#include "g3d/pass/ShaderManager.h"

#include <gtest/gtest.h>

#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/RuntimeShader.h"
#include "gsl/ShaderList.h"
#include "rt/Error.h"

using namespace g3d;

TEST(g3d_pass_ShaderManager, OneProgramPerClassesAndConstants) {
    auto* m = new pass::ShaderManager();
    auto* base = new shader::Base2d();
    auto* list = new gsl::ShaderList(base);
    gsl::RuntimeShader* plain = m->compileShaders(list);
    EXPECT_EQ(m->compileShaders(new gsl::ShaderList(new shader::Base2d())), plain);
    base->isRelative__ = true;
    gsl::RuntimeShader* relative = m->compileShaders(list);
    EXPECT_NE(relative, plain);
    list->next = new gsl::ShaderList(new shader::ColorAdd());
    gsl::RuntimeShader* added = m->compileShaders(list);
    EXPECT_NE(added, relative);
    EXPECT_EQ(added->fragment->paramsSize, 2);
    list->next->next = new gsl::ShaderList(new shader::ColorMatrix());
    EXPECT_EQ(m->compileShaders(list)->fragment->paramsSize, 6);
    // What it cannot link fails with the shader's name.
    list->next = new gsl::ShaderList(new shader::Base2d());
    try {
        m->compileShaders(list);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_NE(e.message().indexOf(u"g3d.shader.Base2d"), -1);
    }
    EXPECT_THROW(m->compileShaders(new gsl::ShaderList(new shader::ColorAdd())), rt::Error);
}

TEST(g3d_pass_ShaderManager, ParametersComeFromTheListInOrder) {
    auto* m = new pass::ShaderManager();
    auto* base = new shader::Base2d();
    base->isRelative__ = true;
    base->zValue__ = 0.5;
    base->color__->set(0.1, 0.2, 0.3, 0.4);
    base->viewport__->set(1, 2, 3, 4);
    auto* add = new shader::ColorAdd(new Vector(7, 8, 9));
    auto* mat = new shader::ColorMatrix(Matrix::I());
    mat->matrix__->_12 = 5;
    auto* list = new gsl::ShaderList(base, new gsl::ShaderList(mat, new gsl::ShaderList(add)));
    gsl::RuntimeShader* s = m->compileShaders(list);
    auto* buf = new shader::Buffers(s);
    m->fillParams(buf, s, list);
    rt::Array<float>* v = buf->vertex->params;
    EXPECT_EQ((*v)[0], 0.5f);
    EXPECT_EQ((*v)[28], 1);
    EXPECT_EQ((*v)[31], 4);
    rt::Array<float>* f = buf->fragment->params;
    EXPECT_FLOAT_EQ((*f)[0], 0.1f);
    EXPECT_FLOAT_EQ((*f)[3], 0.4f);
    EXPECT_EQ((*f)[4], 1);  // the matrix, row by row
    EXPECT_EQ((*f)[5], 5);
    EXPECT_EQ((*f)[9], 1);
    EXPECT_EQ((*f)[20], 7);  // then the colour add
    EXPECT_EQ((*f)[22], 9);
}
