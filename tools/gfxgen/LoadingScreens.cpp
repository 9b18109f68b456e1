#include "gfxgen/LoadingScreens.h"

#include "gfxgen/Canvas.h"

namespace gfxgen {

void LoadingScreens::make(rt::Map<rt::String, rt::Bytes*>* files) {
    Canvas* c = new Canvas(640, 180);
    c->fill(0, 0, 640, 180, static_cast<rt::Int>(0xFF0C2A40u));
    c->fill(0, 150, 640, 30, static_cast<rt::Int>(0xFF081C2Bu));
    c->ellipse(300, 40, 40, 60, static_cast<rt::Int>(0xFFE8B830u));
    c->frame(0, 0, 640, 180, static_cast<rt::Int>(0xFF303848u));
    files->set(u"textures/loadingScreens/Collector.png", c->toPNG());
}

}  // namespace gfxgen
