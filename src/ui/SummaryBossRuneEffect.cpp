#include "ui/SummaryBossRuneEffect.h"

#include <cmath>

#include "Assets.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "User.h"
#include "cdb/IndexId.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "libs/Process.h"
#include "libs/data/GetText.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

constexpr char16_t MSG_TITLE[] = u"e1a4a89283400078ac1acbc83672cf1584a1ac41";
constexpr rt::Float FADE_MS = 200;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const char16_t* id) {
    rt::String key = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(key)) : key;
}

// The square of the tuning sheet's row cut from the icon sheet.
g2d::Tile* truelleIcon(const char16_t* name) {
    rt::String id = rt::String::fromUnits(name);
    rt::DynRecord* row = Data::truelle ? Data::truelle->byId->get(id) : nullptr;
    if (!row || !Assets::truelleIcons) throw rt::Error(u"unknown truelle icon " + id);
    rt::Dyn pos = row->get(u"tile");
    rt::Int size = pos.field(u"size").asInt();
    return Assets::truelleIcons->sub(pos.field(u"x").asInt() * size, pos.field(u"y").asInt() * size, size, size);
}

}  // namespace

// -- life cycle --

SummaryBossRuneEffect* SummaryBossRuneEffect::construct(libs::Process* parentProcess, std::optional<rt::Int> maxWid,
                                                        bool isInUI) {
    g2d::Layers::construct(nullptr);
    this->parentProcess = parentProcess;
    this->maxWid = maxWid;
    this->isInUI = isInUI;
    previousPS = -1;
    onResize();
    alpha = 0;
    if (parentProcess) {
        g2d::Object* self = this;
        parentProcess->tw->create_([self] { return self->alpha; }, [self](rt::Float v) { self->alpha = v; },
                                   std::nullopt, 1, std::nullopt, FADE_MS);
    }
    return this;
}

void SummaryBossRuneEffect::destroy() {
    removeChildren();
    remove();
}

rt::Float SummaryBossRuneEffect::get_pixelScale() { return Main::ME ? Main::ME->pixelScale : 1.0; }

// -- building --

void SummaryBossRuneEffect::update() {
    rt::Float ps = get_pixelScale();
    if (ps == previousPS) return;
    previousPS = ps;
    onResize();
}

void SummaryBossRuneEffect::addIcon(g2d::Tile* tile) {
    rt::Float ps = get_pixelScale();
    g2d::Bitmap* b = g2d::Bitmap::create(tile, icons);
    b->color->set(1, 1, 1, 1);
    b->set_scaleX(ps);
    b->set_scaleY(ps);
}

void SummaryBossRuneEffect::onResize() {
    removeChildren();
    content = nullptr;
    icons = nullptr;
    box = nullptr;
    // Outside a game there is no profile whose boss cells could be active.
    User* user = pr::Game::ME ? pr::Game::ME->user : nullptr;
    if (!user || user->br_numActivated() < 1) return;
    rt::Float ps = get_pixelScale();

    content = g2d::Flow::create(nullptr);
    addChildAt(content, 1);
    content->set_isVertical(true);
    content->set_horizontalAlign(g2d::FlowAlign::Middle);
    content->set_verticalSpacing(trunc(ps * 10));
    Assets::makeText(tr(MSG_TITLE), 0xFFFFFF, false, content);
    icons = g2d::Flow::create(content);
    icons->set_horizontalSpacing(trunc(ps * 15));
    icons->set_verticalSpacing(trunc(ps * 15));
    icons->set_multiline(true);
    icons->set_horizontalAlign(g2d::FlowAlign::Middle);
    if (maxWid) icons->set_maxWidth(*maxWid);

    if (rt::Int d = user->br_getDifficulty(); d >= 1) addIcon(Assets::getDifficulty(d));
    // Values the sheets do not use (a multiplier above 3, a lock level of 5 or more) still take a
    // place in the row, with no picture.
    if (rt::Int m = user->br_getCellMultiplier(); m > 1) {
        addIcon(m == 2 ? truelleIcon(u"Cell2") : m == 3 ? truelleIcon(u"Cell3") : nullptr);
    }
    if (rt::Int f = user->br_healFountainLockLevel(); f >= 1) {
        g2d::Tile* t = nullptr;
        if (f == 1) {
            t = truelleIcon(u"BrokenFountain1");
        } else if (f == 2) {
            t = Assets::getItem(u"FlaskRefill");
        } else if (f == 3 || f == 4) {
            t = truelleIcon(u"BrokenFountain2");
        }
        addIcon(t);
    }
    if (user->br_numActivated() >= 1) addIcon(truelleIcon(u"Forge"));
    if (user->br_hasInfection()) addIcon(truelleIcon(u"Infection"));

    content->set_padding(trunc(ps * 10));
    content->reflow();
    hei = ceilInt(content->calculatedHeight);
    wid = ceilInt(content->calculatedWidth);
    if (!isInUI) {
        box = UIBox::drawBoxValidation(wid, hei, 0, 0);
        addChildAt(box, 0);
    }
}

}  // namespace ui
