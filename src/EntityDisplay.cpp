// display work replaces this whole file: the least definitions of the presentation methods so
// that entities link before their sprites, colours, lights, icons and texts exist.
#include "Entity.h"

#include "rt/Num.h"

// display work replaces this
double Entity::set_sprAlpha(double v) {
    double n = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (onSprAlphaChanged) onSprAlphaChanged(sprAlpha, n);
    sprAlpha = n;
    return n;
}
// display work replaces this
void Entity::setSpriteParent(g2d::Object*) {}
// display work replaces this
void Entity::initGfx() {}
// display work replaces this
void Entity::minimapTracking() {}
// display work replaces this
void Entity::onCooldownEnd(rt::String k) {
    if (k == str_fatalFallDmg) onFatalFallDamage();
}
// display work replaces this
void Entity::colorize(rt::Int, double) {}
// display work replaces this
void Entity::uncolorize() {}
// display work replaces this
void Entity::setGlowColor(rt::Int, std::optional<rt::Int>, std::optional<double>, g2d::Drawable*) {}
// display work replaces this
void Entity::initSprite(libs::gfx::slib::SpriteLib*, rt::String, double, double, std::optional<rt::Int>, bool,
                        std::optional<double>) {}
// display work replaces this
void Entity::enableOutline() {}
// display work replaces this
void Entity::disableOutline() {}
// display work replaces this
void Entity::setOutlineColor(rt::Int col) { outlineColor = col; }
// display work replaces this
void Entity::onSprPageChange() {}
// display work replaces this
void Entity::setDepth(rt::Int layer) { curLayer = layer; }
// display work replaces this
void Entity::onApplyOptions() {}
// display work replaces this
void Entity::initSpeechDeck() {}
// display work replaces this
void Entity::say(rt::String, rt::Dyn, rt::Dyn, rt::Dyn) {}
// display work replaces this
rt::String Entity::toString() { return rt::String(u"Entity"); }
// display work replaces this
void Entity::setDebugLabel(rt::Dyn, std::optional<rt::Int>) {}
// display work replaces this
void Entity::disposeGfx() {}
// display work replaces this
void Entity::refreshIcons() {}
// display work replaces this
void Entity::colorBlink(rt::Int, double, double) {}
// display work replaces this
void Entity::globalShieldFx() {}
// display work replaces this
void Entity::postUpdate() {}
// display work replaces this
void Entity::spriteUpdate() {}
// display work replaces this
void Entity::beforeRender() {}
// display work replaces this
void Entity::preUpdate() {}
// display work replaces this
void Entity::onFocus() {}
// display work replaces this
void Entity::onBeginLongPress() {}
// display work replaces this
void Entity::onInterruptLongPress() {}
// display work replaces this
void Entity::onBlur() {}
// display work replaces this
void Entity::removeLargeTip(bool) {}
// display work replaces this
void Entity::initIceClones() {}
// display work replaces this
void Entity::initNecromancyClones() {}
// display work replaces this
void Entity::initRockClones() {}
