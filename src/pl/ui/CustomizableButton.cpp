#include "pl/ui/CustomizableButton.h"

#include <algorithm>

#include "g2d/Interactive.h"
#include "g2d/col/Point.h"

namespace pl::ui {

namespace {

bool circleMeetsBox(const g2d::col::Circle* c, const g2d::col::Bounds* b) {
    rt::Float nx = std::clamp(c->x, b->xMin, b->xMax);
    rt::Float ny = std::clamp(c->y, b->yMin, b->yMax);
    rt::Float dx = c->x - nx, dy = c->y - ny;
    return dx * dx + dy * dy < c->ray * c->ray;
}

}  // namespace

// -- life cycle --

CustomizableButton* CustomizableButton::construct(bool isEditable, std::optional<bool> isEllipse,
                                                  g2d::Object* parent) {
    Button::construct(isEllipse.value_or(true), parent);
    this->isEditable = isEditable;
    touchAreaColor = isEditable ? COLOR_EDITABLE : COLOR_LOCKED;
    drawTouchArea();
    setPosition(0, 0);
    centerVisuals();
    return this;
}

void CustomizableButton::reset() {
    remove();
    isEditable = false;
}

// -- look --

void CustomizableButton::updateColor(std::optional<bool> selected) {
    if (!isEditable)
        touchAreaColor = COLOR_LOCKED;
    else
        touchAreaColor = selected.value_or(false) ? COLOR_SELECTED : COLOR_EDITABLE;
    drawTouchArea();
}

// -- shape --

g2d::col::Bounds* CustomizableButton::get_rectBounds() {
    auto* b = new g2d::col::Bounds();
    b->empty();
    b->addPoint(input->localToGlobal(new g2d::col::Point(0, 0)));
    b->addPoint(input->localToGlobal(new g2d::col::Point(input->width, input->height)));
    return b;
}

// In scene coordinates, like the rectangle.
g2d::col::Circle* CustomizableButton::get_circBounds() {
    g2d::col::Point* c = localToGlobal();
    return new g2d::col::Circle(c->x, c->y, input->height * 0.5);
}

bool CustomizableButton::collides(CustomizableButton* other) {
    bool ca = input->isEllipse, cb = other->input->isEllipse;
    if (ca && cb) {
        g2d::col::Circle* a = get_circBounds();
        g2d::col::Circle* b = other->get_circBounds();
        rt::Float dx = a->x - b->x, dy = a->y - b->y, r = a->ray + b->ray;
        return dx * dx + dy * dy < r * r;
    }
    if (!ca && !cb) {
        g2d::col::Bounds* a = get_rectBounds();
        g2d::col::Bounds* b = other->get_rectBounds();
        return a->xMin <= b->xMax && b->xMin <= a->xMax && a->yMin <= b->yMax && b->yMin <= a->yMax;
    }
    return ca ? circleMeetsBox(get_circBounds(), other->get_rectBounds())
              : circleMeetsBox(other->get_circBounds(), get_rectBounds());
}

// -- overridden --

void CustomizableButton::setInputSize(rt::Float w, rt::Float h) {
    Button::setInputSize(w, h);
    drawTouchArea();
}

void CustomizableButton::setInputOffset(rt::Float x, rt::Float y) {
    input->setPosition(x - input->width / 2, y - input->height / 2);
    drawTouchArea();
}

}  // namespace pl::ui
