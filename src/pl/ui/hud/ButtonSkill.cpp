#include "pl/ui/hud/ButtonSkill.h"

#include <cmath>

#include "g2d/ScaleGrid.h"
#include "g2d/col/Point.h"
#include "pl/ui/hud/SkillWidget.h"

namespace pl::ui::hud {

// -- the widget --

void ButtonSkill::setSkill(SkillWidget* widget) {
    skill = widget;
    icon = widget ? widget->skillDisplay() : nullptr;
    if (icon) icon->set_visible(visible);
    updateVisuals();
}

void ButtonSkill::setIcon(g2d::Tile*, g2d::Tile*) {}

bool ButtonSkill::allowVisualFeedbacks() {
    return skill && (skill->skillHasItem() || skill->skillIsFlaskOrHomunculus());
}

// -- overridden --

rt::Int ButtonSkill::get_iconWidth() {
    if (!skill) return 0;
    return static_cast<rt::Int>(skill->skillPixelScale() *
                                (SkillWidget::ICONBG_SIZE + (skill->skillHasMainBg() ? 2 : 0)));
}

rt::Int ButtonSkill::get_iconHeight() {
    if (!skill) return 0;
    return static_cast<rt::Int>(skill->skillPixelScale() *
                                (SkillWidget::ICONBG_SIZE + (skill->skillHasMainBg() ? 12 : 0)));
}

void ButtonSkill::centerIcon() { centerSkill(); }

void ButtonSkill::centerSkill() {
    if (!icon) return;
    auto* p = localToGlobal(new g2d::col::Point(0, 0));
    if (icon->parent) icon->parent->globalToLocal(p);
    icon->setPosition(p->x - get_iconWidth() / 2.0, p->y - get_iconHeight() / 2.0);
}

void ButtonSkill::updateBackgroundVisuals() {
    if (allowVisualFeedbacks()) Button::updateBackgroundVisuals();
    if (!background) return;
    background->set_width(static_cast<rt::Int>(std::ceil(get_iconWidth() / background->get_scaleX())) +
                          2 * BG_BORDER_MATCH_WIDTH);
    background->set_height(static_cast<rt::Int>(std::ceil(get_iconHeight() / background->get_scaleY())) +
                           2 * BG_BORDER_MATCH_HEIGHT);
}

void ButtonSkill::updateIconVisuals() {
    if (!skill || !icon) return;
    icon->alpha = pressed && allowVisualFeedbacks() ? pressedState->iconAlpha : normalState->iconAlpha;
    skill->skillResize();
}

}  // namespace pl::ui::hud
