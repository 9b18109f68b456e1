#include "libs/gfx/slib/HSpriteBatch.h"

#include "libs/gfx/slib/HSpriteBE.h"

namespace libs::gfx::slib {

void HSpriteBatch::onAdd() {
    SpriteBatch::onAdd();
    for (g2d::BatchElement* e = first; e; e = e->next)
        if (auto* s = dynamic_cast<HSpriteBE*>(e)) s->onAdd();
}

void HSpriteBatch::onRemove() {
    SpriteBatch::onRemove();
    for (g2d::BatchElement* e = first; e; e = e->next)
        if (auto* s = dynamic_cast<HSpriteBE*>(e)) s->onRemove();
}

void HSpriteBatch::sync(g2d::RenderContext* ctx) {
    if (!syncOnlyIfVisible || visible) SpriteBatch::sync(ctx);
}

g2d::BatchElement* HSpriteBatch::add(g2d::BatchElement* e, bool before) {
    SpriteBatch::add(e, before);
    if (allocated)
        if (auto* s = dynamic_cast<HSpriteBE*>(e)) s->onAdd();
    return e;
}

void HSpriteBatch::delete_(g2d::BatchElement* e) {
    SpriteBatch::delete_(e);
    if (allocated)
        if (auto* s = dynamic_cast<HSpriteBE*>(e)) s->onRemove();
}

}  // namespace libs::gfx::slib
