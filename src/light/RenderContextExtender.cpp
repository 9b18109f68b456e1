#include "light/RenderContextExtender.h"

#include "g2d/RenderContext.h"
#include "g2d/Scene.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/mat/Texture.h"
#include "g3d/shader/Base2d.h"

namespace light {

void RenderContextExtender::pushTargets(g2d::RenderContext* ctx, rt::Array<g3d::mat::Texture*>* textures,
                                        rt::Int startX, rt::Int startY, rt::Int width, rt::Int height) {
    ctx->engine->pushTargets(textures);
    ctx->initShaders(ctx->baseShaderList);
    g3d::mat::Texture* first = textures->isEmpty() ? nullptr : (*textures)[0];
    if (width < 0) width = first ? first->width : (ctx->scene ? ctx->scene->width : 0);
    if (height < 0) height = first ? first->height : (ctx->scene ? ctx->scene->height : 0);
    g3d::shader::Base2d* base = ctx->baseShader;
    base->halfPixelInverse__->set(0.5 / (first ? first->width : ctx->engine->width),
                                  0.5 / (first ? first->height : ctx->engine->height), 0);
    base->viewport__->set(-width * 0.5 - startX, -height * 0.5 - startY, 2.0 / width,
                          ctx->targetFlipY * -2.0 / height);
    g2d::RenderContext::Target* e = ctx->targetsStack->get(ctx->targetsStackIndex);
    if (!e) {
        e = new g2d::RenderContext::Target();
        ctx->targetsStack->push(e);
    }
    ctx->targetsStackIndex++;
    e->t = first;
    e->x = startX;
    e->y = startY;
    e->w = width;
    e->h = height;
    e->hasRZ = ctx->hasRenderZone;
    e->rzX = ctx->renderX;
    e->rzY = ctx->renderY;
    e->rzW = ctx->renderW;
    e->rzH = ctx->renderH;
    ctx->curX = startX;
    ctx->curY = startY;
    ctx->curWidth = width;
    ctx->curHeight = height;
    ctx->currentBlend.reset();
    if (ctx->hasRenderZone) {
        ctx->hasRenderZone = false;
        ctx->engine->setRenderZone();
    }
}

}  // namespace light
