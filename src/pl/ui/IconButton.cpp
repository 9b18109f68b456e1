#include "pl/ui/IconButton.h"

#include "Cdb.h"
#include "g2d/Interactive.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "pl/TouchController.h"
#include "ui/ControlIcon.h"

namespace pl::ui {

namespace {

bool padConnected() { return pl::TouchController::lastKnownControllerCount > 0; }

}  // namespace

// -- life cycle --

IconButton* IconButton::construct(g2d::Tile* tile, g2d::Object* parent) {
    colorIn = Cdb::getGUIColor(u"tc_ce");
    Bitmap::construct(parent);
    this->tile = tile;
    color->set(1, 1, 1, 1);
    return this;
}

void IconButton::initVisuals(rt::Int colour, std::optional<rt::Int> width, std::optional<rt::Int> height,
                             rt::Float scale, rt::Float x, rt::Float y) {
    rt::Int w = width.value_or(-1);
    rt::Int h = height.value_or(-1);
    setColor(colour);
    set_scaleX(scale);
    set_scaleY(scale);
    if (w > 1 && h > 1) tile->scaleToSize(w, h);
    setCenteredPosition(x - tile->width * scale, y);
    tile->dx = -static_cast<rt::Int>(tile->width * 0.5);
    tile->dy = -static_cast<rt::Int>(tile->height * 0.5);
    set_rotation(0);
}

void IconButton::setCenteredPosition(rt::Float x, rt::Float y) {
    set_x(tile->width * 0.5 + x);
    set_y(tile->height * 0.5 + y);
}

void IconButton::setColor(rt::Int rgb) {
    color = new g3d::Vector(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
}

void IconButton::initButton(std::optional<rt::Int> action, rt::Fn<void(gcore::Event*)> onRelease,
                            rt::Fn<bool()> checkConnected) {
    this->onRelease = onRelease ? onRelease : rt::Fn<void(gcore::Event*)>([](gcore::Event*) {});
    rt::Float w = tile->width * 1.2;
    rt::Float h = tile->height * 1.2;
    inter = g2d::Interactive::create(w, h, this);
    inter->setPosition(-w / 2, -h / 2);
    inter->onRelease = [this](gcore::Event* e) { this->onRelease(e); };
    if (action) {
        if (ctrlIcon) {
            ctrlIcon->setAction(*action);
        } else {
            ctrlIcon = ::ui::ControlIcon::action(*action, 0.5, 0.5, parent);
            ctrlIcon->set_scaleX(0.75);
            ctrlIcon->set_scaleY(0.75);
            ctrlIcon->set_x(get_x() + get_scaleX() * (tile->width * -0.65));
            ctrlIcon->set_y(get_y());
            ctrlIcon->alpha = alpha * 0.75;
        }
        ctrlIcon->set_visible(padConnected());
    }
    this->checkConnected = checkConnected ? checkConnected : rt::Fn<bool()>([] { return true; });
    isConnected = this->checkConnected();
}

// -- per frame --

void IconButton::update() {
    bool c = checkConnected();
    if (c != isConnected) {
        isConnected = c;
        onStatusChanged();
    }
    syncIconVisibility();
}

void IconButton::setVisible(bool v) {
    set_visible(v);
    syncIconVisibility();
}

// -- overridden --

void IconButton::onRemove() {
    Bitmap::onRemove();
    if (ctrlIcon) {
        ctrlIcon->remove();
        ctrlIcon = nullptr;
    }
}

void IconButton::onStatusChanged() { setColor(isConnected ? colorIn : colorOut); }

void IconButton::syncIconVisibility() {
    if (ctrlIcon) ctrlIcon->set_visible(visible && padConnected());
}

}  // namespace pl::ui
