#include "g2d/filter/Shader.h"

#include "g2d/RenderContext.h"
#include "g2d/Tile.h"
#include "g3d/Engine.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/ScreenFx.h"
#include "g3d/shader/ScreenShader.h"
#include "gsl/Ast.h"
#include "gsl/SharedShader.h"
#include "rt/Error.h"

namespace g2d::filter {

namespace {

bool hasVariable(g3d::shader::ScreenShader* shader, const rt::String& name) {
    for (gsl::TVar* v : *shader->shader->data->vars)
        if (v->name == name) return true;
    return false;
}

}  // namespace

Shader::Shader(g3d::shader::ScreenShader* shader, rt::Fn<void(g3d::mat::Texture*)> bindTexture,
               const rt::String& textureParam)
    : textureParam(textureParam), bindTexture(bindTexture) {
    if (!hasVariable(shader, textureParam))
        throw rt::Error(u"Shader does not have '" + textureParam + u"' variable");
    pass = new g3d::pass::ScreenFx(shader);
}

g3d::shader::ScreenShader* Shader::get_shader() const { return pass->shader; }

Tile* Shader::draw(RenderContext* ctx, Tile* input) {
    g3d::mat::Texture* out = ctx->textures->allocTarget(u"shaderTmp", input->width, input->height, false);
    ctx->engine->pushTarget(out);
    bindTexture(input->innerTex);
    if (nearest) input->innerTex->set_filter(g3d::mat::Filter::Nearest);
    pass->render();
    ctx->engine->popTarget();
    return Tile::fromTexture(out);
}

}  // namespace g2d::filter

