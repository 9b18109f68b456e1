#include "g3d/scene/DefaultRenderer.h"

#include "g3d/pass/Default.h"
#include "g3d/pass/DefaultShadowMap.h"
#include "g3d/scene/DepthPass.h"
#include "g3d/scene/NormalPass.h"

namespace g3d::scene {

DefaultRenderer::DefaultRenderer() {
    shadow = new pass::DefaultShadowMap(1024);
    normal = new NormalPass();
    depth = new DepthPass();
    defaultPass = new pass::Default(u"default");
    allPasses->push(defaultPass);
    allPasses->push(depth);
    allPasses->push(normal);
    allPasses->push(shadow);
}

void DefaultRenderer::render() {
    if (has(u"shadow")) renderPass(shadow, get(u"shadow"));
    if (has(u"depth")) renderPass(depth, get(u"depth"));
    if (has(u"normal")) renderPass(normal, get(u"normal"));
    renderPass(defaultPass, getSort(u"default", true));
    renderPass(defaultPass, getSort(u"alpha", false));
    renderPass(defaultPass, get(u"additive"));
}

void DefaultRenderer::renderPass(pass::Base* p, pass::Object* list) { p->draw(list); }

}  // namespace g3d::scene
