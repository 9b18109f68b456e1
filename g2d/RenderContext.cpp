#include "g2d/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "g2d/Drawable.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/Buffer.h"
#include "g3d/Engine.h"
#include "g3d/Vector.h"
#include "g3d/impl/Feature.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/impl/TextureCache.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/shader/Base2d.h"
#include "g3d/shader/Buffers.h"
#include "g3d/shader/ShaderBuffers.h"
#include "gsl/Globals.h"
#include "gsl/RuntimeShader.h"
#include "gsl/Shader.h"
#include "gsl/ShaderList.h"
#include "rt/Error.h"
#include "rt/Num.h"

namespace g2d {

RenderContext::RenderContext(Scene* scene) : scene(scene) {
    manager = new g3d::pass::ShaderManager();
    pass = new g3d::mat::Pass(u"");
    pass->depth(true, g3d::mat::Compare::Always);
    pass->set_culling(g3d::mat::Face::None);
    baseShader = new g3d::shader::Base2d();
    baseShader->priority = 100;
    baseShader->zValue__ = 0;
    baseShaderList = new gsl::ShaderList(baseShader);
    tmpBounds = new col::Bounds();
    curWidth = sceneWidth();
    curHeight = sceneHeight();
}

void RenderContext::dispose() {
    textures->dispose();
    if (fixedBuffer) fixedBuffer->dispose();
    fixedBuffer = nullptr;
}

void RenderContext::begin() {
    texture = nullptr;
    currentObj = nullptr;
    curX = curY = 0;
    targetFlipY = engine->driver->hasFeature(g3d::impl::Feature::BottomLeftCoords) ? -1 : 1;
    baseFlipY = engine->getCurrentTarget() ? targetFlipY : 1;
    inFilter = nullptr;
    curWidth = sceneWidth();
    curHeight = sceneHeight();
    manager->globals->set(u"time", rt::Dyn(time));
    baseShader->pixelAlign__ = false;
    baseShader->halfPixelInverse__->set(0.5 / engine->width, 0.5 / engine->height, 0);
    baseShader->viewport__->set(-curWidth * 0.5, -curHeight * 0.5, 2.0 / curWidth, -2 * baseFlipY / curHeight);
    baseShader->filterMatrixA__->set(1, 0, 0);
    baseShader->filterMatrixB__->set(0, 1, 0);
    baseShaderList->next = nullptr;
    initShaders(baseShaderList);
    engine->selectMaterial(pass);
    textures->begin();
}

void RenderContext::end() {
    texture = nullptr;
    currentObj = nullptr;
    baseShaderList->next = nullptr;
    if (targetsStackIndex != 0) throw rt::Error(u"Missing popTarget()");
}

void RenderContext::drawScene() { scene->drawRec(this); }

bool RenderContext::beginDrawObject(Drawable* obj, g3d::mat::Texture* texture) {
    if (!beginDraw(obj, texture, true)) return false;
    setColor(obj);
    baseShader->absoluteMatrixA__->set(obj->matA, obj->matC, obj->absX);
    baseShader->absoluteMatrixB__->set(obj->matB, obj->matD, obj->absY);
    beforeDraw();
    return true;
}

bool RenderContext::drawTile(Drawable* obj, Tile* tile) {
    rt::Float matA = obj->matA, matB = obj->matB, matC = obj->matC, matD = obj->matD, absX = obj->absX,
              absY = obj->absY;
    if (inFilter) {
        g3d::Vector* f1 = baseShader->filterMatrixA__;
        g3d::Vector* f2 = baseShader->filterMatrixB__;
        rt::Float tmpA = matA * f1->x + matB * f1->y;
        rt::Float tmpB = matA * f2->x + matB * f2->y;
        rt::Float tmpC = matC * f1->x + matD * f1->y;
        rt::Float tmpD = matC * f2->x + matD * f2->y;
        rt::Float tmpX = absX * f1->x + absY * f1->y + f1->z;
        rt::Float tmpY = absX * f2->x + absY * f2->y + f2->z;
        matA = tmpA;
        matB = tmpB;
        matC = tmpC;
        matD = tmpD;
        absX = tmpX;
        absY = tmpY;
    }
    // Cull before any GPU work: a circle for unrotated objects, the corners' box otherwise.
    if (matB == 0 && matC == 0) {
        rt::Float tw = tile->width * 0.5, th = tile->height * 0.5;
        rt::Float cx = absX + (tile->dx + tw) * matA - curX;
        rt::Float cy = absY + (tile->dy + th) * matD - curY;
        rt::Float r = std::max(std::fabs(obj->matA), std::fabs(obj->matD)) * std::max(tile->width, tile->height) * 1.5;
        if (cx < -r || cy < -r || cx - r > curWidth || cy - r > curHeight) return false;
    } else {
        rt::Float xMin = 1e20, yMin = 1e20, xMax = -1e20, yMax = -1e20;
        rt::Float px[4] = {static_cast<rt::Float>(tile->dx), static_cast<rt::Float>(tile->dx + tile->width),
                           static_cast<rt::Float>(tile->dx), static_cast<rt::Float>(tile->dx + tile->width)};
        rt::Float py[4] = {static_cast<rt::Float>(tile->dy), static_cast<rt::Float>(tile->dy),
                           static_cast<rt::Float>(tile->dy + tile->height), static_cast<rt::Float>(tile->dy + tile->height)};
        for (int i = 0; i < 4; i++) {
            rt::Float x = px[i] * matA + py[i] * matC, y = px[i] * matB + py[i] * matD;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
        if (absX + xMax - curX < 0 || absY + yMax - curY < 0 || absX + xMin - curX > curWidth ||
            absY + yMin - curY > curHeight)
            return false;
    }
    if (!beginDraw(obj, tile->innerTex, true, true)) return false;
    setColor(obj);
    rt::Float w = tile->width, h = tile->height, dx = tile->dx, dy = tile->dy;
    baseShader->absoluteMatrixA__->set(obj->matA * w, obj->matC * h, obj->absX + obj->matA * dx + obj->matC * dy);
    baseShader->absoluteMatrixB__->set(obj->matB * w, obj->matD * h, obj->absY + obj->matB * dx + obj->matD * dy);
    baseShader->uvPos__->set(tile->u, tile->v, tile->u2 - tile->u, tile->v2 - tile->v);
    beforeDraw();
    if (!fixedBuffer || fixedBuffer->isDisposed()) {
        auto* quad = new rt::Array<float>({0, 0, 0, 0, 1, 1, 1, 1,  //
                                           0, 1, 0, 1, 1, 1, 1, 1,  //
                                           1, 0, 1, 0, 1, 1, 1, 1,  //
                                           1, 1, 1, 1, 1, 1, 1, 1});
        fixedBuffer = g3d::Buffer::ofFloats(quad, 8, {g3d::BufferFlag::Quads, g3d::BufferFlag::RawFormat});
    }
    engine->renderBuffer(fixedBuffer, engine->mem->quadIndexes, 2);
    return true;
}

void RenderContext::pushTarget(g3d::mat::Texture* t, rt::Int startX, rt::Int startY, rt::Int width, rt::Int height) {
    engine->pushTarget(t);
    initShaders(baseShaderList);
    if (width < 0) width = t ? t->width : sceneWidth();
    if (height < 0) height = t ? t->height : sceneHeight();
    baseShader->halfPixelInverse__->set(0.5 / (t ? t->width : engine->width), 0.5 / (t ? t->height : engine->height), 0);
    baseShader->viewport__->set(-width * 0.5 - startX, -height * 0.5 - startY, 2.0 / width, -2 * targetFlipY / height);
    Target* e = targetsStack->get(targetsStackIndex);
    if (!e) {
        e = new Target();
        targetsStack->push(e);
    }
    targetsStackIndex++;
    e->t = t;
    e->x = startX;
    e->y = startY;
    e->w = width;
    e->h = height;
    e->hasRZ = hasRenderZone;
    e->rzX = renderX;
    e->rzY = renderY;
    e->rzW = renderW;
    e->rzH = renderH;
    curX = startX;
    curY = startY;
    curWidth = width;
    curHeight = height;
    currentBlend.reset();
    // The zone belongs to the output below: suspended while the target is drawn.
    if (hasRenderZone) {
        hasRenderZone = false;
        engine->setRenderZone();
    }
}

void RenderContext::popTarget(bool restore) {
    if (targetsStackIndex <= 0) throw rt::Error(u"Too many popTarget()");
    Target* pop = (*targetsStack)[--targetsStackIndex];
    engine->popTarget();
    if (restore) {
        Target* below = targetsStackIndex > 0 ? (*targetsStack)[targetsStackIndex - 1] : nullptr;
        g3d::mat::Texture* t = below ? below->t : nullptr;
        rt::Int x = below ? below->x : 0, y = below ? below->y : 0;
        rt::Int w = below ? below->w : sceneWidth(), h = below ? below->h : sceneHeight();
        initShaders(baseShaderList);
        baseShader->halfPixelInverse__->set(0.5 / (t ? t->width : engine->width), 0.5 / (t ? t->height : engine->height), 0);
        baseShader->viewport__->set(-w * 0.5 - x, -h * 0.5 - y, 2.0 / w, -2 * (t ? targetFlipY : baseFlipY) / h);
        curX = x;
        curY = y;
        curWidth = w;
        curHeight = h;
    }
    if (pop->hasRZ) setRenderZone(pop->rzX, pop->rzY, pop->rzW, pop->rzH);
}

void RenderContext::setRenderZone(rt::Float x, rt::Float y, rt::Float w, rt::Float h) {
    hasRenderZone = true;
    renderX = x;
    renderY = y;
    renderW = w;
    renderH = h;
    if (inFilter) {
        g3d::Vector* f1 = baseShader->filterMatrixA__;
        g3d::Vector* f2 = baseShader->filterMatrixB__;
        rt::Float x2 = x + w, y2 = y + h;
        rt::Float nx = x * f1->x + y * f1->y + f1->z, ny = x * f2->x + y * f2->y + f2->z;
        rt::Float nx2 = x2 * f1->x + y2 * f1->y + f1->z, ny2 = x2 * f2->x + y2 * f2->y + f2->z;
        x = nx;
        y = ny;
        w = nx2 - nx;
        h = ny2 - ny;
    }
    rt::Float sx = static_cast<rt::Float>(engine->width) / sceneWidth();
    rt::Float sy = static_cast<rt::Float>(engine->height) / sceneHeight();
    engine->setRenderZone(rt::toInt((x - curX) * sx + 1e-10), rt::toInt((y - curY) * sy + 1e-10),
                          rt::toInt(w * sx + 1e-10), rt::toInt(h * sy + 1e-10));
}

bool RenderContext::pushFilter(g2d::Object* o) {
    if (filterStack->isEmpty() && onEnterFilter && !onEnterFilter(o)) return false;
    filterStack->push(o);
    inFilter = o;
    return true;
}

void RenderContext::popFilter() {
    g2d::Object* o = filterStack->pop();
    if (!filterStack->isEmpty()) {
        inFilter = filterStack->last();
        return;
    }
    inFilter = nullptr;
    if (onLeaveFilter) onLeaveFilter(o);
}

void RenderContext::initShaders(gsl::ShaderList* shaders) {
    currentShaders = shaders;
    compiledShader = manager->compileShaders(shaders);
    if (!buffers) {
        buffers = new g3d::shader::Buffers(compiledShader);
    } else {
        buffers->vertex->grow(compiledShader->vertex);
        buffers->fragment->grow(compiledShader->fragment);
    }
    manager->fillGlobals(buffers, compiledShader);
    engine->selectShader(compiledShader);
    engine->uploadShaderBuffers(buffers, 0);
}

bool RenderContext::beginDraw(Drawable* obj, g3d::mat::Texture* texture, bool isRelative, bool hasUVPos) {
    if (onBeginDraw && !onBeginDraw(obj)) return false;
    bool shaderChanged = false, paramsChanged = false;
    gsl::ShaderList* objShaders = obj->shaders;
    gsl::ShaderList* curShaders = currentShaders->next;
    while (objShaders && curShaders) {
        gsl::Shader* s = objShaders->s;
        gsl::Shader* t = curShaders->s;
        objShaders = objShaders->next;
        curShaders = curShaders->next;
        auto* prevInst = t->instance;
        if (s != t) paramsChanged = true;
        s->updateConstants(manager->globals);
        if (s->instance != prevInst) shaderChanged = true;
    }
    if (objShaders || curShaders || baseShader->isRelative__ != isRelative || baseShader->hasUVPos__ != hasUVPos ||
        baseShader->killAlpha__ != killAlpha)
        shaderChanged = true;
    if (shaderChanged) {
        baseShader->isRelative__ = isRelative;
        baseShader->hasUVPos__ = hasUVPos;
        baseShader->killAlpha__ = killAlpha;
        baseShader->constModified = true;
        baseShader->updateConstants(manager->globals);
        baseShaderList->next = obj->shaders;
        initShaders(baseShaderList);
    } else if (paramsChanged) {
        // The linked program reads the parameters of whatever list follows the base shader.
        if (currentShaders != baseShaderList) throw rt::Error(u"!");
        baseShaderList->next = obj->shaders;
    }
    this->texture = texture;
    currentObj = obj;
    return true;
}

void RenderContext::beforeDraw() {
    if (!texture) texture = g3d::mat::Texture::fromColor(0xFF00FF);
    baseShader->texture__ = texture;
    bool smooth = currentObj->smooth ? *currentObj->smooth : defaultSmooth;
    texture->set_filter(smooth ? g3d::mat::Filter::Linear : g3d::mat::Filter::Nearest);
    // A filtered drawable repeats its texture only inside its filter pass: its filter's result
    // is drawn back clamped.
    bool wrap = currentObj->tileWrap && (!currentObj->filter || inFilter);
    texture->set_wrap(wrap ? g3d::mat::Wrap::Repeat : g3d::mat::Wrap::Clamp);
    BlendMode blend = inFilterBlend                                                           ? *inFilterBlend
                      : currentObj->blendMode == BlendMode::Erase && inFilter == currentObj ? BlendMode::Add
                                                                                            : currentObj->blendMode;
    if (!currentBlend || *currentBlend != blend) {
        currentBlend = blend;
        pass->setBlendMode(blend);
        if (blend == BlendMode::Alpha || blend == BlendMode::Add) {
            pass->set_blendAlphaSrc(g3d::mat::Blend::One);
            // Filter results are premultiplied.
            if (inFilterBlend) pass->set_blendSrc(g3d::mat::Blend::One);
        }
    }
    manager->fillParams(buffers, compiledShader, currentShaders);
    engine->selectMaterial(pass);
    engine->uploadShaderBuffers(buffers, 1);
    engine->uploadShaderBuffers(buffers, 2);
    engine->uploadShaderBuffers(buffers, 3);
}

void RenderContext::setColor(Drawable* obj) {
    if (obj == inFilter) {
        baseShader->color__->set(1, 1, 1, 1);
    } else {
        g3d::Vector* c = obj->color;
        rt::Float a = c->w * globalAlpha;
        // A filter result has its alpha in its colour already (the source factor is One for
        // these modes), so fading it scales the colour as well.
        bool premultiplied = inFilterBlend && (*inFilterBlend == BlendMode::Alpha || *inFilterBlend == BlendMode::Add ||
                                               *inFilterBlend == BlendMode::AlphaAdd);
        rt::Float k = premultiplied ? a : 1;
        baseShader->color__->set(c->x * k, c->y * k, c->z * k, a);
    }
}

rt::Int RenderContext::sceneWidth() const { return scene ? scene->width : 0; }

rt::Int RenderContext::sceneHeight() const { return scene ? scene->height : 0; }

}  // namespace g2d
