#include "ui/StatsPanel.h"

#include <algorithm>
#include <cmath>

#include "Achievements.h"
#include "Assets.h"
#include "AssetsLibManager.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "MonsterStat.h"
#include "BiomeStat.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "g2d/Align.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "gcore/Pad.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/MLib.h"
#include "libs/data/GetText.h"
#include "libs/gfx/GamePad.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pl/TouchController.h"
#include "pl/ui/ScrollBar.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "rt/Trace.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/icon/Icon.h"
#include "tool/InventItem.h"
#include "tool/ItemMetaManager.h"

namespace ui {

using achievements::EAchievement;

namespace {

constexpr rt::Int ACT_UP = 10;
constexpr rt::Int ACT_DOWN = 12;
constexpr rt::Int ACT_CANCEL = 16;
constexpr rt::Int ACT_MAP_UP = 26;
constexpr rt::Int ACT_MAP_DOWN = 27;

// Key repeat of the list: the delay before the first repeat, the step of the following ones,
// and the window after a step within which the next one is a fast one.
constexpr rt::Int REPEAT_LOCK = libs::Cooldown::key(u"moveLock");
constexpr rt::Int REPEAT_WINDOW = libs::Cooldown::key(u"fast");
constexpr rt::Float REPEAT_FIRST_S = 0.2;
constexpr rt::Float REPEAT_NEXT_S = 0.06;
constexpr rt::Float REPEAT_WINDOW_S = 0.3;

constexpr rt::Float SLIDE_MS = 150;
constexpr rt::Float HINT_FADE_MS = 100;
constexpr rt::Int SHADE_COLOR = 0x151E3D;

constexpr char16_t MSG_TITLE[] = u"4c13553ec7922fc667adfb4cffb542b818b293e5";
constexpr char16_t MSG_HINT_SCROLL[] = u"3a6539a0a38305235041229ac7c49c69b5bd1d31";
constexpr char16_t MSG_HINT_BACK[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";
constexpr char16_t MSG_HIDDEN[] = u"2d86c2a659e364e9abba49ea6ffcd53dd5559f05";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const rt::String& id) { return Lang::t ? rt::String(Lang::t->get(id)) : id; }

rt::Float gui(const char16_t* key) { return Cdb::getGUIFloat(rt::String::fromUnits(key)); }

// The colour of a text code; white while the colour table is not filled.
rt::Int colorOf(const char16_t* code) {
    rt::String c = rt::String::fromUnits(code);
    return Text::COLORS && Text::COLORS->exists(c) ? Text::COLORS->get(c) : 0xFFFFFF;
}

// The size of a sprite's frame in its library (its drawn tile is fitted to it only when drawn).
rt::Int frameWidth(libs::gfx::slib::HSprite* s) { return s->frameData ? s->frameData->wid : 1; }
rt::Int frameHeight(libs::gfx::slib::HSprite* s) { return s->frameData ? s->frameData->hei : 1; }

// The side of the HUD's item slot background, unscaled.
constexpr rt::Int ICON_CELL = 30;

// The laid-out height of a flow, rounded up.
rt::Int outerHeight(g2d::Flow* f) { return ceilInt(f->calculatedHeight); }

}  // namespace

const char16_t* const StatsPanel::PAGE_TITLES[PAGE_COUNT] = {
    u"8cb289a5df7ef3749965771035c1458bbc84aefc", u"69ea26f61cd649f8f866f8b13edfe00f442b44d5",
    u"324ed7e05a61f269c777ccaf3056d8bb8f2e7163", u"00a7fb731451c41a484b7591ece27f55c474ec0e",
    u"5376df989fac86247d5cd9f983d11ece28e75fcd", u"957464a0f91c56e71080c2dd5f6df92e8e5ff7a1",
    u"8fcfb37b359a838432f28865614b752a411f8e77", u"b68d4efd6ce8bb568bb7b41aebbc37bb72d2c338",
    u"98e348417b8897414f3128cdf0a14b231dd1ceb3", u"787d2a5242c0497b92f3585e0e9495aceff68140",
};

// -- life cycle --

StatsPanel* StatsPanel::construct(UserStats* stats, tool::ItemMetaManager* itemMeta, UserStats::GameView* game) {
    if (!stats || !itemMeta || !game) rt::throwNull(u"StatsPanel: no profile to show");
    userStats = stats;
    this->itemMeta = itemMeta;
    this->game = game;
    Process::construct(Main::ME);
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);

    // Once the HUD exists, the running game's HUD is hidden at once here and shown again (with
    // its fade) in onDispose.
    if (pr::Game::ME) pr::Game::ME->modalPause();

    controller = Boot::ME->controller->createAccess(u"StatsPanel", true);

    fb = FlowBox::createBoxValidationWithBiomeParam(nullptr, 5, 7);
    root->addChildAt(fb, 0);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);

    title = Assets::makeText(tr(MSG_TITLE), 0xFFFFFF, true, fb);
    title->set_textAlign(g2d::Align::MultilineCenter);

    line = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, fb);
    line->pivot->setCenterRatio(0, 0);
    line->alpha = 0.2;

    StatsPanel* self = this;
    auto* defs = new rt::Array<ControlDef*>();
    auto* scrollDef = new ControlDef();
    scrollDef->acts = rt::Array<rt::Int>::of({ACT_MAP_UP, ACT_MAP_DOWN});
    scrollDef->label = tr(MSG_HINT_SCROLL);
    scrollDef->cond = [] { return pl::TouchController::lastKnownControllerCount > 0; };
    defs->push(scrollDef);
    auto* backDef = new ControlDef();
    backDef->acts = rt::Array<rt::Int>::of({ACT_CANCEL});
    backDef->label = tr(MSG_HINT_BACK);
    defs->push(backDef);
    rt::Array<ControlLabel*>* hints = createControlLabel(defs);
    hints->get(1)->onRelease = [self](gcore::Event*) {
        if (self->controller) self->closePanel();
    };

    fStats = g2d::Flow::create(fb);
    fStats->set_verticalAlign(g2d::FlowAlign::Top);
    categoryMask = g2d::Mask::create(0, 0, fStats);
    scrollBarLeft = pl::ui::ScrollBar::create(controller, fStats);
    fStats->getProperties(scrollBarLeft)->set_isAbsolute(true);
    scrollBarLeft->callb = [self](rt::Float r) { self->onListScroll(r); };
    // The titles under the list's touch area stay tappable.
    scrollBarLeft->interactive->propagateEvents = true;

    fCategory = g2d::Flow::create(categoryMask);
    selection = libs::gfx::slib::HSprite::create(Assets::ui, u"selectLeftRight", 0);
    selection->pivot->setCenterRatio(0, 0.5);
    categoryMask->addChildAt(selection, 0);
    fCategory->set_isVertical(true);
    fCategory->onBeforeReflow = [self] { self->buildPageList(); };

    g2d::Object* holder = g2d::Object::create(fStats);
    contentBox = UIBox::drawBoxMain(0, 0);
    contentBox->alpha = 0.2;
    holder->addChild(contentBox);
    contentMask = g2d::Mask::create(0, 0, holder);
    scrollWidth = pixel(10);
    scrollBar = pl::ui::ScrollBar::create(controller, fStats);
    fStats->getProperties(scrollBar)->set_isAbsolute(true);
    scrollBar->callb = [self](rt::Float r) { self->onContentScroll(r); };
    for (libs::gfx::slib::HSprite** shade : {&gb, &gt}) {
        *shade = libs::gfx::slib::HSprite::create(Assets::ui, u"gradientTop", 0, holder);
        (*shade)->pivot->setCenterRatio(0, 0);
        (*shade)->color->set(((SHADE_COLOR >> 16) & 0xFF) / 255.0, ((SHADE_COLOR >> 8) & 0xFF) / 255.0,
                             (SHADE_COLOR & 0xFF) / 255.0, 1);
    }
    gb->set_rotation(-M_PI / 2);
    gt->set_rotation(M_PI / 2);
    fContent = g2d::Flow::create(contentMask);
    fContent->set_isVertical(true);
    fContent->onBeforeReflow = [self] { self->buildPage(); };

    fStats->onBeforeReflow = [self] { self->layoutPanels(); };

    playUI(u"sfx/ui/menu_select.wav");
    curStatId = 0;
    onResize();

    // Opening: the window drops in from above, then the hints fade in.
    rt::Float y = fb->get_y();
    fb->set_y(y - stageHeight());
    fControlLabel->alpha = 0;
    g2d::Object* box = fb;
    g2d::Object* hintBar = fControlLabel;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt, y,
                libs::misc::TType::TBurnIn, SLIDE_MS)
        ->end([self, hintBar] {
            self->tw->create(hintBar, &g2d::Object::alpha, std::nullopt, 1, std::nullopt, HINT_FADE_MS);
        });
    return this;
}

void StatsPanel::closePanel() {
    playUI(u"sfx/ui/menu_back.wav", 1);
    tw->create(static_cast<g2d::Object*>(fControlLabel), &g2d::Object::alpha, std::nullopt, 0, std::nullopt,
               HINT_FADE_MS);
    g2d::Object* box = fb;
    StatsPanel* self = this;
    tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt,
                fb->get_y() - stageHeight(), libs::misc::TType::TBurnIn, SLIDE_MS)
        ->end([self] { self->destroy(); });
    if (pr::Game::ME) pr::Game::ME->resume();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
}

void StatsPanel::playUI(const rt::String& path, rt::Float volume) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(path)->toSound(), volume);
}

// -- layout --

void StatsPanel::buildPageList() {
    rt::Float ps = get_pixelScale();
    categoryMask->width = trunc(fStats->minWidth.value_or(0) * 0.35);
    categoryMask->height = trunc(stageHeight() * 0.7);
    rt::Int w = categoryMask->width - trunc(ps * 30);
    fCategory->set_minWidth(w);
    fCategory->set_maxWidth(w);
    fCategory->set_paddingLeft(trunc(ps * 5));
    fCategory->set_paddingRight(trunc(ps * 5));
    fCategory->set_verticalSpacing(trunc(ps * 3));

    fCategory->removeChildren();
    stats = new rt::Array<Text*>();
    for (rt::Int i = 0; i < PAGE_COUNT; i++) {
        stats->push(Assets::makeText(tr(rt::String::fromUnits(PAGE_TITLES[i])), 0xFFFFFF, true, fCategory));
        if (i == 0 || i == 3 || i == 8) fCategory->addSpacing(trunc(ps * 10));
    }
    StatsPanel* self = this;
    for (rt::Int i = 0; i < stats->length(); i++) {
        Text* t = stats->get(i);
        t->get_textWidth();
        rt::Int tw = trunc(t->get_scaleX() * t->calcWidth);
        rt::Int th = trunc(t->get_scaleY() * t->calcHeight);
        // Slightly larger than the title, so a tap beside it still selects it.
        auto* area = g2d::Interactive::create(tw * 1.2, th * 1.5, t);
        area->set_x(-tw * 0.1);
        area->set_y(-th * 0.25);
        area->onClick = [self, i](gcore::Event*) { self->select(i); };
    }
}

void StatsPanel::buildPage() {
    rt::Float ps = get_pixelScale();
    contentMask->width = trunc(fStats->minWidth.value_or(0) * 0.65) - (scrollWidth + trunc(ps * 10));
    contentMask->height = trunc(stageHeight() * 0.7);
    contentBox->onResize(contentMask->width, contentMask->height);

    rt::Int w = contentMask->width - trunc(ps * 30);
    fContent->set_minWidth(w);
    fContent->set_maxWidth(w);
    fContent->set_padding(trunc(ps * 3));
    fContent->set_verticalSpacing(trunc(ps * gui(u"st_spacingContent")));

    fContent->removeChildren();
    switch (static_cast<StatCat>(curStatId)) {
        case StatCat::MetaUpgrade: showMetaUpgrade(); break;
        case StatCat::Weapons: showWeapons(); break;
        case StatCat::Skills: showSkills(); break;
        case StatCat::Perks: showPerks(); break;
        case StatCat::General: showGeneral(); break;
        case StatCat::Exploration: showExploration(); break;
        case StatCat::Biomes: showBiomes(); break;
        case StatCat::Monsters: showMonster(); break;
        case StatCat::Death: showDeath(); break;
        case StatCat::Achievement: showAchievements(); break;
    }

    gb->set_x(0);
    gb->set_y(contentMask->height);
    gt->set_x(contentMask->width);
    gt->set_y(0);
    for (libs::gfx::slib::HSprite* shade : {gb, gt}) {
        shade->set_scaleX(ps * 0.15);
        shade->set_scaleY(static_cast<rt::Float>(contentMask->width) / frameHeight(shade));
    }
}

void StatsPanel::layoutPanels() {
    rt::Int w = trunc(gui(u"co_windowWid") * 0.01 * stageWidth());
    fStats->set_minWidth(w);
    fStats->set_maxWidth(w);
    fCategory->reflow();
    fContent->reflow();
    placeLeftBar();
    placeRightBar();
}

void StatsPanel::placeLeftBar() {
    rt::Int listH = outerHeight(fCategory);
    rt::Int H = categoryMask->height;
    rt::Float px = categoryMask->get_x(), py = categoryMask->get_y();
    scrollBarLeft->setScrollbarPos(px + pixel(10), py);
    scrollBarLeft->setScrollbarSize(scrollWidth, H);
    scrollBarLeft->setScrollbarInteractive(categoryMask->width, H, px, py);
    scrollBarLeft->set_visible(listH > H);
    scrollBarLeft->scrollSpeed = static_cast<rt::Float>(H) / (listH - H);
    scrollBarLeft->set_position(fCategory->get_y() * -100 / (listH - H));
}

void StatsPanel::placeRightBar() {
    rt::Int contentH = outerHeight(fContent);
    rt::Int H = contentMask->height;
    // The mask lies in the right-panel holder: its place in fStats is the holder's.
    rt::Float px = contentMask->parent->get_x() + contentMask->get_x();
    rt::Float py = contentMask->parent->get_y() + contentMask->get_y();
    scrollBar->setScrollbarPos(px + contentMask->width + pixel(10), py);
    scrollBar->setScrollbarSize(scrollWidth, H);
    scrollBar->setScrollbarInteractive(scrollWidth + contentMask->width + pixel(20), H, px, py);
    scrollBar->set_visible(contentH > H);
    scrollBar->scrollSpeed = static_cast<rt::Float>(H) / (contentH - H);
    scrollBar->set_position(fContent->get_y() * -100 / (contentH - H));
}

void StatsPanel::onResize() {
    Process::onResize();
    rt::Float ps = get_pixelScale();
    fCategory->set_x(trunc(ps * 30));
    fStats->reflow();

    fb->getProperties(title)->paddingBottom = trunc(ps * 5);
    title->onResize();
    line->set_scaleX((fStats->minWidth.value_or(0) - trunc(ps * 12)) / static_cast<rt::Float>(frameWidth(line)));
    line->set_scaleY(ps);

    rt::Int h = trunc(fControlLabel->get_y() * 0.7);
    fb->set_minHeight(h);
    fb->set_maxHeight(h);
    fb->reflow();
    fb->set_verticalSpacing(trunc(ps * 2));

    UIBox* box = fb->box;
    fb->set_x((stageWidth() - box->wid - 2 * trunc(box->get_pixelScale() * box->padH)) >> 1);
    fb->set_y(trunc(ps * 20));

    selection->set_scaleX(ps);
    selection->set_scaleY(ps);
    select(curStatId);
    placeRightBar();
}

// -- navigation --

void StatsPanel::select(rt::Int id) {
    rt::Int n = stats->length();
    if (id == n) id = 0;
    if (id < 0) id = n - 1;
    if (id != curStatId) playUI(u"sfx/ui/menu_click1.wav", 0.5);
    curStatId = id;

    fContent->set_y(0);
    fStats->reflow();

    updateCursor(id);
    gt->alpha = 0;
    gb->alpha = fContent->get_y() + outerHeight(fContent) > contentMask->height ? 1 : 0;
    scrollBar->set_visible(outerHeight(fContent) > contentMask->height);
    scrollBar->set_position(0);

    Text* t = stats->get(id);
    rt::Float top = t->get_y();
    rt::Float bottom = t->get_y() + trunc(t->get_scaleY() * t->calcHeight);
    rt::Float H = categoryMask->height;
    rt::Float y = fCategory->get_y();
    rt::Int listH = outerHeight(fCategory);
    if (bottom + y > 0.75 * H && y > H - listH) {
        fCategory->set_y(-(bottom - 0.75 * H));
    } else if (y < 0 && y + top < 0.25 * H) {
        fCategory->set_y(-(top - 0.25 * H));
    }
    scrollToLeft(fCategory->get_y());
    scrollBarLeft->set_position(fCategory->get_y() / (listH - H) * -100);

    fControlLabel->reflow();
}

void StatsPanel::updateCursor(rt::Int id) {
    Text* t = stats->get(id);
    rt::Float px = fCategory->get_x() + t->get_x();
    rt::Float py = fCategory->get_y() + t->get_y();
    selection->set_x(px - pixel(5));
    selection->set_y(py + trunc(t->get_scaleY() * t->calcHeight) / 2);
}

void StatsPanel::scrollTo(rt::Float y) {
    rt::Int L = outerHeight(fContent);
    rt::Int H = contentMask->height;
    if (L < H) return;
    fContent->set_y(y);
    if (fContent->get_y() > 0) fContent->set_y(0);
    if (fContent->get_y() + L < H) fContent->set_y(H - L);
    rt::Int m = pixel(5);
    rt::Float d = gui(u"ts_speedCursor") * 1000;
    rt::Float cy = fContent->get_y();
    tw->create(static_cast<g2d::Object*>(gt), &g2d::Object::alpha, std::nullopt, cy > -m ? 0 : 1, std::nullopt, d);
    tw->create(static_cast<g2d::Object*>(gb), &g2d::Object::alpha, std::nullopt, cy + L < H + m ? 0 : 1,
               std::nullopt, d);
}

void StatsPanel::scrollToLeft(rt::Float y) {
    rt::Int L = outerHeight(fCategory);
    rt::Int H = categoryMask->height;
    if (L >= H) {
        fCategory->set_y(y);
        if (fCategory->get_y() > 0) fCategory->set_y(0);
        if (fCategory->get_y() + L < H) fCategory->set_y(H - L);
    }
    updateCursor(curStatId);
}

void StatsPanel::moveRightPanel(bool down) {
    rt::Int L = outerHeight(fContent);
    if (L < contentMask->height) return;
    rt::Float s = 5;
    if (controller && !controller->locked() && padPresent()) {
        rt::Float v = stickSum();
        if (v != 0) s = down ? -5 * v : 5 * v;
    }
    rt::Float step = trunc(s * get_pixelScale()) * tmod;
    fContent->set_y(fContent->get_y() + (down ? -step : step));
    scrollTo(fContent->get_y());
    if (scrollBar) scrollBar->set_position(fContent->get_y() / (L - contentMask->height) * -100);
}

bool StatsPanel::padPresent() {
    tool::Controller* c = Boot::ME->controller;
    return c->gc && c->gc->device;
}

rt::Float StatsPanel::stickSum() {
    tool::Controller* c = Boot::ME->controller;
    if (!controller || !c->gc || !c->gc->device || !libs::gfx::GamePad::MAPPING) return 0;
    gcore::Pad* pad = c->gc->device;
    rt::Float dead = controller->rightZudeZone ? std::clamp(*controller->rightZudeZone, 0.0, 1.0) : c->gc->zudeZone;
    rt::Float sum = 0;
    rt::Array<rt::Int>* inputs = controller->getCameraSticks(true);
    for (rt::Int i = 0; i < inputs->length(); i++) {
        rt::Int index = libs::gfx::GamePad::MAPPING->get(inputs->get(i));
        if (index < 0 || index >= pad->values->length()) continue;
        rt::Float v = pad->values->get(index);
        if (std::abs(v) >= dead) sum += v;
    }
    return sum;
}

void StatsPanel::onListScroll(rt::Float ratio) {
    rt::Float range = outerHeight(fCategory) - categoryMask->height;
    rt::Float e = range * ratio;
    if (!std::isnan(e) && e > range) e = range;
    scrollToLeft(-e);
}

void StatsPanel::onContentScroll(rt::Float ratio) {
    rt::Float range = outerHeight(fContent) - contentMask->height;
    rt::Float e = range * ratio;
    if (!std::isnan(e) && e > range) e = range;
    scrollTo(-e);
}

// -- per frame --

void StatsPanel::stepList(rt::Int action, bool atEnd, rt::Int delta) {
    bool step = atEnd ? controller->isPressed(action) : controller->isDown(action) && !cd->has(REPEAT_LOCK);
    if (!step) return;
    select(curStatId + delta);
    cd->setS(REPEAT_LOCK, cd->has(REPEAT_WINDOW) ? REPEAT_NEXT_S : REPEAT_FIRST_S);
    cd->setS(REPEAT_WINDOW, REPEAT_WINDOW_S);
}

void StatsPanel::update() {
    Process::update();
    if (!controller) return;
    stepList(ACT_DOWN, curStatId >= PAGE_COUNT - 1, 1);
    if (!controller) return;
    stepList(ACT_UP, curStatId < 1, -1);
    if (!controller->isDown(ACT_DOWN) && !controller->isDown(ACT_UP)) cd->unset(REPEAT_WINDOW);

    bool stick = !controller->locked() && padPresent();
    if (controller->isDown(ACT_MAP_DOWN) || (stick && stickSum() < 0)) moveRightPanel(true);
    if (controller->isDown(ACT_MAP_UP) || (stick && stickSum() > 0)) moveRightPanel(false);
    if (controller->isPressed(ACT_CANCEL)) closePanel();
}

void StatsPanel::postUpdate() {
    Process::postUpdate();
    selection->alpha = 0.8 + 0.2 * std::cos(ftime * 0.1 * gui(u"co_blinkCursorSpeed"));
}

void StatsPanel::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    // Once the HUD exists, the running game's HUD fades back in here.
}

// -- rows --

void StatsPanel::addStatRow(const rt::String& label, const rt::String& value) {
    rt::Float ps = get_pixelScale();
    g2d::Flow* row = g2d::Flow::create(fContent);
    // Consecutive rows are pulled together.
    if (fContent->numChildren() >= 2) fContent->getProperties(row)->paddingTop = -trunc(ps * gui(u"st_counterReducing"));
    Text* l = Assets::makeText(label, 0xFFFFFF, true, row);
    rt::Int w = trunc(fContent->minWidth.value_or(0) * 0.75);
    row->getProperties(l)->minWidth = w;
    l->maxWidthWanted = w;
    l->onResize();
    Assets::makeText(u"{" + value + u"@PE}", 0xFFFFFF, true, row);
}

libs::gfx::slib::HSprite* StatsPanel::addSeparatorLine() {
    auto* s = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, fContent);
    s->pivot->setCenterRatio(0, 0);
    s->set_scaleX(fContent->minWidth.value_or(0) - 2 * fContent->paddingLeft);
    s->set_scaleY(get_pixelScale());
    s->alpha = gui(u"co_alphaLine");
    return s;
}

rt::String StatsPanel::share(rt::Int count, rt::Int total, rt::Int decimals) {
    rt::Float pct = 0;
    if (total != 0) {
        rt::Float p = std::pow(10.0, decimals);
        pct = libs::MLib::round(static_cast<rt::Float>(count) / total * 100 * p) / p;
    }
    return rt::String::ofInt(count) + u" (" + rt::String::ofFloat(pct) + u"%)";
}

// -- pages: permanent upgrades, weapons, skills, perks --

void StatsPanel::addItemRow(tool::InventItem* item, rt::DynRecord* row) {
    rt::Float ps = get_pixelScale();
    g2d::Flow* line = g2d::Flow::create(fContent);
    line->set_paddingLeft(trunc(ps * 2));
    line->set_horizontalSpacing(trunc(ps * 3));
    line->set_verticalAlign(g2d::FlowAlign::Top);
    // The icon in a cell the size of the HUD's item slot. Once the HUD's item slot exists, the
    // row shows the item through it (background, tier colours and upgrade level, no ammunition).
    g2d::Flow* cell = g2d::Flow::create(line);
    cell->set_minWidth(trunc(ps * ICON_CELL));
    cell->set_minHeight(trunc(ps * ICON_CELL));
    cell->set_horizontalAlign(g2d::FlowAlign::Middle);
    cell->set_verticalAlign(g2d::FlowAlign::Middle);
    icon::Icon* pic = icon::Icon::createItemIcon(item->getItemKind(), cell);
    pic->set_scaleX(ps);
    pic->set_scaleY(ps);

    g2d::Flow* column = g2d::Flow::create(line);
    column->set_paddingTop(-trunc(ps * 3));
    column->set_verticalSpacing(trunc(ps * 2));
    column->set_isVertical(true);
    rt::Int w = fContent->maxWidth.value_or(0) - fContent->paddingLeft - fContent->paddingRight -
                line->horizontalSpacing - trunc(ps * ICON_CELL);
    auto* texts = new rt::Array<Text*>();
    texts->push(Assets::makeText(item->getOnlyName(), 0xFFFFFF, true, column));
    texts->push(Assets::makeText(item->getGameplayDesc(), 0xFFFFFF, false, column));
    rt::Dyn flavour = row ? row->get(u"ambiantDesc") : rt::Dyn();
    if (!flavour.isNull() && !flavour.asString().isNull())
        texts->push(Assets::makeText(tr(flavour.asString()), colorOf(u"ST"), false, column));
    for (Text* t : *texts) {
        t->maxWidthWanted = w;
        t->onResize();
    }
}

void StatsPanel::addMetaItemRow(g2d::Tile* tile, const rt::String& name, const rt::String& desc) {
    rt::Float ps = get_pixelScale();
    g2d::Flow* line = g2d::Flow::create(fContent);
    line->set_horizontalSpacing(trunc(ps * 3));
    line->set_verticalAlign(g2d::FlowAlign::Top);
    g2d::Bitmap* pic = g2d::Bitmap::create(tile, line);
    pic->color->set(1, 1, 1, 1);
    pic->set_scaleX(ps);
    pic->set_scaleY(ps);

    g2d::Flow* column = g2d::Flow::create(line);
    column->set_paddingTop(-trunc(ps * 3));
    column->set_verticalSpacing(trunc(ps * 2));
    column->set_isVertical(true);
    rt::Int w = trunc(fContent->maxWidth.value_or(0) - (fContent->paddingLeft + fContent->paddingRight) -
                      pic->get_scaleX() * (tile ? tile->width : 0) - line->horizontalSpacing);
    Text* n = Assets::makeText(name, 0xFFFFFF, true, column);
    Text* d = Assets::makeText(desc, colorOf(u"ST"), false, column);
    for (Text* t : {n, d}) {
        t->maxWidthWanted = w;
        t->onResize();
    }
}

void StatsPanel::showItemPage(const char16_t* blueprintLabel, rt::Int blueprints, const char16_t* unlockedLabel,
                              rt::Int unlocked, rt::Array<rt::String>* ids, bool droppableOnly) {
    addStatRow(tr(rt::String::fromUnits(blueprintLabel)), blueprints);
    addStatRow(tr(rt::String::fromUnits(unlockedLabel)), unlocked);
    addSeparatorLine();
    for (const rt::String& id : *ids) {
        rt::DynRecord* row = Data::item->resolve(id, true);
        if (droppableOnly && (!row || !cdb::Row::getBool(row, u"droppable"))) continue;
        addItemRow(tool::InventItem::fromItem(id), row);
    }
}

void StatsPanel::showWeapons() {
    showItemPage(u"4ba2a21cc1167d6b8f5649ef2737a3fffca8c4a4", userStats->weaponBlueprintBring,
                 u"59105b8d1031a26821d62712668c0224b64519f8", userStats->get_weaponsUnlocked(game),
                 itemMeta->getAllUnlockedWeapons(), false);
}

void StatsPanel::showSkills() {
    showItemPage(u"b833b9d78ad7985104d9e093ff83dfd6cdf6878a", userStats->activeBlueprintBring,
                 u"845c8f9c4a206db1a8b5000d29aad9c7547ab298", userStats->get_activesUnlocked(game),
                 itemMeta->getAllUnlockedSkills(), false);
}

void StatsPanel::showPerks() {
    showItemPage(u"58f3d698b398b353517b4e453af14a9b5e35b445", userStats->perksBlueprintBring,
                 u"8f75218d9487e8a09e5adc56eab7fb622eca330f", userStats->get_perksUnlocked(game),
                 itemMeta->getAllUnlockedPerks(), true);
}

void StatsPanel::addUpgradeRow(const rt::String& id) {
    rt::DynRecord* row = Data::item->resolve(id);
    rt::String rowId = cdb::Row::getString(row, u"id");
    addMetaItemRow(Assets::getItem(rowId), tr(cdb::Row::getString(row, u"name")),
                   tool::InventItem::fromItem(rowId)->getGameplayDesc());
}

void StatsPanel::showMetaUpgrade() {
    // Meta keys.
    rt::Array<rt::String>* keys = itemMeta->getAllMetaKeys();
    for (const rt::String& id : *keys) {
        rt::DynRecord* row = Data::item->resolve(id);
        addMetaItemRow(Assets::getItem(id), tr(cdb::Row::getString(row, u"name")),
                       tr(cdb::Row::getString(row, u"gameplayDesc")));
    }
    addSeparatorLine()->set_visible(keys->length() > 0);

    // Upgrade levels: the item of the level reached.
    static const char16_t* const FLASKS[] = {u"Flask1", u"Flask2", u"Flask3", u"Flask4"};
    static const char16_t* const MONEY[] = {u"Money1", u"Money2", u"Money3", u"Money4", u"Money5"};
    static const char16_t* const RECYCLING[] = {u"Recycling1", u"Recycling2"};
    struct Level {
        rt::Int count;
        const char16_t* const* ids;
        rt::Int n;
    } levels[] = {{itemMeta->getHealingsCount(), FLASKS, 4},
                  {itemMeta->getMetaMoneyCount(), MONEY, 5},
                  {itemMeta->getRecycleCount(), RECYCLING, 2}};
    bool any = false;
    for (const Level& l : levels) {
        if (l.count < 1) continue;
        addUpgradeRow(rt::String::fromUnits(l.ids[std::min(l.count, l.n) - 1]));
        any = true;
    }
    addSeparatorLine()->set_visible(any);

    // Random starting equipment, then shop upgrades (no rule after them).
    any = false;
    for (const char16_t* id : {u"RandomCC", u"RandomBow", u"RandomShield"}) {
        if (!itemMeta->hasUnlockedItem(rt::String::fromUnits(id))) continue;
        addUpgradeRow(rt::String::fromUnits(id));
        any = true;
    }
    addSeparatorLine()->set_visible(any);
    for (const char16_t* id : {u"ShopRerolls", u"ShopCategories"})
        if (itemMeta->hasUnlockedItem(rt::String::fromUnits(id))) addUpgradeRow(rt::String::fromUnits(id));
}

// -- pages: general, exploration, biomes --

void StatsPanel::showGeneral() {
    UserStats* s = userStats;
    addStatRow(tr(u"85eaf04ef4aca230dad95f5b41711e858b9fea0b"), s->runs);
    addStatRow(tr(u"b95d98c89f60b518ddaed3a43da4db3e5a5e11c6"), share(s->runsCompleted, s->runs, 2));
    addSeparatorLine();
    addStatRow(tr(u"437bbe8458d18514cdfe5a69ab8790049cf7e04e"), s->greaterQuantityGold);
    addStatRow(tr(u"ad5149b6a8c343c180c42a2cfad5491fbe63d7ac"), s->goldEarned);
    addStatRow(tr(u"cdff6139c34922e6b7895eb035d48467fa4e5bba"), s->goldSpent);
    addSeparatorLine();
    addStatRow(tr(u"f2fc35f45d1d8d03630a5f5af7e8795cdd355d0e"), s->greaterQuantityCell);
    addStatRow(tr(u"94ca5559c5209acd002ec91761165d40f247b7f0"), s->dezizEarned);
    addStatRow(tr(u"880cae02c1c74ebb5abab00adb99aecead8e9677"), s->dezizSpent);
    addSeparatorLine();
    addStatRow(tr(u"a5e48b9b9f2264e25f9f5984e67137cf51775d68"), s->teleportation);
    addStatRow(tr(u"d96b0c8e709ac5bedb9a3500d8fb254844a2487f"), s->healUsed);
    addStatRow(tr(u"a44e9e6d7874897ef88096a47d8ef0d90951f31f"), s->curseSurvived);
}

void StatsPanel::showExploration() {
    UserStats* s = userStats;
    addStatRow(tr(u"3d537592eaecf69ff22ac3541a84a20f68f1a376"), s->normalChestOpened);
    addStatRow(tr(u"f97a72fa9e020c41ecd427b08631392cc67bdc47"), s->cursedChestOpened);
    addSeparatorLine();
    addStatRow(tr(u"c1e029d2efaf09fca036e171e999867435486928"), s->secretPortalOpened);
    rt::Int ch = s->challengeSucceded + s->challengeFailed;
    addStatRow(tr(u"45b96be5f3f8067de65c751a12369d05c0a94d58"), share(s->challengeSucceded, ch, 1));
    addStatRow(tr(u"d0a28070764309e97027d09327167c23b6a42d56"), share(s->challengeFailed, ch, 1));
    addSeparatorLine();
    rt::Int td = s->timedDoorChallSucceeded + s->timedDoorChallFailed;
    addStatRow(tr(u"d5c6e332edaf0e20eb9a8ba7aee5ce116c0d528f"), share(s->timedDoorChallSucceeded, td, 1));
    addStatRow(tr(u"d24af85460d983bc83fb4c895b247013c98ae06b"), share(s->timedDoorChallFailed, td, 1));
    addSeparatorLine();
    rt::Int pk = s->perfectKillsChallSucceeded + s->perfectKillsChallFailed;
    addStatRow(tr(u"22a1549eb07c666a47ac45f631a288c5f7f1fe5a"), share(s->perfectKillsChallSucceeded, pk, 1));
    addStatRow(tr(u"df150a590e235120409feff10958c865794e15c4"), share(s->perfectKillsChallFailed, pk, 1));
}

void StatsPanel::showBiomes() {
    rt::Array<BiomeStat*>* biomes = userStats->biomes;
    for (rt::Int i = 0; i < biomes->length(); i++) {
        BiomeStat* b = biomes->get(i);
        rt::DynRecord* row = Data::level ? Data::level->resolve(b->id, true) : nullptr;
        // Biomes that left the sheet, and the levels that are not main biomes, are not listed.
        if (!row || cdb::Row::getInt(row, u"group") != 0) continue;
        addStatRow(tr(cdb::Row::getString(row, u"name")), b->reached);
    }
}

// -- pages: monsters, deaths --

void StatsPanel::showMonster() {
    rt::Array<MonsterStat*>* monsters = userStats->monsters;
    rt::Int kills = 0, elites = 0;
    for (rt::Int i = 0; i < monsters->length(); i++) {
        kills += monsters->get(i)->killed;
        elites += monsters->get(i)->elites;
    }
    addStatRow(tr(u"745874922ffd426a23f01358ab65e00b26c46ecc"), kills);
    addStatRow(tr(u"23f91a042c7d10fb630288c8ae4297fa14605888"), elites);
    if (!Data::mob) return;
    rt::Array<rt::DynRecord*>* rows = Data::mob->byIndex;
    // Sheet order is the display order.
    for (rt::Int r = 0; r < rows->length(); r++) {
        rt::DynRecord* row = rows->get(r);
        if (!cdb::Row::getBool(row, u"active")) continue;
        rt::String id = cdb::Row::getString(row, u"id");
        MonsterStat* stat = nullptr;
        for (rt::Int i = 0; i < monsters->length() && !stat; i++)
            if (monsters->get(i)->id == id) stat = monsters->get(i);
        if (!stat) continue;
        rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
        if (props && cdb::Row::getOptBool(props, u"hideInStatPanel").value_or(false)) continue;
        addMonsterEntry(row, stat);
    }
}

void StatsPanel::addMonsterEntry(rt::DynRecord* mobRow, MonsterStat* stat) {
    rt::Float ps = get_pixelScale();
    libs::gfx::slib::HSprite* portrait = nullptr;
    try {
        libs::gfx::slib::SpriteLib* lib = Assets::lib ? Assets::lib->get(u"atlas/monsters.atlas") : nullptr;
        if (!lib) throw rt::Error(u"no monster library");
        portrait = libs::gfx::slib::HSprite::create(lib, stat->id, 0);
        portrait->pivot->setCenterRatio(0, 0);
    } catch (const rt::Error&) {
        portrait = nullptr;
        rt::Trace::write(u"ui.StatsPanel.createMob: " + stat->id);
    }

    addSeparatorLine();
    g2d::Flow* entry = g2d::Flow::create(fContent);
    entry->set_verticalAlign(g2d::FlowAlign::Middle);

    g2d::Flow* cell = g2d::Flow::create(entry);
    cell->set_horizontalAlign(g2d::FlowAlign::Middle);
    cell->set_verticalAlign(g2d::FlowAlign::Middle);
    if (portrait) {
        portrait->set_scaleX(ps * 0.5);
        portrait->set_scaleY(ps * 0.5);
        cell->addChild(portrait);
    }
    rt::Int W = fContent->minWidth.value_or(0);
    cell->set_maxWidth(trunc(W * 0.25));
    cell->set_minWidth(trunc(W * 0.25));
    cell->set_minHeight(trunc(ps));
    cell->reflow();

    g2d::Flow* column = g2d::Flow::create(entry);
    column->set_isVertical(true);
    column->set_verticalSpacing(trunc(ps * 3));
    Assets::makeText(tr(cdb::Row::getString(mobRow, u"name")), colorOf(u"MO"), true, column);
    rt::Int labelW = trunc(W * 0.75 - cell->minWidth.value_or(0));
    const char16_t* labels[2] = {u"b8fd8ad2eb87294760c4ff94c087b183543f24b9",
                                 u"84c7608da6b5199d031cab4fc38252a06687ddfd"};
    rt::Int values[2] = {stat->killed, stat->killedBy};
    for (rt::Int k = 0; k < 2; k++) {
        g2d::Flow* counter = g2d::Flow::create(column);
        Text* l = Assets::makeText(tr(rt::String::fromUnits(labels[k])), 0xFFFFFF, true, counter);
        counter->getProperties(l)->minWidth = labelW;
        l->maxWidthWanted = labelW;
        l->onResize();
        Assets::makeText(u"{" + rt::String::ofInt(values[k]) + u"@PE}", 0xFFFFFF, true, counter);
    }
    column->reflow();
    entry->reflow();
}

void StatsPanel::showDeath() {
    UserStats* s = userStats;
    rt::Int byMonsters = 0;
    for (rt::Int i = 0; i < s->monsters->length(); i++) byMonsters += s->monsters->get(i)->killedBy;
    rt::Int total = byMonsters + s->deathByTrap + s->deathByTrapCL + s->deathByFatalFall + s->deathByInfection +
                    s->deathBySuicide;
    addStatRow(tr(u"98e348417b8897414f3128cdf0a14b231dd1ceb3"), total);
    addStatRow(tr(u"00523d81aef30c1f90478d51ab63f80b2afa9b94"), share(byMonsters, total, 1));
    addStatRow(tr(u"bf044e25c3394b22a65a1f3795db063e50a631b3"), share(s->deathByTrap, total, 1));
    addStatRow(tr(u"8dec21c99f5abfc3951951348c147a8222a6e888"), share(s->deathByTrapCL, total, 1));
    addStatRow(tr(u"21dd4567293f643eadae4eb797e7e15eb285314f"), share(s->deathByFatalFall, total, 1));
    addStatRow(tr(u"23400281b079e80947e4b0c4190ef3e4a173e57b"), share(s->deathByInfection, total, 1));
    addStatRow(tr(u"995a98c856f91fc5707a7c9f8aabfca84c09140e"), share(s->deathBySuicide, total, 1));
    addSeparatorLine();
    addStatRow(tr(u"c2e03d7c7897c5ee19929b7601158ba237d752ff"), s->dezizLost);
}

// -- page: achievements --

void StatsPanel::showAchievements() {
    rt::Int next = 0;
    for (rt::Int i = 0; i < 121; i++) {
        addAchievementRow(ACHIEVEMENT_ROWS[i]);
        if (next < 5 && i + 1 == ACHIEVEMENT_SEPARATORS_AFTER[next]) {
            addSeparatorLine();
            next++;
        }
    }
}

void StatsPanel::addAchievementRow(const AchievementRow& a) {
    rt::Float ps = get_pixelScale();
    bool has = Achievements::hasAchievement(a.id);
    g2d::Flow* row = g2d::Flow::create(fContent);
    row->set_horizontalSpacing(trunc(ps * 3));
    row->set_verticalAlign(g2d::FlowAlign::Middle);

    rt::String name = achievements::nameOf(a.id);
    g2d::Tile* tile;
    rt::Int rune = 0;
    if (a.id == EAchievement::FEAT_ENDGAME_BOSSRUNE_1) rune = 1;
    if (a.id == EAchievement::FEAT_ENDGAME_BOSSRUNE_2) rune = 2;
    if (a.id == EAchievement::FEAT_ENDGAME_BOSSRUNE_3) rune = 3;
    if (a.id == EAchievement::FEAT_ENDGAME_BOSSRUNE_4) rune = 4;
    if (rune > 0 && has) {
        tile = Assets::achievements->getTile(u"FEAT_ENDGAME_BOSSRUNE", rune);
    } else {
        tile = Assets::achievements->getTile(has ? name : name + u"Off", 0);
    }
    g2d::Bitmap* icon = g2d::Bitmap::create(tile, row);
    icon->set_scaleX(ps * 0.5);
    icon->set_scaleY(ps * 0.5);

    g2d::Flow* column = g2d::Flow::create(row);
    column->set_paddingTop(-trunc(ps * 3));
    column->set_verticalSpacing(trunc(ps * 2));
    column->set_isVertical(true);

    rt::Float W = fContent->maxWidth.value_or(0);
    rt::Int w = trunc(W - fContent->paddingLeft - fContent->paddingRight - tile->width * icon->get_scaleX() -
                      row->horizontalSpacing);
    bool masked = a.hidden && !has;
    Text* nameText = Assets::makeText(masked ? tr(MSG_HIDDEN) : Lang::getAchievementName(a.id), 0xFFFFFF, true, column);
    nameText->maxWidthWanted = w;
    nameText->onResize();
    Text* desc = Assets::makeText(masked ? tr(MSG_HIDDEN) : Lang::getAchievementDesc(a.id), colorOf(u"ST"), false, column);
    desc->maxWidthWanted = w;
    desc->onResize();
    if (!has) column->alpha = 0.5;
}

#define VV_ROW(id, hidden) {EAchievement::id, hidden}
const StatsPanel::AchievementRow StatsPanel::ACHIEVEMENT_ROWS[121] = {
    // Biomes reached and their feats.
    VV_ROW(BIOME_REACHED_COURTYARD, false), VV_ROW(BIOME_REACHED_PRISONROOF, false),
    VV_ROW(BIOME_REACHED_BRIDGE, false), VV_ROW(BIOME_REACHED_OSSUARY, false), VV_ROW(BIOME_REACHED_SEWERS, false),
    VV_ROW(BIOME_REACHED_SEWERSDEPTH, false), VV_ROW(BIOME_REACHED_BEHOLDERPIT, false),
    VV_ROW(BIOME_REACHED_GREENHOUSE, false), VV_ROW(BIOME_REACHED_SWAMP, false),
    VV_ROW(BIOME_REACHED_SWAMPHEART, false), VV_ROW(BIOME_REACHED_TUMULUS, false), VV_ROW(BIOME_REACHED_CLIFF, false),
    VV_ROW(BIOME_REACHED_VUZARERA, false), VV_ROW(BIOME_REACHED_STILTVILLAGE, false),
    VV_ROW(BIOME_REACHED_CEMETERY, false), VV_ROW(BIOME_REACHED_ANCIENTTEMPLE, false),
    VV_ROW(BIOME_REACHED_CRYPT, false), VV_ROW(BIOME_REACHED_PRISONDEPTH, false),
    VV_ROW(BIOME_REACHED_PRISONCORRUPT, false), VV_ROW(BIOME_REACHED_CLOCKTOWER, false),
    VV_ROW(BIOME_REACHED_TOPCLOCKTOWER, false), VV_ROW(BIOME_REACHED_CAVERN, false), VV_ROW(BIOME_REACHED_GIANT, false),
    VV_ROW(BIOME_REACHED_DISTILLERY, false), VV_ROW(BIOME_REACHED_CASTLE, false), VV_ROW(BIOME_REACHED_THRONE, false),
    VV_ROW(BIOME_REACHED_ASTROLAB, true), VV_ROW(BIOME_REACHED_OBSERVATORY, true),
    VV_ROW(BIOME_REACHED_SHIPWRECK, false), VV_ROW(BIOME_REACHED_LIGHTHOUSE, false),
    VV_ROW(BIOME_REACHED_QUEENARENA, false), VV_ROW(BIOME_REACHED_BANK, false), VV_ROW(FEAT_DEBT, false),
    VV_ROW(FIGHT_BEAT_MIMIC, true), VV_ROW(BIOME_REACHED_PGARDEN, false), VV_ROW(BIOME_REACHED_PCASTLE, false),
    VV_ROW(BIOME_REACHED_DEATH, false), VV_ROW(BIOME_REACHED_RIRAD, false), VV_ROW(FIGHT_BEAT_DEATH, true),
    VV_ROW(FIGHT_BEAT_DEATH_NODAMAGE, true), VV_ROW(FIGHT_BEAT_RIRAD, true), VV_ROW(FIGHT_BEAT_RIRAD_BEAST, true),
    VV_ROW(FIGHT_BEAT_RIRAD_NODAMAGE, true), VV_ROW(FEAT_CAT_KILL_DEATH, true), VV_ROW(FEAT_AXE_KILL_WWOLF, false),
    VV_ROW(FEAT_MLASHR_KILL_RIRAD, true), VV_ROW(FEAT_BIBLE_MULTI_HIT, false),
    // Runes.
    VV_ROW(EXPLO_GETRUNE_VINE, false), VV_ROW(EXPLO_GETRUNE_TELEPORT, false), VV_ROW(EXPLO_GETRUNE_SCORING, false),
    VV_ROW(EXPLO_GETRUNE_WALLGRAB, false), VV_ROW(EXPLO_GETRUNE_BREAKGROUND, false),
    // Boss fights.
    VV_ROW(FIGHT_BEAT_BEHEMOTH, false), VV_ROW(FIGHT_BEAT_BEHEMOTH_NODAMAGE, true), VV_ROW(FIGHT_BEAT_MAMATICK, true),
    VV_ROW(FIGHT_BEAT_MAMATICK_NODAMAGE, true), VV_ROW(FIGHT_BEAT_VUZARERA, false),
    VV_ROW(FIGHT_BEAT_VUZARERA_NODAMAGE, false), VV_ROW(FIGHT_BEAT_VUZARERA_NOBOUNCE, true),
    VV_ROW(FIGHT_BEAT_BEHOLDER, false), VV_ROW(FIGHT_BEAT_BEHOLDER_NODAMAGE, true), VV_ROW(FIGHT_BEAT_BERSERK, false),
    VV_ROW(FIGHT_BEAT_BERSERK_NODAMAGE, true), VV_ROW(FIGHT_BEAT_GIANT, false), VV_ROW(FIGHT_BEAT_GIANT_NODAMAGE, true),
    VV_ROW(FIGHT_BEAT_KINGSHAND, false), VV_ROW(FIGHT_BEAT_KINGSHAND_NODAMAGE, true),
    VV_ROW(FIGHT_BEAT_COLLECTOR, true), VV_ROW(FIGHT_BEAT_COLLECTOR_NODAMAGE, true), VV_ROW(FIGHT_BEAT_QUEEN, false),
    VV_ROW(FIGHT_BEAT_QUEEN_NODAMAGE, true), VV_ROW(FIGHT_BEAT_QUEEN_FALL, true), VV_ROW(FIGHT_BEAT_QUEEN_CARDS, true),
    VV_ROW(FIGHT_BEAT_QUEEN_COSTUME, true), VV_ROW(FIGHT_BEAT_AMAZONS, false),
    VV_ROW(FIGHT_BEAT_AMAZONS_NODAMAGE, true), VV_ROW(FIGHT_BEAT_100_ELITES, false),
    // Equipment, first discoveries, boss-rune pick-ups.
    VV_ROW(EQUIP_UNLOCK_10_WEAPONS, false), VV_ROW(EQUIP_UNLOCK_10_ACTIVES, false), VV_ROW(EQUIP_ENDGAME_YOLO, true),
    VV_ROW(EQUIP_ENDGAME_CURSEDSWORD, true), VV_ROW(EXPLO_FIRST_TIMEDDOOR, false),
    VV_ROW(EXPLO_FIRST_RIFTCHALLENGE, false), VV_ROW(EXPLO_FIRST_SECRETZONE, false),
    VV_ROW(EXPLO_GETBOSSRUNE_FIRST, true), VV_ROW(EXPLO_GETBOSSRUNE_SECOND, true),
    VV_ROW(EXPLO_GETBOSSRUNE_THIRD, true), VV_ROW(EXPLO_GETBOSSRUNE_FOURTH, true),
    VV_ROW(EXPLO_GETBOSSRUNE_FIFTH, true),
    // Boss-rune feats.
    VV_ROW(FEAT_ENDGAME_BOSSRUNE_1, true), VV_ROW(FEAT_ENDGAME_BOSSRUNE_2, true), VV_ROW(FEAT_ENDGAME_BOSSRUNE_3, true),
    VV_ROW(FEAT_ENDGAME_BOSSRUNE_4, true),
    // Feats.
    VV_ROW(FEAT_KILLWITH_ELEVATOR, false), VV_ROW(FEAT_KILLYOURSELF_ELEVATOR, true),
    VV_ROW(FEAT_KILLYOURSELF_NOPE, false), VV_ROW(FEAT_DEATH_LOST_100_DEZIZ, true), VV_ROW(FEAT_DIVE_SPIKES, true),
    VV_ROW(FEAT_ENDGAME_STARTWEAPON, true), VV_ROW(FEAT_SURVIVE_CURSE, false), VV_ROW(FEAT_COMPLETE_1_DAILYRUN, false),
    VV_ROW(FEAT_EXPLODE_MUSHROOM_BOI, true), VV_ROW(FEAT_SACRIFICE_MUSHROOM_BOI, true),
    VV_ROW(FEAT_ENDGAME_NOKILL_MUSHROOM_BOI, false), VV_ROW(FEAT_PRISON_NOBREAK_DOOR, true),
    VV_ROW(FEAT_KILLWITH_BARREL, false), VV_ROW(FEAT_FINISHLEVEL_NOLAUNCHER, false),
    VV_ROW(FEAT_NECROMANT_REVIVE_3_MOBS, false), VV_ROW(FEAT_FLYINGSWORD_JEALOUSY, true),
    VV_ROW(FEAT_LIGHTNING_WATER_KILL, false), VV_ROW(FEAT_COMBO_SICKLES, false), VV_ROW(FEAT_PENDULO_TRAP_KILL, false),
    VV_ROW(FEAT_COSTUME_REQUIRED, true), VV_ROW(FEAT_SERVANT_COSTUME, false), VV_ROW(FEAT_TWO_PETS, false),
    VV_ROW(FEAT_ZAZORO_EVOLVE, false), VV_ROW(FEAT_ZAZORO_KILL_ZAZORO, false), VV_ROW(FEAT_KILL_PIRATE_CANNON, false),
    VV_ROW(FEAT_WRECKINGBALL_STRIKE, false), VV_ROW(FEAT_HANDHOOK_SPIKES, false), VV_ROW(FEAT_SHARK_WATER, false),
};
#undef VV_ROW

}  // namespace ui
