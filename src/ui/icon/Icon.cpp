#include "ui/icon/Icon.h"

#include "Assets.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "g2d/Tile.h"
#include "ui/icon/PerkIcon.h"
#include "ui/icon/ScrollUpIcon.h"

namespace ui::icon {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

bool isOneOf(const rt::String& id, std::initializer_list<const char16_t*> ids) {
    for (const char16_t* s : ids)
        if (id == rt::String::fromUnits(s)) return true;
    return false;
}

void pivot(g2d::Tile* t, rt::Float rx, rt::Float ry) {
    if (!t) return;
    t->dx = -trunc(rx * t->width);
    t->dy = -trunc(ry * t->height);
}

}  // namespace

Icon* Icon::construct(g2d::Tile* tile, g2d::Object* parent) {
    this->tile = tile;
    g2d::Bitmap::construct(parent);
    return this;
}

Icon* Icon::createItemIcon(const rt::String& itemId, g2d::Object* parent) {
    g2d::Tile* tile = Assets::getItem(itemId);
    rt::DynRecord* row = Data::item->resolve(itemId);
    rt::Int group = cdb::Row::getInt(row, u"group");
    // Stat scrolls: the single-stat ones, then the mixed ones.
    if (group == 8 && isOneOf(itemId, {u"BrutalityUp", u"SurvivalUp", u"TacticUp"}))
        return ScrollUpIcon::create(tile, parent);
    if (group == 10 &&
        isOneOf(itemId, {u"AllUp", u"BSUp", u"BTUp", u"BrutalityStuff", u"SurvivalStuff", u"TSUp", u"TacticStuff"}))
        return ScrollUpIcon::create(tile, parent);
    if (group == 12) return PerkIcon::create(cdb::Row::getString(row, u"tier1"), tile, parent);
    return Icon::create(tile, parent);
}

void Icon::addForeground(g2d::Tile* tile) {
    if (foreground) foreground->remove();
    foreground = g2d::Bitmap::create(tile, this);
}

void Icon::removeForegound() {
    if (!foreground) return;
    foreground->remove();
    foreground = nullptr;
}

void Icon::setCenterRatio(rt::Float rx, rt::Float ry) {
    pivot(tile, rx, ry);
    if (foreground) pivot(foreground->tile, rx, ry);
}

void Icon::scaleToSize(rt::Int width, rt::Int height) {
    if (tile) tile->scaleToSize(width, height);
    if (foreground && foreground->tile) foreground->tile->scaleToSize(width, height);
}

}  // namespace ui::icon
