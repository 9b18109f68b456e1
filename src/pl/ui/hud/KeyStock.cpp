#include "pl/ui/hud/KeyStock.h"

#include "Assets.h"
#include "Main.h"
#include "g2d/Bitmap.h"
#include "g2d/FlowAlign.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "pl/TouchController.h"
#include "rt/Error.h"
#include "tool/InventItem.h"

namespace pl::ui::hud {

namespace {

// A point of `o` relative to the main process's root: the HUD's animations run in that space.
g2d::col::Point* globalOf(g2d::Object* o, rt::Float x, rt::Float y) {
    o->syncPos();
    auto* p = o->localToGlobal(new g2d::col::Point(x, y));
    if (Main::ME && Main::ME->root) {
        auto* r = Main::ME->root->localToGlobal();
        p->x -= r->x;
        p->y -= r->y;
    }
    return p;
}

}  // namespace

// -- life cycle --

KeyStock* KeyStock::construct(g2d::Object* parent, std::optional<rt::Float> hudPixelScale) {
    Flow::construct(parent);
    if (hudPixelScale) KEY_SIZE = static_cast<rt::Int>(20 * *hudPixelScale);
    if (controllerMode()) {
        set_horizontalSpacing(1);
        set_verticalAlign(g2d::FlowAlign::Middle);
        set_minWidth(KEY_SIZE);
        set_minHeight(KEY_SIZE);
    } else {
        set_isVertical(false);
        set_paddingRight(5);
        set_horizontalSpacing(5);
        set_horizontalAlign(g2d::FlowAlign::Left);
        set_colWidth(2);
        set_lineHeight(1);
        set_multiline(true);
        set_minWidth(KEY_SIZE);
        set_minHeight(KEY_SIZE);
        lFlow = g2d::Flow::create(this);
        initInnerFlow(lFlow);
        rFlow = g2d::Flow::create(this);
        initInnerFlow(rFlow);
    }
    keys = 0;
    return this;
}

void KeyStock::initInnerFlow(g2d::Flow* column) {
    column->set_isVertical(true);
    column->set_verticalSpacing(5);
    column->set_verticalAlign(g2d::FlowAlign::Top);
    column->set_colWidth(KEY_SIZE);
    column->set_lineHeight(4);
    column->set_multiline(true);
    column->set_minWidth(KEY_SIZE);
    column->set_minHeight(KEY_SIZE);
}

// -- keys --

void KeyStock::clear() {
    if (controllerMode()) {
        removeChildren();
    } else {
        if (rFlow) rFlow->removeChildren();
        if (lFlow) lFlow->removeChildren();
    }
    keys = 0;
}

void KeyStock::addKey(tool::InventItem* item) {
    rt::String id = item ? item->getItemKind() : rt::String();
    if (id.isNull()) throw rt::Error(u"A key item without an item id has no picture");
    g2d::Flow* target = this;
    if (!controllerMode()) target = keys < 4 ? rFlow : lFlow;
    // A panel built in controller mode has no columns: the keys stay in its row.
    if (!target) target = this;
    g2d::Tile* t = Assets::getItem(id);
    if (t) t->scaleToSize(KEY_SIZE, KEY_SIZE);
    auto* b = g2d::Bitmap::create(t, target);
    b->name = id;
    keys++;
}

void KeyStock::onResize() {
    if (controllerMode()) {
        reflow();
        return;
    }
    rt::Int colHeight = 4 * KEY_SIZE + 15;
    for (g2d::Flow* c : {lFlow, rFlow}) {
        if (!c) continue;
        c->set_minWidth(KEY_SIZE);
        c->set_maxWidth(KEY_SIZE);
        c->set_minHeight(colHeight);
        c->set_maxHeight(colHeight);
        c->reflow();
    }
    rt::Int width = (lFlow ? *lFlow->maxWidth : 0) + (rFlow ? *rFlow->maxWidth : 0) + 10;
    set_minWidth(width);
    set_maxWidth(width);
    set_minHeight(colHeight);
    set_maxHeight(colHeight);
    reflow();
}

g2d::col::Point* KeyStock::getNextKeyGlobalPos() {
    if (controllerMode()) {
        rt::Float w = minWidth.value_or(0);
        rt::Float x = numChildren() == 0 ? 0.5 * w : -0.5 * w;
        return globalOf(this, x, 0.5 * minHeight.value_or(0));
    }
    g2d::Flow* c = keys < 4 ? rFlow : lFlow;
    if (!c) c = this;
    rt::Int i = keys % 4;
    return globalOf(c, c->paddingLeft + KEY_SIZE / 2.0, c->paddingTop + (i + 0.5) * KEY_SIZE + 5 * i);
}

bool KeyStock::controllerMode() { return pl::TouchController::lastKnownControllerCount > 0; }

}  // namespace pl::ui::hud
