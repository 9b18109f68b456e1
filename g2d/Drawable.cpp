#include "g2d/Drawable.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/ColorAdjust.h"
#include "g3d/Matrix.h"
#include "g3d/Vector.h"
#include "g3d/shader/ColorAdd.h"
#include "g3d/shader/ColorMatrix.h"
#include "gsl/Shader.h"
#include "rt/Error.h"

namespace g2d {

Drawable::Drawable() : color(new g3d::Vector(1, 1, 1, 1)) {}

void Drawable::emitTile(RenderContext* ctx, Tile* tile) {
    if (!tile) tile = new Tile(nullptr, 0, 0, 5, 5);
    ctx->drawTile(this, tile);
}

gsl::Shader* Drawable::addShader(gsl::Shader* s) {
    if (!s) throw rt::Error(u"Can't add null shader");
    shaders = gsl::ShaderList::addSort(s, shaders);
    return s;
}

bool Drawable::removeShader(gsl::Shader* s) {
    gsl::ShaderList* prev = nullptr;
    for (gsl::ShaderList* l = shaders; l; prev = l, l = l->next) {
        if (l->s != s) continue;
        if (prev)
            prev->next = l->next;
        else
            shaders = l->next;
        return true;
    }
    return false;
}

g3d::Vector* Drawable::set_colorAdd(g3d::Vector* v) {
    auto* s = getShader<g3d::shader::ColorAdd>();
    if (!v) {
        if (s) removeShader(s);
        return v;
    }
    if (!s) addShader(s = new g3d::shader::ColorAdd());
    s->color__ = v;
    return v;
}

g3d::Vector* Drawable::get_colorAdd() const {
    auto* s = getShader<g3d::shader::ColorAdd>();
    return s ? s->color__ : nullptr;
}

g3d::Matrix* Drawable::set_colorMatrix(g3d::Matrix* m) {
    auto* s = getShader<g3d::shader::ColorMatrix>();
    if (!m) {
        if (s) removeShader(s);
        return m;
    }
    if (!s) addShader(s = new g3d::shader::ColorMatrix());
    s->matrix__ = m;
    return m;
}

g3d::Matrix* Drawable::get_colorMatrix() const {
    auto* s = getShader<g3d::shader::ColorMatrix>();
    return s ? s->matrix__ : nullptr;
}

void Drawable::adjustColor(const std::optional<g3d::ColorAdjust>& adjust) {
    if (!adjust) {
        set_colorMatrix(nullptr);
        return;
    }
    g3d::Matrix* m = get_colorMatrix();
    if (!m) set_colorMatrix(m = new g3d::Matrix());
    m->identity();
    m->adjustColor(*adjust);
}

}  // namespace g2d
