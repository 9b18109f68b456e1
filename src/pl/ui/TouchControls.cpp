#include "pl/ui/TouchControls.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "gcore/Event.h"
#include "gcore/res/Any.h"
#include "gcore/res/Image.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "mobile/Utils.h"
#include "pl/MobileRes.h"
#include "pl/TouchController.h"
#include "pl/input/InputConfigHandler.h"
#include "pl/input/InputData.h"
#include "pl/input/LayoutData.h"
#include "pl/input/Vector2.h"
#include "pl/ui/CustomizableButton.h"
#include "rt/Error.h"
#include "tool/DeviceInfo.h"
#include "ui/Confirmation.h"
#include "ui/ControlLabel.h"

namespace pl::ui {

using pl::input::InputConfigHandler;
using pl::input::InputData;
using pl::input::InputLayout;

rt::Fn<bool(const rt::String&)> TouchControls::hasPermanentItem = [](const rt::String&) { return false; };

namespace {

constexpr char16_t MSG_BACK[] = u"2dacf65959849884a011f36f76a04eebea94c5ea";
constexpr char16_t MSG_RESET[] = u"402988a77201f6125772ad8790869dbf003f8e15";
constexpr char16_t MSG_ASK_SAVE[] = u"ed8d413c3d3360ebadaa0f6ac93381fb93c6f18b";
constexpr char16_t MSG_ASK_RESET[] = u"72ef963067b7e94dac55a02779d85bc083f65771";
constexpr char16_t MSG_YES[] = u"eaa02f3f3362312d6dbb10211af6bc4ead72b2e6";
constexpr char16_t MSG_NO[] = u"a7219939014149708b957f943d0493603bb64bad";

rt::String catalogue(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s)) : s;
}

rt::Float pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

Options* options() { return Main::ME ? Main::ME->options : nullptr; }

bool swipeDodge() { return options() && options()->swipeDodge; }

const char16_t* ratioSuffix(tool::AspectRatio r) {
    switch (r) {
        case tool::AspectRatio::ThreeByTwo: return u"_3_2_ratio";
        case tool::AspectRatio::FourByThree: return u"_4_3_ratio";
        case tool::AspectRatio::SixteenByNine: return u"_16_9_ratio";
        case tool::AspectRatio::SixteenByTen: return u"_16_10_ratio";
        case tool::AspectRatio::EighteenByNine: return u"_18_9_ratio";
        case tool::AspectRatio::TwentyOneByNine: return u"_21_9_ratio";
    }
    return u"_16_9_ratio";
}

// The picture each button shows in the editor: a mobile button image or an item icon.
g2d::Tile* iconOf(rt::Int i) {
    switch (i) {
        case 0: return pl::MobileRes::Button()->dodge->toTile();
        case 1: return pl::MobileRes::Button()->jump->toTile();
        case 2: return Assets::getItem(u"StandardTurret");
        case 3: return Assets::getItem(u"StartBow");
        case 4: return Assets::getItem(u"StartSword");
        case 5: return Assets::getItem(u"IceBomb");
        case 6: return pl::MobileRes::Button()->action->toTile();
        case 7: return Assets::getItem(u"Flask1");
        case 8: return Assets::getItem(u"HomKey");
        default: return nullptr;
    }
}

// The map zone, the menu button and the joystick are placed by the touch HUD itself.
bool isFixedInput(rt::Int i) { return i == 9 || i == 10 || i == 11; }

}  // namespace

// -- life cycle --

TouchControls* TouchControls::construct(rt::Fn<void()> onBack) {
    this->onBack = onBack;
    InputConfigHandler::load();
    currentLayout = getInGameInputLayout();
    Process::construct(nullptr);
    return this;
}

void TouchControls::init() {
    Process::init();
    insideInit();
}

void TouchControls::insideInit() {
    if (!Main::ME || !Main::ME->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(Main::ME->root, Const::ROOT_DP_MENU);
    rt::String suffix = rt::String::fromUnits(ratioSuffix(tool::DeviceInfo::getDeviceScreenRatio()));
    g2d::Tile* bg = pl::MobileRes::loadTexture(u"background" + suffix)->toTile();
    background = g2d::Bitmap::create(bg, root);
    rt::Float s = stageHeight() / static_cast<rt::Float>(bg->height);
    background->set_scaleX(s);
    background->set_scaleY(s);
    setupMovingZone();
    initButtons();
    initControlLabel();
    resizeButtons();
    if (fControlLabel) fControlLabel->reflow();
}

void TouchControls::setupMovingZone() {
    movingZone = g2d::Interactive::create(stageWidth(), stageHeight(), root);
    TouchControls* self = this;
    movingZone->onPush = [self](gcore::Event* e) { self->onPushInMovingZone(e); };
    movingZone->onMove = [self](gcore::Event* e) { self->onMoveInMovingZone(e); };
    movingZone->onRelease = [self](gcore::Event* e) { self->onReleaseInMovingZone(e); };
}

void TouchControls::initButtons() {
    auto* layout = InputConfigHandler::inputLayoutData->get(currentLayout);
    for (rt::Int i = 0; layout && i < layout->inputs->length(); i++) {
        InputData* d = (*layout->inputs)[i];
        bool editable = !(i == 0 && swipeDodge()) && !isFixedInput(i);
        auto* b = CustomizableButton::create(editable, d->shape == u"CIRCLE", root);
        b->showTouchArea(true);
        if (!isFixedInput(i)) b->setBackground();
        if (g2d::Tile* t = iconOf(i)) b->setIcon(t);
        if (i == 0 && swipeDodge()) b->set_visible(false);
        if (i == 8) b->set_visible(hasPermanentItem(u"HomKey"));
        displayedButtons->push(b);
    }
}

void TouchControls::initControlLabel() {
    TouchControls* self = this;
    auto* back = new ControlDef();
    back->acts = rt::Array<rt::Int>::of({ACTION_BACK, ACTION_BACK_ALT});
    back->label = catalogue(MSG_BACK);
    back->onAdd = [self](::ui::ControlLabel* c) {
        c->onPush = [self](gcore::Event*) {
            self->modal = !self->lockButtons;
            return true;
        };
        c->onRelease = [self](gcore::Event*) { self->confirmExit(); };
    };
    auto* resetDef = new ControlDef();
    resetDef->acts = rt::Array<rt::Int>::of({ACTION_RESET});
    resetDef->label = catalogue(MSG_RESET);
    resetDef->onAdd = [self](::ui::ControlLabel* c) {
        c->onPush = [self](gcore::Event*) {
            self->modal = !self->lockButtons;
            return true;
        };
        c->onRelease = [self](gcore::Event*) { self->resetToDefault(); };
    };
    createControlLabel(rt::Array<ControlDef*>::of({back, resetDef}));
    // The row of the base screen is placed at the bottom right; here it sits at the bottom left,
    // clear of the buttons being edited.
    fControlLabel->onAfterReflow = [self] { self->placeControlLabel(); };
    fControlLabel->reflow();
}

void TouchControls::placeControlLabel() {
    rt::Float ps = pixelScale();
    rt::Int m = mobile::Utils::hasNotch() ? 25 : 5;
    rt::Float h = std::ceil(fControlLabel->calculatedHeight);
    fControlLabel->set_x(static_cast<rt::Int>(stageWidth() * 0.05 + static_cast<rt::Int>(ps * 5)));
    fControlLabel->set_y(static_cast<rt::Int>(stageHeight() * 0.95 - h - static_cast<rt::Int>(ps * m)));
}

void TouchControls::resizeButtons() {
    for (rt::Int i = 0; i < displayedButtons->length(); i++)
        if (InputData* d = recordOf(i)) resizeSingleButton((*displayedButtons)[i], d);
}

void TouchControls::resizeSingleButton(CustomizableButton* button, InputData* record) {
    button->setPosition(toScreenSize(AxisDirection::HORIZONTAL, record->position->x),
                        toScreenSize(AxisDirection::VERTICAL, record->position->y));
    button->centerVisuals();
    rt::Float s = toScreenSize(AxisDirection::VERTICAL, record->visualSize);
    button->hud::Button::setInputSize(s * record->inputMargin->x, s * record->inputMargin->y);
    button->drawTouchArea();
    button->setInputOffset(s * record->inputOffset->x, s * record->inputOffset->y);
}

InputData* TouchControls::recordOf(rt::Int i) {
    auto* layout = InputConfigHandler::inputLayoutData ? InputConfigHandler::inputLayoutData->get(currentLayout) : nullptr;
    return layout && i < layout->inputs->length() ? (*layout->inputs)[i] : nullptr;
}

// -- leaving, saving, resetting --

void TouchControls::confirmExit() {
    if (lockButtons) return;
    if (!changed) {
        exitScreen();
        return;
    }
    TouchControls* self = this;
    ::ui::Confirmation::create(
        this, catalogue(MSG_ASK_SAVE),
        [self] {
            self->commit();
            self->exitScreen();
        },
        [self] { self->exitScreen(); }, catalogue(MSG_YES), catalogue(MSG_NO));
}

bool& TouchControls::customFlag() {
    static bool none = false;
    Options* o = options();
    if (!o) return none;
    return o->swipeDodge ? o->customControlsSwipe : o->customControls;
}

void TouchControls::resetToDefault() {
    if (lockButtons) return;
    if (!customFlag() && !changed) {
        modal = false;
        return;
    }
    TouchControls* self = this;
    ::ui::Confirmation::create(
        this, catalogue(MSG_ASK_RESET),
        [self] {
            self->customFlag() = false;
            if (Options* o = options()) o->save();
            InputConfigHandler::resetLayouts(self->currentLayout);
            self->resizeButtons();
            self->changed = false;
            self->modal = false;
        },
        [self] { self->modal = false; });
}

void TouchControls::commit() {
    customFlag() = true;
    if (Options* o = options()) o->save();
    prepareSave();
    InputConfigHandler::saveLayouts(currentLayout);
    changed = false;
}

void TouchControls::exitScreen() {
    reset();
    destroy();
    InputConfigHandler::load();
    if (onBack && Main::ME && Main::ME->delayer) Main::ME->delayer->addF(u"backTouchConfig", onBack, 1);
}

void TouchControls::prepareSave() {
    for (rt::Int i = 0; i < displayedButtons->length(); i++) {
        CustomizableButton* b = (*displayedButtons)[i];
        InputData* d = recordOf(i);
        if (!b->isEditable || !d) continue;
        d->visualSize = toPercentScreen(AxisDirection::VERTICAL, b->input->height / d->inputMargin->y);
        d->position->x = toPercentScreen(AxisDirection::HORIZONTAL, b->get_x());
        d->position->y = toPercentScreen(AxisDirection::VERTICAL, b->get_y());
    }
}

void TouchControls::reset() {
    firstFingerId = secondFingerId = -1;
    startDistTwoFingers = startSize = -1;
    inputPosStart = {0, 0};
    selectedIndex = -1;
    changed = false;
    selectedButton = nullptr;
    justSelected = justMoved = justScaled = false;
    for (CustomizableButton* b : *displayedButtons) b->reset();
    displayedButtons = new rt::Array<CustomizableButton*>();
    if (background) background->remove();
    if (movingZone) movingZone->remove();
    if (root) root->remove();
    background = nullptr;
    movingZone = nullptr;
    root = nullptr;
}

// -- gestures on the moving zone --

void TouchControls::onPushInMovingZone(gcore::Event* e) {
    if (modal) return;
    lockButtons = true;
    if (firstFingerId != -1) {
        if (secondFingerId != -1 || !selectedButton) return;
        secondFingerId = e->fingerId;
        rt::Float dx = e->relX - (selectedButton->get_x() + inputPosStart.x);
        rt::Float dy = e->relY - (selectedButton->get_y() + inputPosStart.y);
        startDistTwoFingers = std::sqrt(dx * dx + dy * dy);
        startSize = selectedButton->input->height / recordOf(selectedIndex)->inputMargin->y;
        return;
    }
    firstFingerId = e->fingerId;
    for (rt::Int i = 0; i < displayedButtons->length(); i++) {
        CustomizableButton* b = (*displayedButtons)[i];
        if (!b->isEditable || !b->visible || i == selectedIndex) continue;
        g2d::col::Bounds* r = b->get_rectBounds();
        if (!(r->xMin <= e->relX && e->relX < r->xMax && r->yMin <= e->relY && e->relY < r->yMax)) continue;
        if (selectedButton) selectedButton->updateColor(false);
        selectedIndex = i;
        selectedButton = b;
        b->updateColor(true);
        justSelected = true;
    }
    if (!selectedButton) return;
    inputPosStart = {e->relX - selectedButton->get_x(), e->relY - selectedButton->get_y()};
}

bool TouchControls::collidesWithAny(CustomizableButton* b) {
    bool swipeLayout = currentLayout == InputLayout::INGAME_TOUCH_SWIPE || currentLayout == InputLayout::INGAME_AUTO_SWIPE;
    for (rt::Int i = 0; i < displayedButtons->length(); i++) {
        CustomizableButton* o = (*displayedButtons)[i];
        if (o == b) continue;
        if (i == 0 && swipeLayout) continue;
        if (i == 8 && !o->visible) continue;
        if (b->collides(o)) return true;
    }
    return false;
}

void TouchControls::onMoveInMovingZone(gcore::Event* e) {
    if (modal) return;
    lockButtons = true;
    if ((e->fingerId != firstFingerId && e->fingerId != secondFingerId) || !selectedButton) return;
    CustomizableButton* b = selectedButton;
    if (secondFingerId == -1) {
        rt::Float nx = std::clamp(e->relX - inputPosStart.x, 5.0, std::max(5.0, stageWidth() - 5.0));
        rt::Float ny = std::clamp(e->relY - inputPosStart.y, 5.0, std::max(5.0, stageHeight() - 5.0));
        rt::Float ox = b->get_x(), oy = b->get_y();
        b->setPosition(nx, ny);
        bool moveX = true, moveY = true;
        if (collidesWithAny(b)) {
            b->setPosition(ox, ny);
            moveY = !collidesWithAny(b);
            b->setPosition(nx, oy);
            moveX = !collidesWithAny(b);
            b->setPosition(moveX ? nx : ox, moveY ? ny : oy);
        }
        justMoved = moveX || moveY;
        if (justMoved) changed = true;
        return;
    }
    if (e->fingerId != secondFingerId) return;
    rt::Float dx = e->relX - (b->get_x() + inputPosStart.x);
    rt::Float dy = e->relY - (b->get_y() + inputPosStart.y);
    rt::Float d = std::sqrt(dx * dx + dy * dy);
    rt::Float factor = 1 + toPercentScreen(AxisDirection::VERTICAL, d - startDistTwoFingers) * pixelScale() / 100;
    if (std::fabs(1 - factor) <= 0.01) return;
    rt::Float size = std::clamp(startSize * factor, toScreenSize(AxisDirection::VERTICAL, 12),
                                toScreenSize(AxisDirection::VERTICAL, 50));
    InputData* r = recordOf(selectedIndex);
    b->hud::Button::setInputSize(size * r->inputMargin->x, size * r->inputMargin->y);
    b->drawTouchArea();
    justScaled = true;
    changed = true;
}

void TouchControls::onReleaseInMovingZone(gcore::Event* e) {
    if (modal) return;
    if (e->fingerId == firstFingerId) {
        firstFingerId = secondFingerId = -1;
        startDistTwoFingers = startSize = -1;
        inputPosStart = {0, 0};
        // A still tap on the selection, or on empty space, lets go of it.
        if (selectedButton && !justSelected && !justMoved && !justScaled) {
            selectedButton->updateColor(false);
            selectedButton = nullptr;
            selectedIndex = -1;
        }
        justSelected = justMoved = justScaled = false;
    } else if (e->fingerId == secondFingerId) {
        secondFingerId = -1;
        startDistTwoFingers = startSize = -1;
    }
    lockButtons = firstFingerId != -1 || secondFingerId != -1;
}

// -- overridden --

void TouchControls::postUpdate() {
    Process::postUpdate();
    if (pl::TouchController::lastKnownControllerCount > 0 && !destroyed) exitScreen();
}

void TouchControls::onResize() {
    Process::onResize();
    reset();
    insideInit();
    modal = false;
}

// -- stage conversions --

rt::Float TouchControls::toPercentScreen(AxisDirection axis, rt::Float value) {
    switch (axis) {
        case AxisDirection::HORIZONTAL: return value / stageWidth() * 100;
        case AxisDirection::VERTICAL: return value / stageHeight() * 100;
    }
    return 0;
}

rt::Float TouchControls::toScreenSize(AxisDirection axis, rt::Float percent) {
    switch (axis) {
        case AxisDirection::HORIZONTAL: return stageWidth() * percent / 100;
        case AxisDirection::VERTICAL: return stageHeight() * percent / 100;
    }
    return 0;
}

InputLayout TouchControls::getInGameInputLayout() {
    return swipeDodge() ? InputLayout::INGAME_TOUCH_SWIPE : InputLayout::INGAME_TOUCH;
}

}  // namespace pl::ui
