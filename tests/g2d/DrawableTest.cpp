#include "g2d/Drawable.h"

#include <gtest/gtest.h>

#include "g2d/Bitmap.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/ColorAdjust.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "rt/Error.h"

namespace {

class Tinted : public g3d::shader::ColorAdd {};

// The sixteen entries, row by row.
std::string entries(g3d::Matrix* m) {
    std::string s;
    for (rt::Float v : {m->_11, m->_12, m->_13, m->_14, m->_21, m->_22, m->_23, m->_24, m->_31, m->_32, m->_33,
                        m->_34, m->_41, m->_42, m->_43, m->_44})
        s += rt::String::ofFloat(v).toStdString() + " ";
    return s;
}

std::string list(g2d::Drawable* d) {
    std::string s;
    for (gsl::ShaderList* l = d->shaders; l; l = l->next)
        s += (s.empty() ? "" : " ") + std::to_string(l->s->priority) + l->s->toString().toStdString().substr(11);
    return s;
}

}  // namespace

TEST(g2d_Drawable, ShadersKeepAscendingPriorityLaterFirstAmongEquals) {
    auto* d = g2d::Drawable::create();
    EXPECT_EQ(d->color->x + d->color->y + d->color->z + d->color->w, 4);
    auto* a = new g3d::shader::ColorAdd();
    auto* b = new g3d::shader::ColorMatrix();
    auto* c = new g3d::shader::ColorAdd();
    a->priority = 5;
    b->priority = 1;
    c->priority = 5;
    EXPECT_EQ(d->addShader(a), a);
    d->addShader(b);
    d->addShader(c);
    EXPECT_EQ(d->shaders->next->s, c);
    EXPECT_EQ(list(d), "1ColorMatrix 5ColorAdd 5ColorAdd");
    try {
        d->addShader(nullptr);
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), rt::String(u"Can't add null shader"));
    }
    // Found by class, subclasses included, in list order.
    EXPECT_EQ(d->getShader<g3d::shader::ColorAdd>(), c);
    EXPECT_EQ(d->getShader<Tinted>(), nullptr);
    auto* t = new Tinted();
    t->priority = 0;
    d->addShader(t);
    EXPECT_EQ(d->getShader<g3d::shader::ColorAdd>(), t);
    // Removal takes exactly the shader given.
    EXPECT_TRUE(d->removeShader(c));
    EXPECT_FALSE(d->removeShader(c));
    EXPECT_TRUE(d->removeShader(t));
    EXPECT_EQ(d->shaders->s, b);
    EXPECT_EQ(d->shaders->next->s, a);
    EXPECT_EQ(d->shaders->next->next, nullptr);
}

TEST(g2d_Drawable, ColourAddAndMatrixComeAndGoWithTheirShader) {
    auto* d = g2d::Drawable::create();
    auto* own = new g3d::shader::ColorMatrix();
    own->priority = 3;
    d->addShader(own);
    gsl::ShaderList* before = d->shaders;
    auto* v = new g3d::Vector(0.5, 0, 0);
    d->set_colorAdd(v);
    EXPECT_EQ(d->get_colorAdd(), v);
    auto* add = d->getShader<g3d::shader::ColorAdd>();
    ASSERT_NE(add, nullptr);
    d->set_colorAdd(new g3d::Vector(0, 1, 0));  // the same shader takes the new colour
    EXPECT_EQ(d->getShader<g3d::shader::ColorAdd>(), add);
    EXPECT_EQ(add->color__->y, 1);
    d->set_colorAdd(nullptr);
    EXPECT_EQ(d->shaders, before);
    EXPECT_EQ(d->shaders->next, nullptr);
    EXPECT_EQ(d->get_colorAdd(), nullptr);

    // The colour matrix is the first matrix shader, the drawable's own one here.
    auto* m = g3d::Matrix::I();
    d->set_colorMatrix(m);
    EXPECT_EQ(own->matrix__, m);
    d->set_colorMatrix(nullptr);
    EXPECT_EQ(d->shaders, nullptr);
    EXPECT_EQ(d->get_colorMatrix(), nullptr);

    // An adjustment makes a matrix when there is none and starts it from the identity.
    g3d::ColorAdjust lighter;
    lighter.lightness = 0.25;
    d->adjustColor(lighter);
    g3d::Matrix* made = d->get_colorMatrix();
    ASSERT_NE(made, nullptr);
    auto* expected = g3d::Matrix::I();
    expected->adjustColor(lighter);
    EXPECT_EQ(entries(made), entries(expected));
    d->adjustColor(lighter);  // again: from the identity, not on top of the first
    EXPECT_EQ(d->get_colorMatrix(), made);
    EXPECT_EQ(entries(made), entries(expected));
    d->adjustColor(std::nullopt);
    EXPECT_EQ(d->shaders, nullptr);
}

TEST(g2d_Bitmap, BoundsAddTheTileRectangle) {
    auto* root = g2d::Object::create();
    root->setPosition(10, 20);
    auto* b = g2d::Bitmap::create(new g2d::Tile(nullptr, 0, 0, 8, 6, -4, -3), root);
    auto* r = b->getBounds();
    EXPECT_EQ(r->xMin, 6);
    EXPECT_EQ(r->yMin, 17);
    EXPECT_EQ(r->xMax, 14);
    EXPECT_EQ(r->yMax, 23);
    g2d::Bitmap::create(new g2d::Tile(nullptr, 0, 0, 2, 2, 10, 10), b);
    r = b->getBounds(b);
    EXPECT_EQ(r->xMin, -4);
    EXPECT_EQ(r->xMax, 12);
    EXPECT_EQ(r->yMax, 12);
    // No tile: no bounds of its own.
    auto* empty = g2d::Bitmap::create(nullptr, root);
    r = empty->getBounds();
    EXPECT_EQ(r->xMin, 10);
    EXPECT_EQ(r->xMax, 10);
    EXPECT_EQ(r->yMin, 20);
    EXPECT_EQ(r->yMax, 20);
}
