#include "ui/TierSelect.h"

#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "cdb/Row.h"
#include "g2d/Align.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"
#include "g2d/col/Bounds.h"
#include "g3d/Vector.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/MLib.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/TouchController.h"
#include "pl/ui/AutoScrollManager.h"
#include "pr/Game.h"
#include "rt/Trace.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/GameData.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "tool/TierDistribution.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/icon/Icon.h"

namespace ui {

namespace {

using libs::gfx::slib::HSprite;
using libs::misc::TType;

constexpr char16_t MSG_TITLE[] = u"22ecbbf043a769095893720240f27eef1f42273f";
constexpr char16_t MSG_VALIDATE[] = u"be4220f72059bf85bcfc9e3a0ecc3aa6d45776b4";
constexpr char16_t MSG_LIFE[] = u"bdabbb8163a27e1147a06b2830d1fe266c58a783";
constexpr char16_t SFX_CLICK[] = u"sfx/ui/menu_click1.wav";
constexpr rt::Int REPEAT = libs::Cooldown::key(u"moveLock");
constexpr rt::Int HELD = libs::Cooldown::key(u"moveFast");

// By tier item: the tier, the bonus text (and its second accepted id) and the big icon.
struct TierRow {
    const char16_t* item;
    const char16_t* tier;
    const char16_t* bonus;
    const char16_t* bonusAlt;
    const char16_t* bigIcon;
};
constexpr TierRow TIER_ROWS[] = {
    {u"BrutalityUp", u"Brutality", u"87bacd08631258b9e70448296bd4fe0a012398e1", u"ff8954f473949eda138c1dc6ae9694aba73a753b",
     u"iconBrutalityBig"},
    {u"TacticUp", u"Tactic", u"ced2ee2cf686282041ba2c0586cda20081d7ac55", u"ced2ee2cf686282041ba2c0586cda20081d7ac55",
     u"iconTacticBig"},
    {u"SurvivalUp", u"Survival", u"a944f4eb2dc9cbe6f6928dd6dcb0c93e22a9532a", u"a944f4eb2dc9cbe6f6928dd6dcb0c93e22a9532a",
     u"iconSurviveBig"},
};

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int up(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }
rt::Int nearest(rt::Float v) { return v > 0 ? trunc(v + 0.5) : v < 0 ? trunc(v - 0.5) : 0; }

rt::String tr(const char16_t* id, rt::DynRecord* vars = nullptr, const char16_t* alt = nullptr) {
    rt::String s = rt::String::fromUnits(id);
    if (!Lang::t) return s;
    rt::String a = alt ? rt::String::fromUnits(alt) : s;
    return Lang::t->get(s, vars, a);
}

rt::Int tierColor(const rt::String& tier) {
    return Main::ME && Main::ME->options ? Main::ME->options->getTierColor(tier) : Text::getTierColor(tier);
}

void tint(g2d::Drawable* d, rt::Int c) {
    d->color->set(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
}

// A frame-0 sprite of the interface library with its pivot at (px, py) of its size.
HSprite* uiSprite(const char16_t* group, g2d::Object* parent, rt::Float px = 0, rt::Float py = 0) {
    HSprite* s = HSprite::create(Assets::ui, rt::String::fromUnits(group), 0, parent);
    s->pivot->setCenterRatio(px, py);
    return s;
}

rt::Float tileWidth(const char16_t* group) { return Assets::ui->getTile(rt::String::fromUnits(group))->width; }
rt::Float tileHeight(const char16_t* group) { return Assets::ui->getTile(rt::String::fromUnits(group))->height; }

bool padMode() { return pl::TouchController::lastKnownControllerCount > 0; }

}  // namespace

// -- life cycle --

TierSelect* TierSelect::construct(Hero* hero, rt::Object* sourceEnt, tool::InventItem* ii) {
    Process::construct(Main::ME);
    this->ii = ii;
    this->sourceEnt = sourceEnt;
    this->hero = hero;
    closing = false;
    mainBgHeightUsed = pixel(40);

    // The HUD stays, its right-hand part and perks hidden, while the game waits. (The bars of
    // the tier item cinematic that runs at this point are left alone: no cinematic exists yet.)
    if (hud) hud->hide(true);
    if (pr::Game::ME) pr::Game::ME->modalPause();
    if (hud) {
        hud->show(true);
        hud->hideRightAndPerks();
    }

    controller = Boot::ME->controller->createAccess(u"modal", true);
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);

    fb = FlowBox::createBoxValidationWithBiomeParam(nullptr, 5, 7);
    root->addChildAt(fb, 0);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);
    title = Assets::makeMedievalText(tr(MSG_TITLE), false, fb);
    title->set_textAlign(g2d::Align::MultilineCenter);
    line = uiSprite(u"walterWhite", fb);
    line->alpha = 0.2;

    TierSelect* self = this;
    auto* def = new ControlDef();
    def->acts = rt::Array<rt::Int>::of({ACTION_VALIDATE});
    def->label = tr(MSG_VALIDATE);
    rt::Array<ControlLabel*>* labels = createControlLabel(rt::Array<ControlDef*>::of({def}));
    if (labels && labels->length() > 0) labels->get(0)->onRelease = [self](gcore::Event*) { self->validate(); };

    fTier = g2d::Flow::create(fb);
    selection = g2d::ScaleGrid::create(Assets::ui->getTile(u"boxSelect"), 8, 8);

    rt::String scroll = ii->getItemKind();
    canBrutality = scroll == u"AnyUp" || scroll == u"QuarterUp" || scroll == u"BTUp" || scroll == u"BSUp";
    canTactic = scroll == u"AnyUp" || scroll == u"QuarterUp" || scroll == u"BTUp" || scroll == u"TSUp";
    canSurvival = scroll == u"AnyUp" || scroll == u"QuarterUp" || scroll == u"BSUp" || scroll == u"TSUp";
    fTier->onBeforeReflow = [self] { self->buildCards(); };

    curTierId = 0;
    onResize();

    // Entrance: the box drops from above the stage, then the hint fades in.
    rt::Float y = fb->get_y();
    fb->set_y(y - stageHeight());
    if (fControlLabel) fControlLabel->alpha = 0;
    g2d::Object* box = fb;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt, y, TType::TBurnIn,
                150)
        ->end([self] {
            if (self->fControlLabel) self->tw->create(static_cast<g2d::Object*>(self->fControlLabel), &g2d::Object::alpha, std::nullopt, 1, std::nullopt, 100);
        });
    return this;
}

rt::Float TierSelect::hudLine() {
    if (hud) return hud->hudLine(padMode());
    // No HUD: the whole stage height.
    return stageHeight();
}

// -- cards --

void TierSelect::buildCards() {
    fTier->removeChildren();
    rt::Int n = (canBrutality ? 1 : 0) + (canTactic ? 1 : 0) + (canSurvival ? 1 : 0);
    rt::Float f = n == 3 ? 1.0 : 2.0 / 3.0;
    rt::Int rowW = trunc(Cdb::getGUIFloat(u"co_windowWid") * 0.01 * stageWidth() * f);
    fTier->set_maxWidth(rowW);
    fTier->set_minWidth(rowW);
    fTier->set_horizontalSpacing(pixel(5));
    if (n == 0) return;
    rt::Int cardW = trunc(static_cast<rt::Float>(rowW) / n);
    rt::Int titleH = trunc(title->get_scaleY() * title->get_textHeight());
    rt::Int cardH = trunc((hudLine() - titleH - tileHeight(u"walterWhite")) * 0.85);

    auto build = [&] {
        tiers = new rt::Array<Tier*>();
        if (canBrutality) addTier(cardW, cardH, tool::InventItem::fromItem(u"BrutalityUp"), u"Brutality");
        if (canTactic) addTier(cardW, cardH, tool::InventItem::fromItem(u"TacticUp"), u"Tactic");
        if (canSurvival) addTier(cardW, cardH, tool::InventItem::fromItem(u"SurvivalUp"), u"Survival");
    };
    rt::Int before = mainBgHeightUsed;
    build();
    if (mainBgHeightUsed != before) {
        // The band grew on some card: every card again with the grown band.
        fTier->removeChildren();
        build();
    }
    fTier->addChild(selection);
    selection->constraintSize(-1, -1);
    fTier->getProperties(selection)->set_isAbsolute(true);
}

void TierSelect::addTier(rt::Int wid, rt::Int hei, tool::InventItem* item, const rt::String& tierName) {
    const rt::Float p = get_pixelScale();
    auto* e = new Tier();
    e->l = g2d::Layers::create(fTier);
    e->wid = wid;
    e->hei = hei;
    e->ii = item;
    tiers->push(e);
    g2d::Layers* l = e->l;

    UIBox* bg = UIBox::drawBoxMain(wid, hei, 0, 0, 0, false);
    bg->alpha = 0.25;
    l->addChild(bg);
    rt::Int c = !item ? 0x202E4A : tierName.isNull() ? 0x5C5C5C : tierColor(tierName);
    l->addChild(UIBox::drawBoxOutline(wid, hei, 0, 0, c, false));

    g2d::Flow* header = g2d::Flow::create(l);
    header->set_minWidth(wid);
    header->set_maxWidth(wid);
    header->set_horizontalSpacing(pixel(2));
    header->set_horizontalAlign(g2d::FlowAlign::Middle);
    header->set_verticalAlign(g2d::FlowAlign::Middle);
    header->set_paddingTop(pixel(5));
    header->set_paddingBottom(pixel(5));
    icon::Icon* ic = icon::Icon::createItemIcon(item->getItemKind(), header);
    ic->set_scaleX(p);
    ic->set_scaleY(p);
    Text* name = Text::create(header, true);
    name->set_text(item->getHtmlName(tierName));
    header->reflow();

    HSprite* upper = uiSprite(u"walterWhite", l);
    upper->set_scaleX((wid - pixel(6)) / tileWidth(u"walterWhite"));
    upper->set_scaleY(p);
    upper->alpha = 0.2;
    upper->setPosition(pixel(3), header->get_y() + up(header->calculatedHeight) + pixel(2));

    rt::Int bandColor = tierName.isNull() ? 0xBFBFBF : tierColor(tierName);
    HSprite* band = uiSprite(u"walterWhite", l);
    band->set_scaleX((wid - pixel(2)) / tileWidth(u"walterWhite"));
    band->set_scaleY(mainBgHeightUsed / tileHeight(u"walterWhite"));
    band->alpha = 0.15;
    band->setPosition(trunc(p), upper->get_y());
    tint(band, bandColor);

    HSprite* grad = uiSprite(u"gradientBot", l, 1, 1);
    grad->set_scaleX(wid / tileWidth(u"gradientBot"));
    grad->set_scaleY(pixel(56) / tileHeight(u"gradientBot"));
    grad->alpha = 0.15;
    grad->setPosition(wid - trunc(p), hei - trunc(p));
    tint(grad, bandColor);

    HSprite* big = uiSprite(u"iconTacticBig", l, 1, 1);
    big->setPosition(wid, hei);
    big->set_scaleX(p);
    big->set_scaleY(p);

    Text* bonus = Text::create(l, true);
    bonus->set_textColor(0xFFFFFF);
    bonus->maxWidthWanted = wid - pixel(6);
    bonus->onResize();
    Text* life = Text::create(l, true);
    life->set_textColor(0xFFFFFF);
    life->maxWidthWanted = wid - pixel(6);
    life->onResize();
    e->bonus = bonus;
    e->life = life;

    tool::Inventory* inv = hero ? hero->inventory() : nullptr;
    rt::Int b = hero ? hero->brutalityTier() : 1, t = hero ? hero->tacticTier() : 1, s = hero ? hero->survivalTier() : 1;
    rt::Float L = hero ? hero->heroLife() : 0;
    rt::Int lifeNow = Const::scaleHeroLifeToTier(inv, b, t, s, L);
    for (const TierRow& row : TIER_ROWS) {
        if (item->getItemKind() != rt::String::fromUnits(row.item)) continue;
        rt::String tier = rt::String::fromUnits(row.tier);
        rt::Int k = tier == u"Brutality" ? b : tier == u"Tactic" ? t : s;
        big->set(nullptr, rt::String::fromUnits(row.bigIcon), 0);
        auto* vars = new rt::DynRecord();
        vars->set(u"_prct", rt::Dyn(static_cast<rt::Int>(15)));
        vars->set(u"_total", rt::Dyn(nearest((std::pow(1.15, k) - 1) * 100)));
        bonus->set_text(tr(row.bonus, vars, row.bonusAlt));
        rt::Int lifeNext = Const::scaleHeroLifeToTier(inv, tier == u"Brutality" ? k + 1 : b, tier == u"Tactic" ? k + 1 : t,
                                                      tier == u"Survival" ? k + 1 : s, L);
        rt::Float diff = lifeNext - lifeNow;
        if (diff >= 1) {
            auto* lv = new rt::DynRecord();
            lv->set(u"_prct", rt::Dyn(nearest(diff * 100 / lifeNow)));
            life->set_text(tr(MSG_LIFE, lv));
        }
    }

    rt::Int h1 = trunc(bonus->get_scaleY() * bonus->get_textHeight());
    if (mainBgHeightUsed < h1) {
        mainBgHeightUsed = h1 + trunc(p);
        band->set_scaleY(mainBgHeightUsed / tileHeight(u"walterWhite"));
    }
    tint(big, bandColor);
    bonus->setPosition(pixel(3), band->get_y() + (mainBgHeightUsed - h1) * 0.5);
    life->setPosition(pixel(3), band->get_y() + mainBgHeightUsed + pixel(2));

    HSprite* lower = uiSprite(u"walterWhite", l);
    lower->set_scaleX((wid - pixel(6)) / tileWidth(u"walterWhite"));
    lower->set_scaleY(p);
    lower->alpha = 0.2;
    lower->setPosition(pixel(3), life->get_y() + trunc(life->get_scaleY() * life->get_textHeight()) + pixel(2));

    g2d::col::Bounds* bounds = l->getBounds();
    g2d::Mask* mask = g2d::Mask::create(wid, trunc((bounds->yMax - bounds->yMin) - lower->get_y() - p), l);
    mask->set_y(lower->get_y() + pixel(2));
    g2d::Flow* perks = g2d::Flow::create(mask);
    perks->set_isVertical(true);
    e->perks = perks;

    rt::DynRecord* itemRow = item->get_itemData();
    rt::String t1 = itemRow ? cdb::Row::getString(itemRow, u"tier1") : rt::String();
    rt::String t2 = itemRow ? cdb::Row::getString(itemRow, u"tier2") : rt::String();
    if (inv) {
        for (tool::InventItem* perk : *inv->getAllPerks()) {
            bool listed = perk->isAffectedByTier(hero->tierHolder(), t1) || perk->isAffectedByTier(hero->tierHolder(), t2);
            if (!listed) continue;
            g2d::Flow* row = g2d::Flow::create(perks);
            row->set_minHeight(trunc(hei / 3.0));
            row->set_verticalAlign(g2d::FlowAlign::Middle);
            row->set_horizontalSpacing(pixel(3));
            row->set_paddingLeft(pixel(5));
            row->set_paddingRight(pixel(5));
            row->set_maxWidth(wid);
            icon::Icon* pi = icon::Icon::createItemIcon(perk->getItemKind(), row);
            pi->set_scaleX(p);
            pi->set_scaleY(p);
            Text* d = Assets::makeText(perk->getGameplayDesc(1), 0xFFFFFF, false, row);
            rt::Int iconW = pi->tile ? pi->tile->width : 0;
            d->maxWidthWanted = wid - row->horizontalSpacing - trunc(p * iconW) - 2 * row->paddingLeft;
            d->onResize();
        }
    }

    // The card is also the pointer's target: a press or a move over it highlights it; a release
    // on the card already highlighted validates, unless that same press highlighted it.
    auto* hit = g2d::Interactive::create(wid, hei, l);
    struct Mark : rt::Object {
        bool set = false;
    };
    auto* mark = new Mark();
    TierSelect* self = this;
    auto press = [self, e, mark](gcore::Event*) {
        if (self->closing) return;
        rt::Int i = self->tiers->indexOf(e);
        if (i == self->curTierId) return;
        mark->set = true;
        self->select(i);
    };
    hit->onPush = press;
    hit->onMove = press;
    hit->onRelease = [self, e, mark](gcore::Event*) {
        if (!self->closing && self->tiers->indexOf(e) == self->curTierId && !mark->set && self->controller)
            self->validate();
        mark->set = false;
    };
    e->perksScroll = new pl::ui::AutoScrollManager(this, perks, mask);
}

// -- highlight and choice --

void TierSelect::select(rt::Int index, bool instant) {
    rt::Int n = tiers->length();
    if (index == n) index = 0;
    if (index < 0) index = n - 1;
    bool changed = index != curTierId;
    curTierId = index;
    if (changed && Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(rt::String::fromUnits(SFX_CLICK))->toSound(), 0.5);
    tw->completeAll();
    Tier* e = tiers->get(curTierId);
    if (!e) return;
    const rt::Float p = get_pixelScale();
    rt::Float x = e->l->get_x() - pixel(4), y = e->l->get_y() - pixel(4);
    rt::Float w = (e->wid + pixel(7)) / p, h = (e->hei + pixel(8)) / p;
    if (instant) {
        selection->setPosition(x, y);
        selection->set_width(trunc(w));
        selection->set_height(trunc(h));
        for (Tier* t : *tiers) t->l->alpha = t == e ? 1 : 0.55;
    } else {
        rt::Float ms = Cdb::getGUIFloat(u"ts_speedCursor") * 1000;
        g2d::ScaleGrid* sg = selection;
        tw->create_([sg] { return sg->get_x(); }, [sg](rt::Float v) { sg->set_x(v); }, std::nullopt, x, TType::TEaseOut, ms);
        tw->create_([sg] { return sg->get_y(); }, [sg](rt::Float v) { sg->set_y(v); }, std::nullopt, y, TType::TEaseOut, ms);
        tw->create_([sg] { return static_cast<rt::Float>(sg->get_width()); }, [sg](rt::Float v) { sg->set_width(trunc(v)); },
                    std::nullopt, w, TType::TEaseOut, ms);
        tw->create_([sg] { return static_cast<rt::Float>(sg->get_height()); },
                    [sg](rt::Float v) { sg->set_height(trunc(v)); }, std::nullopt, h, TType::TEaseOut, ms);
        for (Tier* t : *tiers) tw->create(static_cast<g2d::Object*>(t->l), &g2d::Object::alpha, std::nullopt, t == e ? 1.0 : 0.55, std::nullopt, ms);
    }
    updateCursor();
}

void TierSelect::updateCursor() {
    if (closing || !pr::Game::ME || !hud) return;
    Tier* e = tiers->get(curTierId);
    if (!e) return;
    hud->hideBuffs();
    hud->showBuffFor(hero, cdb::Row::getString(e->ii->get_itemData(), u"tier1"));
}

void TierSelect::validate() {
    if (!controller) return;
    rt::Trace::write(u"validate");
    select(curTierId);
    Tier* e = tiers->get(curTierId);
    if (e && hero) hero->applyItemPickEffect(sourceEnt, e->ii);
    if (e && pr::Game::ME && pr::Game::ME->data) pr::Game::ME->data->tierDistribution->registerPick(e->ii->getItemKind());
    closing = true;
    if (hud) hud->hideBuffs();
    if (pr::Game::ME) pr::Game::ME->resume();
    if (fControlLabel) tw->create(static_cast<g2d::Object*>(fControlLabel), &g2d::Object::alpha, std::nullopt, 0, std::nullopt, 100);
    g2d::Object* box = fb;
    TierSelect* self = this;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt,
                fb->get_y() - stageHeight(), TType::TBurnIn, 150)
        ->end([self] { self->destroy(); });
    controller->dispose();
    controller = nullptr;
}

void TierSelect::move(rt::Int d) {
    if (cd->has(REPEAT)) return;
    select(curTierId + d);
    cd->setS(REPEAT, cd->has(HELD) ? 0.06 : 0.2);
    cd->setS(HELD, 0.3);
}

// -- overridden --

void TierSelect::onResize() {
    Process::onResize();
    fTier->reflow();
    fb->set_verticalSpacing(pixel(2));
    fb->getProperties(title)->paddingBottom = pixel(5);
    line->set_scaleX((fTier->minWidth.value_or(0) - pixel(12)) / tileWidth(u"walterWhite"));
    line->set_scaleY(get_pixelScale());
    fb->reflow();
    UIBox* box = fb->box;
    rt::Float q = box->get_pixelScale ? box->get_pixelScale() : get_pixelScale();
    fb->set_x((stageWidth() - box->wid - 2 * trunc(q * box->padH)) >> 1);
    fb->set_y(trunc(hudLine() - (box->hei + 2 * trunc(q * box->padV))) >> 1);
    selection->set_scaleX(get_pixelScale());
    selection->set_scaleY(get_pixelScale());
    select(curTierId, true);
}

void TierSelect::update() {
    Process::update();
    for (Tier* t : *tiers) {
        if (t->perksScroll) t->perksScroll->update();
    }
    if (!controller) return;
    rt::Int n = tiers->length();
    bool right = controller->isDown(ACTION_RIGHT), left = controller->isDown(ACTION_LEFT);
    if (curTierId < n - 1 && right) move(1);
    if (curTierId > 0 && left) move(-1);
    if (!right && !left) cd->unset(HELD);
    if (controller && controller->isPressed(ACTION_VALIDATE)) validate();
}

void TierSelect::postUpdate() {
    Process::postUpdate();
    selection->alpha = 0.8 + 0.2 * std::cos(ftime * 0.1 * Cdb::getGUIFloat(u"co_blinkCursorSpeed"));
}

void TierSelect::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (pr::Game::ME && hud) hud->showRightAndPerks();
}

}  // namespace ui
