#include "g3d/pass/Copy.h"

#include "g3d/Engine.h"
#include "g3d/mat/Pass.h"
#include "gsl/ShaderList.h"
#include "rt/Map.h"

namespace g3d::pass {

Copy::Copy() { init(new _Copy::CopyShader(), nullptr); }

void Copy::apply(mat::Texture* from, mat::Texture* to, std::optional<g2d::BlendMode> blend, mat::Pass* customPass,
                 std::optional<rt::Int> layer) {
    Engine* engine = get_engine();
    if (to) engine->pushTarget(to, layer.value_or(0));
    get_shader()->texture__ = from;
    if (!customPass) {
        pass->setBlendMode(blend.value_or(g2d::BlendMode::None));
        render();
    } else {
        if (blend) customPass->setBlendMode(*blend);
        mat::Pass* own = pass;
        pass = customPass;
        shaders->next = customPass->shaders;
        render();
        pass = own;
        shaders->next = nullptr;
    }
    get_shader()->texture__ = nullptr;
    if (to) engine->popTarget();
}

void Copy::run(mat::Texture* from, mat::Texture* to, std::optional<g2d::BlendMode> blend, mat::Pass* customPass) {
    static const rt::String KEY = u"g3d.pass.Copy";
    Engine* engine = Engine::CURRENT;
    auto* copy = static_cast<Copy*>(engine->resCache->get(KEY));
    if (!copy) {
        copy = new Copy();
        engine->resCache->set(KEY, copy);
    }
    copy->apply(from, to, blend, customPass);
}

}  // namespace g3d::pass
