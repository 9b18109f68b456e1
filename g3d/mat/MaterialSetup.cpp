#include "g3d/mat/MaterialSetup.h"

#include "g3d/mat/Material.h"
#include "g3d/mat/MaterialDatabase.h"
#include "g3d/scene/DefaultRenderer.h"
#include "g3d/scene/LightSystem.h"

namespace g3d::mat {

MaterialSetup* MaterialSetup::current = nullptr;

MaterialSetup::MaterialSetup(rt::String name, MaterialDatabase* database) : name(name), database(database) {
    if (!this->database) this->database = new MaterialDatabase();
}

MaterialSetup* MaterialSetup::get_current() {
    if (!current) current = new MaterialSetup(u"Default");
    return current;
}

scene::Renderer* MaterialSetup::createRenderer() { return new scene::DefaultRenderer(); }

scene::LightSystem* MaterialSetup::createLightSystem() { return new scene::LightSystem(); }

Material* MaterialSetup::createMaterial() { return new Material(nullptr); }

}  // namespace g3d::mat
