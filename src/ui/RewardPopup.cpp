#include "ui/RewardPopup.h"

#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "cdb/Row.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/Vector.h"
#include "gcore/Cursor.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "libs/gfx/HParticle.h"
#include "libs/gfx/ParticlePool.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/HSpriteBatch.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "pl/ui/hud/SkillWidget.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/FxTile.h"
#include "tool/InventItem.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/icon/Icon.h"

namespace ui {

namespace {

constexpr char16_t MSG_TITLE_UNLOCK[] = u"7a5fd3dba24b7d338ecba183e09e25dd51e1b653";
constexpr char16_t MSG_TITLE_ITEM[] = u"e938626d80e9626e60d001299f9917f8fde800ad";
constexpr char16_t MSG_SKIN[] = u"602c49e5d6e2655e8592bf8bad86c55d67555995";
constexpr char16_t MSG_BANK[] = u"986a61f75faf4dfc57752db6b0976cd5b5e50081";
constexpr char16_t MSG_OK[] = u"be4220f72059bf85bcfc9e3a0ecc3aa6d45776b4";
constexpr char16_t SFX_JINGLE[] = u"sfx/ui/jingle_unlock_collector2.wav";
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr rt::Int FX_FPS = 30;
constexpr rt::Int FX_COUNT = 2048;
constexpr rt::Float BURST_DELAY_S = 0.25;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int up(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s, nullptr, s)) : s;
}

void playUI(const char16_t* path) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(rt::String::fromUnits(path))->toSound());
}

g2d::Tile* singlePage(libs::gfx::slib::SpriteLib* lib) {
    if (lib->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    if (lib->pages->isEmpty()) throw rt::Error(u"sprite sheet has no backing texture, please generate one");
    return lib->pages->get(0);
}

rt::Float r01() { return libs::gfx::HParticle::rnd(0, 1); }
rt::Float sgn() { return libs::gfx::HParticle::sign(); }

}  // namespace

RewardPopup* RewardPopup::construct(rt::DynRecord* item, rt::Fn<void()> onValidate, bool unlockTitle) {
    Process::construct(Main::ME);
    this->item = item;
    this->onValidate = onValidate;
    ii = tool::InventItem::fromItem(cdb::Row::getString(item, u"id"));
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);

    controller = Boot::ME->controller->createAccess(u"RewardPopup", true);

    blackBG = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0);
    blackBG->pivot->setCenterRatio(0, 0);
    blackBG->color->set(0, 0, 0, 1);
    root->addChildAt(blackBG, 0);
    blackBG->alpha = 0.5;
    // No handlers: it only keeps touches away from what lies below.
    cancelLayer = g2d::Interactive::create(0, 0, blackBG);

    wrapper = g2d::Object::create();
    root->addChildAt(wrapper, 1);
    box = UIBox::drawBoxValidation(0, 0, 6, 6, false, true);
    wrapper->addChild(box);

    title = Assets::makeMedievalText(tr(unlockTitle ? MSG_TITLE_UNLOCK : MSG_TITLE_ITEM), false, wrapper);

    rt::Float lineAlpha = Cdb::getGUIFloat(u"co_alphaLine");
    topLine = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, wrapper);
    topLine->pivot->setCenterRatio(0, 0);
    topLine->alpha = lineAlpha;
    botLine = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, wrapper);
    botLine->pivot->setCenterRatio(0, 0);
    botLine->alpha = lineAlpha;

    fItem = g2d::Flow::create(wrapper);
    fItem->set_verticalAlign(g2d::FlowAlign::Top);
    // The reward's picture where the HUD would show its item slot, at the slot's size.
    icon::Icon* ic = icon::Icon::createItemIcon(ii->getItemKind(), fItem);
    slot = ic;
    fTexts = g2d::Flow::create(fItem);
    fTexts->set_isVertical(true);
    Text* name = Assets::makeText(Lang::t ? rt::String(Lang::t->get(cdb::Row::getString(item, u"name"))) :
                                            cdb::Row::getString(item, u"name"),
                                  0xFFFFFF, true, fTexts);
    Text* desc = Assets::makeText(ii->getGameplayDesc(), 0xFFFFFF, false, fTexts);
    RewardPopup* self = this;
    fTexts->onBeforeReflow = [self, name, desc] {
        rt::Int bw = self->box->wid;
        rt::Int w = trunc(0.85 * bw) - self->slotSize() - self->fItem->horizontalSpacing;
        name->maxWidthWanted = w;
        name->onResize();
        desc->maxWidthWanted = w;
        desc->onResize();
        self->fTexts->set_verticalSpacing(self->pixel(3));
    };
    fItem->onBeforeReflow = [self, ic] {
        self->fItem->set_horizontalSpacing(self->pixel(5));
        rt::Int s = self->slotSize();
        ic->scaleToSize(s, s);
        self->fTexts->reflow();
        self->fItem->set_verticalAlign(s < up(self->fTexts->calculatedHeight) ? g2d::FlowAlign::Top
                                                                               : g2d::FlowAlign::Middle);
    };

    bool skin = cdb::Row::getInt(item, u"group") == 13;
    bool bank = cdb::Row::getString(item, u"id") == u"BankUnlock";
    if (skin || bank) {
        skinText = Assets::makeText(tr(skin ? MSG_SKIN : MSG_BANK), 0xFFFFFF, true, wrapper);
        if (Text::COLORS && Text::COLORS->exists(u"MI")) skinText->set_textColor(Text::COLORS->get(u"MI"));
    }

    clYes = ControlLabel::create(rt::Array<rt::Int>::of({ACTION_VALIDATE}), tr(MSG_OK));
    clYes->set_enableInteractive(true);
    clYes->interactive->set_cursor(gcore::Cursor::Button());
    clYes->showBorder();
    clYes->onRelease = [self](gcore::Event*) { self->validate(true); };
    wrapper->addChild(clYes);

    fxSb = libs::gfx::slib::HSpriteBatch::create(singlePage(Assets::fx));
    fxSb->color->set(1, 1, 1, 1);
    root->addChildAt(fxSb, 10);
    fxSb->blendMode = g2d::BlendMode::Add;
    fxSb->hasRotationScale = true;
    fxSb->smooth = false;
    fxPool = new libs::gfx::ParticlePool(singlePage(Assets::fx), FX_COUNT, FX_FPS);

    playUI(SFX_JINGLE);
    onResize();
    delayer->addS(u"burst", [self] { self->burst(); }, BURST_DELAY_S);
    return this;
}

rt::Int RewardPopup::slotSize() { return pixel(pl::ui::hud::SkillWidget::ICONBG_SIZE); }

void RewardPopup::validate(bool touch) {
    if (destroyed) return;
    if (touch) playUI(SFX_SELECT);
    onValidate();
    destroy();
}

void RewardPopup::update() {
    Process::update();
    if (fxPool) fxPool->update(tmod * 0.5);
    if (controller && !destroyed && controller->isPressed(ACTION_VALIDATE)) validate(false);
}

void RewardPopup::onResize() {
    Process::onResize();
    rt::Int W = stageWidth(), H = stageHeight();
    rt::Float ps = get_pixelScale();
    blackBG->set_scaleX(W);
    blackBG->set_scaleY(H);
    cancelLayer->width = W;
    cancelLayer->height = H;

    box->onResize(trunc(0.4 * W), trunc(0.4 * H));
    rt::Int bw = box->wid;
    title->set_maxWidth(bw);
    title->set_x((bw - trunc(title->get_scaleX() * title->get_textWidth())) >> 1);
    title->set_y(0);

    topLine->set_scaleX(bw - trunc(6 * ps));
    topLine->set_scaleY(trunc(ps));
    topLine->set_x(trunc(3 * ps));
    topLine->set_y(title->get_y() + trunc(title->get_scaleY() * title->get_textHeight()) + trunc(3 * ps));

    fItem->reflow();
    fItem->set_x((bw - up(fItem->calculatedWidth)) >> 1);
    fItem->set_y(topLine->get_y() + trunc(4 * ps));
    rt::Float bottom = fItem->get_y() + up(fItem->calculatedHeight);
    if (skinText) {
        skinText->maxWidthWanted = trunc(0.85 * bw);
        skinText->onResize();
        skinText->set_x((bw - trunc(skinText->get_scaleX() * skinText->get_textWidth())) >> 1);
        skinText->set_y(fItem->get_y() + up(fItem->calculatedHeight) + trunc(ps));
        bottom = skinText->get_y() + trunc(skinText->get_scaleY() * skinText->get_textHeight());
    }

    clYes->reflow();
    botLine->set_scaleX(topLine->get_scaleX());
    botLine->set_scaleY(topLine->get_scaleY());
    botLine->set_x(topLine->get_x());
    botLine->set_y(bottom + trunc(4 * ps));
    clYes->set_x((bw - up(clYes->calculatedWidth)) >> 1);
    clYes->set_y(botLine->get_y() + trunc(4 * ps));

    box->onResize(trunc(0.4 * W), clYes->get_y() + up(clYes->calculatedHeight));
    rt::Float q = box->get_pixelScale ? box->get_pixelScale() : ps;
    wrapper->set_x((W - box->wid - 2 * trunc(q * box->padH)) >> 1);
    wrapper->set_y((H - box->hei - 2 * trunc(q * box->padV)) >> 1);
}

void RewardPopup::burst() {
    if (!fxPool || !slot) return;
    rt::Float ps = get_pixelScale();
    rt::Int s = slotSize();
    g2d::col::Point* c = slot->localToGlobal(new g2d::col::Point(0, 0));
    // The icon's centre: its origin is its top-left corner and it is drawn at s x s.
    c->x += s * 0.5;
    c->y += s * 0.5;
    root->globalToLocal(c);
    const rt::Float fps = FX_FPS;
    rt::Int n = 50 + libs::gfx::HParticle::irnd(0, 10);
    for (rt::Int i = 0; i < n; i++) {
        rt::Float x = c->x + 10 * ps * r01() * sgn();
        rt::Float y = c->y + 10 * ps * r01() * sgn();
        auto* p = fxPool->alloc(fxSb, new tool::FxTile(-1, Assets::fx->getTileRandom(u"fxDotLarge", 0.5, 0.5)), x, y);
        rt::Float speed = 2 + 4 * r01();
        rt::Float a = std::atan2(c->y - y, c->x - x);
        p->dx = -speed * std::cos(a);
        p->dy = -speed * std::sin(a);
        rt::Float alpha = 0.3 + 0.1 * r01();
        p->a = alpha;
        p->set_maxAlpha(alpha);
        p->fadeOutSpeed = alpha / ((0.2 + 0.1 * r01()) * fps);
        p->frictX = 0.97 + 0.02 * r01();
        p->frictY = 0.97 + 0.02 * r01();
        p->set_lifeF((0.4 + 0.4 * r01()) * fps);
        p->scaleX = ps * (1 + 3 * r01());
        p->scaleY = ps * (1 + 3 * r01());
        p->scaleMul = 0.96 + 0.02 * r01();
        p->colorAnimS(0xC1CE1E, 0xCC5820, 0.3 + 0.3 * r01());
        p->gy = 0.2 * r01();
    }
    auto* ring = fxPool->alloc(fxSb, new tool::FxTile(-1, Assets::fx->getTileRandom(u"circleReward", 0.5, 0.5)), c->x, c->y);
    ring->ds = 0.15;
    ring->dsFrict = 0.96;
    ring->set_lifeF(0.5 * fps);
    rt::Float alpha = 0.3 + 0.1 * r01();
    ring->a = alpha;
    ring->set_maxAlpha(alpha);
    ring->fadeOutSpeed = alpha / ((0.2 + 0.1 * r01()) * fps);
}

void RewardPopup::onDispose() {
    Process::onDispose();
    if (blackBG) blackBG->remove();
    if (cancelLayer) cancelLayer->remove();
    if (wrapper) wrapper->remove();
    if (clYes) clYes->remove();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (fxPool) {
        fxPool->dispose();
        fxPool = nullptr;
    }
}

}  // namespace ui
