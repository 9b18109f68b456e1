#include "ui/PopText.h"

#include "Const.h"
#include "Entity.h"
#include "g2d/Align.h"
#include "g2d/Layers.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pr/Level.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "ui/PopDamage.h"
#include "ui/Text.h"

namespace ui {

using libs::misc::TType;

PopText* PopText::create(Entity* target, const rt::String& text, rt::Int color, rt::Int side) {
    if (!PopDamage::canShowOn(target)) return nullptr;
    return (new PopText())->construct(target, text, color, side);
}

PopText* PopText::construct(Entity* target, const rt::String& text, rt::Int color, rt::Int side) {
    Process::construct(target->_level);
    level = target->_level;
    level->uiProcesses->push(this);
    tracked = target;
    createRootInLayers(level->root, Const::ROOT_DP_CTX_UI);
    startIGX = target->get_headX();
    startIGY = target->get_headY();
    this->text = Text::create(root, true);
    this->text->set_textAlign(g2d::Align::Center);
    this->text->set_text(text);
    this->text->set_textColor(color);

    rt::Float ps = get_pixelScale();
    Text* t = this->text;
    rt::Float d = side == 0 ? 0 : side == 1 ? -15 : 15;
    rt::Float toX = t->get_x() + rt::toInt(d * ps);
    rt::Float toY = t->get_y() - rt::toInt(ps * (rt::Random::intBelow(11) + 25));
    tw->create_([t] { return t->get_x(); }, [t](rt::Float v) { t->set_x(v); }, std::nullopt, toX, TType::TEase, 200);
    tw->create_([t] { return t->get_y(); }, [t](rt::Float v) { t->set_y(v); }, std::nullopt, toY, TType::TEase, 200);
    tw->create_([t] { return t->alpha; }, [t](rt::Float v) { t->alpha = v; }, 1, 0, TType::TEase, 500)
        ->delayMs(text.length() * 50 + 1200)
        ->end([this] { destroy(); });
    if (level->isBlur) blur();
    return this;
}

void PopText::postUpdate() {
    Process::postUpdate();
    PopDamage::placeOnLevel(root, level, startIGX, startIGY);
}

void PopText::onResize() {
    Process::onResize();
    if (text) text->onResize();
}

void PopText::onDispose() {
    Process::onDispose();
    if (level) level->uiProcesses->remove(this);
}

}  // namespace ui
