#include "g3d/pass/Shadows.h"

#include "g3d/Camera.h"
#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/mat/Pass.h"
#include "g3d/mat/Texture.h"
#include "g3d/pass/Blur.h"
#include "g3d/pass/Object.h"
#include "g3d/pass/ShaderManager.h"
#include "g3d/scene/RenderContext.h"

namespace g3d::pass {

namespace {

gcore::PixelFormat chooseFormat(std::optional<gcore::PixelFormat> given) {
    if (given) return *given;
    Engine* e = Engine::CURRENT;
    if (e && !e->driver->isSupportedFormat(gcore::PixelFormat::R16F)) return mat::Texture::nativeFormat;
    return gcore::PixelFormat::R16F;
}

}  // namespace

Shadows::Shadows(scene::Light* light, std::optional<gcore::PixelFormat> format)
    : Default(u"shadows"), format(chooseFormat(format)), light(light) {
    manager->setOutput(getOutputs());
    blur = new Blur(5, 1, 0, 0.5);
    blur->get_shader()->isDepth__ = this->format == mat::Texture::nativeFormat;
}

void Shadows::set_size(rt::Int s) {
    if (s != size && staticTexture) {
        staticTexture->dispose();
        staticTexture = nullptr;
    }
    size = s;
}

Matrix* Shadows::getShadowProj() { return lightCamera->m; }

rt::Array<gsl::Output*>* Shadows::getOutputs() {
    auto* list = new rt::Array<gsl::Output*>();
    if (format == mat::Texture::nativeFormat) {
        auto* packed = new gsl::Output(gsl::Output::Kind::PackFloat);
        packed->inner = (*valueOutput(u"output.depth"))[0];
        list->push(packed);
    } else {
        auto* swiz = new gsl::Output(gsl::Output::Kind::Swiz);
        auto* value = (*valueOutput(u"output.depth"))[0];
        value->hasSize = true;
        value->size = 1;
        swiz->inner = value;
        swiz->comps = new rt::Array<gsl::Component>({gsl::Component::X, gsl::Component::X, gsl::Component::X, gsl::Component::X});
        list->push(swiz);
    }
    return list;
}

pass::Object* Shadows::filterPasses(pass::Object* passes) {
    bool computing = ctx && ctx->computingStatic;
    pass::Object* head = nullptr;
    pass::Object** tail = &head;
    for (pass::Object* p = passes; p; p = p->next) {
        bool keep = false;
        switch (mode) {
        case RenderMode::None: keep = false; break;
        case RenderMode::Static: keep = computing && p->pass->isStatic; break;
        case RenderMode::Dynamic: keep = !computing; break;
        case RenderMode::Mixed: keep = p->pass->isStatic == computing; break;
        }
        if (!keep) continue;
        *tail = p;
        tail = &p->next;
    }
    *tail = nullptr;
    return head;
}

}  // namespace g3d::pass
