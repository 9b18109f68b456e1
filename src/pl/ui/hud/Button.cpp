#include "pl/ui/hud/Button.h"

#include <algorithm>
#include <cmath>

#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/Graphics.h"
#include "g2d/Interactive.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Tile.h"
#include "gcore/Timer.h"
#include "gcore/res/Image.h"
#include "libs/misc/TType.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/MobileRes.h"
#include "ui/UIBox.h"

namespace pl::ui::hud {

namespace {

rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

}  // namespace

g2d::Tile* Button::DEFAULT_BG_TILE() { return pl::MobileRes::Button()->background->toTile(); }

// -- life cycle --

Button* Button::construct(std::optional<bool> ellipse, g2d::Object* parent) {
    Layers::construct(parent);
    input = g2d::Interactive::create(0, 0);
    input->isEllipse = ellipse.value_or(true);
    input->propagateEvents = true;
    addChildAt(input, DP_INPUT);
    touchArea = g2d::Graphics::create();
    touchArea->blendMode = g2d::BlendMode::Alpha;
    addChildAt(touchArea, DP_INPUT);
    return this;
}

// -- looks --

void Button::setBackground(g2d::Tile* normalTile, g2d::Tile* pressedTile) {
    if (!normalTile) normalTile = DEFAULT_BG_TILE();
    normalState->bgTile = normalTile;
    pressedState->bgTile = pressedTile;
    if (!background && normalTile) {
        background = g2d::ScaleGrid::create(normalTile, BG_BORDER_WIDTH, BG_BORDER_HEIGHT);
        background->set_width(BG_DEFAULT_WIDTH);
        background->set_height(BG_DEFAULT_HEIGHT);
        background->set_scaleX(pixelScale());
        background->set_scaleY(pixelScale());
        addChildAt(background, DP_BACKGROUND);
    }
    updateVisuals();
}

void Button::setIcon(g2d::Tile* normalTile, g2d::Tile* pressedTile) {
    normalState->iconTile = normalTile;
    pressedState->iconTile = pressedTile;
    if (!icon && normalTile) {
        icon = g2d::Bitmap::create(normalTile);
        icon->set_scaleX(pixelScale());
        icon->set_scaleY(pixelScale());
        addChildAt(icon, DP_ICON);
    }
    updateVisuals();
}

void Button::setBackgroundAlpha(rt::Float normal, rt::Float pressed) {
    normalState->bgAlpha = normal;
    pressedState->bgAlpha = pressed;
    updateVisuals();
}

void Button::setIconAlpha(rt::Float normal, rt::Float pressed) {
    normalState->iconAlpha = normal;
    pressedState->iconAlpha = pressed;
    updateVisuals();
}

void Button::resetIconAndBGallStates() {
    normalState->bgTile = normalState->iconTile = nullptr;
    pressedState->bgTile = pressedState->iconTile = nullptr;
    if (icon) icon->remove();
    if (background) background->remove();
    icon = nullptr;
    background = nullptr;
    updateVisuals();
}

void Button::updateVisuals() {
    updateBackgroundVisuals();
    updateIconVisuals();
    centerVisuals();
}

void Button::updateBackgroundVisuals() {
    if (!background) return;
    ButtonState* look = pressed ? pressedState : normalState;
    if (look->bgTile) background->tile = look->bgTile;
    background->alpha = look->bgAlpha;
}

void Button::updateIconVisuals() {
    auto* b = dynamic_cast<g2d::Bitmap*>(icon);
    if (!b) return;
    ButtonState* look = pressed ? pressedState : normalState;
    if (look->iconTile) b->tile = look->iconTile;
    b->alpha = look->iconAlpha;
}

bool Button::set_pressed(bool value) {
    if (value == pressed) return value;
    pressed = value;
    updateVisuals();
    return value;
}

bool Button::set_active(bool value) {
    if (value == active) return value;
    if (!value && visible) set_visible(false);
    active = value;
    return value;
}

bool Button::set_visible(bool value) {
    bool effective = value && active;
    Layers::set_visible(effective);
    setVisualsVisibility(effective);
    if (input) input->set_visible(effective);  // the node's own construction shows it first
    return effective;
}

void Button::setVisualsVisibility(bool v) {
    if (icon) icon->set_visible(v);
    if (background) background->set_visible(v);
}

// -- placement --

void Button::centerVisuals() {
    if (background) centerScaleGrid(background);
    centerIcon();
}

void Button::centerIcon() {
    if (icon) centerBitmap(icon);
}

void Button::centerBitmap(g2d::Object* o) {
    auto* b = dynamic_cast<g2d::Bitmap*>(o);
    if (!b || !b->tile) return;
    b->setPosition(-b->tile->width * b->get_scaleX() / 2, -b->tile->height * b->get_scaleY() / 2);
}

void Button::centerScaleGrid(g2d::ScaleGrid* sg) {
    sg->setPosition(-sg->get_width() * sg->get_scaleX() / 2, -sg->get_height() * sg->get_scaleY() / 2);
}

void Button::setCenterPosition(rt::Float x, rt::Float y) {
    setPosition(x, y);
    centerVisuals();
}

void Button::setInputSize(rt::Float w, rt::Float h) {
    rt::Float cx = input->get_x() + input->width / 2;
    rt::Float cy = input->get_y() + input->height / 2;
    input->width = w;
    input->height = h;
    input->setPosition(cx - w / 2, cy - h / 2);
}

void Button::setInputOffset(rt::Float x, rt::Float y) {
    input->setPosition(x - input->width / 2, y - input->height / 2);
}

void Button::addInputOffset(rt::Float dx, rt::Float dy) {
    input->setPosition(input->get_x() + dx, input->get_y() + dy);
}

void Button::setVisualSize(rt::Float w, rt::Float h) {
    auto* b = dynamic_cast<g2d::Bitmap*>(icon);
    if (b && b->tile) {
        rt::Float pw = w, ph = h;
        if (background) {
            rt::Float fw = get_bgWidth(), fh = get_bgHeight();
            rt::Float sx = background->get_scaleX(), sy = background->get_scaleY();
            pw = fw > 0 ? get_iconWidth() / fw * sx * std::ceil(w / sx) : 0;
            ph = fh > 0 ? get_iconHeight() / fh * sy * std::ceil(h / sy) : 0;
        }
        b->set_scaleX(pw / b->tile->width);
        b->set_scaleY(ph / b->tile->height);
    }
    if (background) {
        background->set_width(ceilInt(w / background->get_scaleX()));
        background->set_height(ceilInt(h / background->get_scaleY()));
    }
    centerVisuals();
}

rt::Int Button::get_bgWidth() { return background ? ceilInt(background->get_width() * background->get_scaleX()) : 0; }

rt::Int Button::get_bgHeight() {
    return background ? ceilInt(background->get_height() * background->get_scaleY()) : 0;
}

rt::Int Button::get_iconWidth() {
    auto* b = dynamic_cast<g2d::Bitmap*>(icon);
    return b && b->tile ? ceilInt(b->tile->width * b->get_scaleX()) : 0;
}

rt::Int Button::get_iconHeight() {
    auto* b = dynamic_cast<g2d::Bitmap*>(icon);
    return b && b->tile ? ceilInt(b->tile->height * b->get_scaleY()) : 0;
}

// -- touch-area drawing --

void Button::drawTouchArea() {
    touchArea->clear();
    rt::Float w = input->width, h = input->height;
    if (w > 0 && h > 0) {
        touchArea->beginFill(touchAreaColor & 0xFFFFFF, 0.4);
        if (input->isEllipse)
            touchArea->drawCircle(h / 2, h / 2, h / 2);
        else
            touchArea->drawRect(0, 0, w, h);
        touchArea->endFill();
    }
    touchArea->setPosition(input->get_x(), input->get_y());
}

rt::Int Button::set_touchAreaColor(rt::Int c) {
    touchAreaColor = c;
    drawTouchArea();
    return c;
}

void Button::showTouchArea(bool show) { touchArea->set_visible(show); }

// -- highlight --

void Button::showHighlight() {
    if (!active || (!background && !icon) || boxHL) return;
    boxHL = ::ui::UIBox::drawBoxOutline(1, 1, 2, 6, 0xFFFFFF);
    addChildAt(boxHL, DP_HIGHLIGHT);
    startHLBounce();
}

void Button::startHLBounce() {
    if (!active || !boxHL) return;
    hlScale = 1.05;
    sizeHighlight();
    libs::misc::Tweenie* t = tw ? tw : (Main::ME ? Main::ME->tw : nullptr);
    if (!t) return;
    hlTween = t->create_([this] { return hlScale; }, [this](rt::Float v) { hlScale = v; }, std::nullopt, 1.3,
                         libs::misc::TType::TEaseOut, 500);
    hlTween->update([this] { sizeHighlight(); });
    hlTween->end([this] { startHLBounce(); });
}

void Button::sizeHighlight() {
    if (!boxHL) return;
    rt::Float w = std::max(get_bgWidth(), get_iconWidth());
    rt::Float h = std::max(get_bgHeight(), get_iconHeight());
    boxHL->onResize(w * hlScale, h * hlScale);
    boxHL->setPosition(-boxHL->wid / 2.0, -boxHL->hei / 2.0);
}

void Button::hideHighlight() {
    if (boxHL) boxHL->remove();
    boxHL = nullptr;
    if (hlTween) hlTween->endWithoutCallbacks();
    hlTween = nullptr;
}

// -- overridden --

void Button::onRemove() {
    Layers::onRemove();
    if (hlTween) hlTween->endWithoutCallbacks();
    hlTween = nullptr;
}

void Button::sync(g2d::RenderContext* ctx) {
    Layers::sync(ctx);
    if (active && boxHL) boxHL->alpha = 0.8 + 0.2 * std::cos(10 * gcore::Timer::lastTimeStamp);
}

rt::Float Button::pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

}  // namespace pl::ui::hud
