#include "ui/LeaderboardPanel.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Boot.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Align.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Graphics.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "gcore/Pad.h"
#include "gcore/Res.h"
#include "gcore/Timer.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/gfx/GamePad.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Trace.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/ControlIcon.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

constexpr char16_t MSG_TITLE[] = u"fc44bf679236a5ea09fd6945a78ff9144e5beb2b";
constexpr char16_t MSG_DATE[] = u"0e21509062e1764e83fae4e58d489c6f0c9c581c";
constexpr char16_t MSG_GAP[] = u"6eae3a5b062c6d0d79f070c26e6d62486b40cb46";
constexpr char16_t MSG_LOADING[] = u"a209b664efa2dc592f0a28726ac7652f4039f527";

// Scroll key repeat: at once, after 0.2 s, then every 0.06 s while the 0.3 s window runs.
constexpr rt::Int REPEAT_LOCK = libs::Cooldown::key(u"moveLock");
constexpr rt::Int REPEAT_WINDOW = libs::Cooldown::key(u"fast");

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const rt::String& id, rt::DynRecord* vars = nullptr) {
    return Lang::t ? rt::String(Lang::t->get(id, vars)) : id;
}

// The frame's share of a per-frame easing: the engine timer's frame multiplier, at most 1.
rt::Float easeStep() { return 0.2 * std::min(1.0, gcore::Timer::wantedFPS * gcore::Timer::dt); }

rt::String htmlEscape(const rt::String& s) {
    rt::String out = rt::String::empty();
    for (rt::Int i = 0; i < s.length(); i++) {
        rt::Int c = s.charCodeAt(i);
        switch (c) {
            case '&': out += u"&amp;"; break;
            case '<': out += u"&lt;"; break;
            case '>': out += u"&gt;"; break;
            case '"': out += u"&quot;"; break;
            case '\'': out += u"&#039;"; break;
            default: out += rt::String::fromCharCode(c);
        }
    }
    return out;
}

rt::Dyn fieldOf(const rt::Dyn& record, const char16_t* name) {
    if (record.kind() != rt::Dyn::Kind::Record) return rt::Dyn();
    return record.field(rt::String::fromUnits(name));
}

rt::Int intOf(const rt::Dyn& v) { return v.isNumber() ? trunc(v.asFloat()) : 0; }
bool boolOf(const rt::Dyn& v) { return v.kind() == rt::Dyn::Kind::Bool && v.asBool(); }

}  // namespace

// -- life cycle --

LeaderboardPanel* LeaderboardPanel::construct(libs::Process* owner, tool::ControllerAccess* controller,
                                              rt::Fn<void()> onHintsChange) {
    Process::construct(owner);
    ts = owner;
    altTile = g2d::Tile::fromColor(0xFFFFFF, 2, 2, 0.1);
    this->controller = controller;
    this->onHintsChange = onHintsChange;
    onResize();
    rewindDays = 0;
    isLocked = false;
    scrollPos = scrollTgt = 0;
    loadingFadePos = loadingFadeTgt = 0;
    return this;
}

void LeaderboardPanel::onDispose() {
    Process::onDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (afterDispose) afterDispose();
}

// -- showing --

bool LeaderboardPanel::set_visible(bool v) {
    if (v && !visible) {
        rewindDays = 0;
        refreshData(true);
    }
    if (onHintsChange) onHintsChange();
    visible = v;
    return v;
}

rt::Float LeaderboardPanel::shownX() {
    return stageWidth() - ceilInt(mainFlow->calculatedWidth) + pixel(8);
}

// -- the board --

void LeaderboardPanel::beginLoading(std::optional<bool> instant) {
    loading = true;
    loadingFadePos = instant.value_or(false) ? 1 : 0;
    loadingFadeTgt = 1;
    isLocked = true;
}

void LeaderboardPanel::refreshData(std::optional<bool> instant) {
    beginLoading(instant);
    LeaderboardPanel* self = this;
    tool::ServerApi::getLeaderboard(rewindDays, [self](tool::Result r) { self->endLoading(r); });
}

void LeaderboardPanel::endLoading(tool::Result result) {
    if (destroyed || isDisposed()) return;
    if (result.kind == tool::Result::Kind::Data) {
        data = result.value;
        renderData();
    } else {
        rt::Trace::write(u"Leaderboard: " + result.message);
    }
    loading = false;
    loadingFadePos = 1;
    loadingFadeTgt = 0;
    isLocked = false;
}

void LeaderboardPanel::renderData() {
    entryFlow->removeChildren();
    dateCont->removeChildren();
    if (data.isNull()) return;
    rt::Float p = get_pixelScale();

    rt::Dyn date = fieldOf(data, u"date");
    rt::Array<rt::String>* parts =
        date.kind() == rt::Dyn::Kind::String ? date.asString().split(u"-") : new rt::Array<rt::String>();
    auto* vars = new rt::DynRecord();
    const char16_t* names[3] = {u"_y", u"_m", u"_d"};
    for (rt::Int i = 0; i < 3 && i < parts->length(); i++) vars->set(rt::String::fromUnits(names[i]), rt::Dyn(parts->get(i)));
    Assets::makeText(tr(MSG_DATE, vars), 0xFFFFFF, true, dateCont);

    rt::Dyn scores = fieldOf(data, u"scores");
    rt::Int count = scores.kind() == rt::Dyn::Kind::Array ? scores.asArray()->length() : 0;
    if (count > 0) {
        entryLines = new rt::Array<g2d::Flow*>();
        rt::Int prev = intOf(fieldOf(scores.asArray()->get(0), u"pos")) - 1;
        bool alt = false;
        bool gap = false;
        for (rt::Int i = 0; i < count; i++) {
            rt::Dyn e = scores.asArray()->get(i);
            rt::Int pos = intOf(fieldOf(e, u"pos"));
            // One row marks the first jump in ranks.
            if (!gap && pos != prev + 1) {
                g2d::Flow* line = addLine(entryWid, alt);
                Assets::makeText(tr(MSG_GAP), 0xFFFFFF, true, line);
                alt = !alt;
                gap = true;
            }
            rt::Int color = boolOf(fieldOf(e, u"isMine"))     ? COLOR_MINE
                            : boolOf(fieldOf(e, u"isFriend")) ? COLOR_FRIEND
                                                              : COLOR_OTHER;
            rt::Dyn name = fieldOf(e, u"name");
            entryLines->push(addEntry(pos, name.kind() == rt::Dyn::Kind::String ? name.asString() : rt::String::empty(),
                                      intOf(fieldOf(e, u"score")), stateIcon(intOf(fieldOf(e, u"state"))), entryWid,
                                      alt, color));
            prev = pos;
            alt = !alt;
        }
    }

    entryFlow->reflow();
    rt::Int listH = ceilInt(entryFlow->calculatedHeight);
    if (listH < entryMask->height) {
        // The empty part of the window shows the pattern.
        g2d::Tile* t = gcore::Res::load(u"textures/trame.png")->toTile();
        t->setSize(trunc(entryMask->width / p), trunc((entryMask->height - listH) / p));
        g2d::Bitmap* b = g2d::Bitmap::create(t, entryFlow);
        b->set_tileWrap(true);
        b->color->set(1, 1, 1, 1);
        b->set_scaleX(p);
        b->set_scaleY(p);
        b->alpha = 0.075;
    }
    focusMine();
}

void LeaderboardPanel::focusMine() {
    if (data.isNull()) return;
    rt::Dyn scores = fieldOf(data, u"scores");
    if (scores.kind() != rt::Dyn::Kind::Array) return;
    for (rt::Int i = 0; i < scores.asArray()->length() && i < entryLines->length(); i++) {
        if (!boolOf(fieldOf(scores.asArray()->get(i), u"isMine"))) continue;
        scrollTgt = entryLines->get(i)->get_y() - entryMask->height * 0.5;
        return;
    }
}

// -- rows --

g2d::Flow* LeaderboardPanel::addLine(rt::Int width, bool alt) {
    rt::Float p = get_pixelScale();
    g2d::Flow* f = g2d::Flow::create(entryFlow);
    f->set_paddingTop(trunc(p * 2));
    f->set_paddingBottom(trunc(p * 2));
    f->set_paddingLeft(trunc(trunc(p * 8) * 0.5));
    f->set_paddingRight(trunc(trunc(p * 8) * 0.5));
    f->set_verticalAlign(g2d::FlowAlign::Middle);
    f->set_minWidth(width);
    f->set_maxWidth(width);
    if (alt) f->set_backgroundTile(altTile);
    return f;
}

g2d::Flow* LeaderboardPanel::addEntry(rt::Int pos, const rt::String& name, rt::Int score, const rt::String& icon,
                                      rt::Int width, bool alt, std::optional<rt::Int> color) {
    rt::Float p = get_pixelScale();
    g2d::Flow* row = addLine(width, alt);
    rt::Int inner = width - trunc(p * 8);
    rt::String escaped = htmlEscape(Lang::cleanUtf16String(name));
    rt::Int c = color.value_or(COLOR_OTHER) & 0xFFFFFF;

    Text* rank = Assets::makeText(rt::String::ofInt(pos), c, true, row);
    Text* who = Assets::makeText(escaped, c, true, row);
    who->charset = Lang::detectUnknownStringCharset(who->text);
    who->onResize();
    Text* points = Assets::makeText(rt::String::ofInt(score), c, true, row);
    g2d::Tile* iconTile = Assets::ui->getTile(icon, 0);
    g2d::Bitmap* pic = g2d::Bitmap::create(iconTile, row);
    pic->color->set(1, 1, 1, 1);
    pic->set_scaleX(p * 0.5);
    pic->set_scaleY(p * 0.5);
    g2d::FlowProperties* picProps = row->getProperties(pic);
    picProps->verticalAlign = g2d::FlowAlign::Bottom;
    picProps->paddingLeft = trunc(p * 2);

    rt::Int rankW = trunc(inner * 0.18);
    rt::Int nameW = trunc(inner * 0.67 - iconTile->width * pic->get_scaleX());
    rt::Int scoreW = trunc(inner * 0.15);
    row->getProperties(rank)->minWidth = rankW;
    row->getProperties(who)->minWidth = nameW;
    row->getProperties(points)->minWidth = scoreW;

    // A name wider than its column loses whole characters and ends in "...".
    rt::Float m = nameW / who->get_scaleX();
    if (m > 0 && m < who->get_textWidth()) {
        rt::String cut = escaped;
        do {
            cut = cut.substr(0, cut.length() - 1);
            who->set_text(cut + u"...");
        } while (cut.length() > 0 && who->get_textWidth() > m);
    }

    points->set_maxWidth(trunc(scoreW / points->get_scaleX()));
    row->getProperties(rank)->horizontalAlign = g2d::FlowAlign::Left;
    row->getProperties(who)->horizontalAlign = g2d::FlowAlign::Left;
    row->getProperties(points)->horizontalAlign = g2d::FlowAlign::Right;
    row->reflow();
    return row;
}

rt::String LeaderboardPanel::stateIcon(rt::Int state) {
    if (state & 1) return u"leaderboardStar";
    if (state & 4) return u"leaderboardTime";
    return u"leaderboardDeath";
}

void LeaderboardPanel::addSpacer(g2d::Flow* flow, rt::Int width) {
    g2d::Graphics* g = g2d::Graphics::create(flow);
    g->beginFill(0xFFFFFF, 0.2);
    g->drawRect(0, 0, width, get_pixelScale());
    g->endFill();
    g2d::FlowProperties* props = flow->getProperties(g);
    props->horizontalAlign = g2d::FlowAlign::Middle;
    props->verticalAlign = g2d::FlowAlign::Middle;
}

// -- layout --

void LeaderboardPanel::onResize() {
    Process::onResize();
    rt::Int SW = stageWidth();
    rt::Int SH = stageHeight();
    rt::Float p = get_pixelScale();
    rt::Int W = trunc(SW * 0.4);

    bool shown = true;
    if (root) {
        shown = root->visible;
        root->remove();
    }
    createRootInLayers(Main::ME->root, Const::ROOT_DP_MENU);
    root->set_visible(shown);

    mainFlow = FlowBox::createBoxValidationWithBiomeParam(nullptr, 16, 16);
    mainFlow->set_isVertical(true);
    mainFlow->padLeft = 8;
    mainFlow->padTop = 24;
    mainFlow->set_verticalSpacing(trunc(p * 8) >> 1);
    root->addChildAt(mainFlow, 1);

    g2d::Text* title = Assets::makeMedievalText(tr(MSG_TITLE), false, mainFlow);
    mainFlow->getProperties(title)->horizontalAlign = g2d::FlowAlign::Middle;
    title->set_maxWidth(W / title->get_scaleX());
    addSpacer(mainFlow, W);

    daysFlow = g2d::Flow::create(mainFlow);
    daysFlow->set_verticalAlign(g2d::FlowAlign::Middle);
    ControlIcon* prev = ControlIcon::create(0, 0, daysFlow);
    prev->setAction(ACT_PREV_DAY);
    daysFlow->getProperties(prev)->horizontalAlign = g2d::FlowAlign::Left;
    daysFlow->getProperties(prev)->paddingLeft = trunc(p * 50);
    dateCont = g2d::Object::create(daysFlow);
    daysFlow->getProperties(dateCont)->horizontalAlign = g2d::FlowAlign::Middle;
    ControlIcon* next = ControlIcon::create(0, 0, daysFlow);
    next->setAction(ACT_NEXT_DAY);
    daysFlow->getProperties(next)->horizontalAlign = g2d::FlowAlign::Right;
    daysFlow->getProperties(next)->paddingRight = trunc(p * 50);

    mainFlow->addSpacing(trunc(p * 10));
    g2d::Object* listArea = g2d::Object::create(mainFlow);
    scrollerCont = UIBox::drawBoxMain(trunc(p * 10), trunc(SH * 0.55), 0, 0, 0x0D1225);
    listArea->addChild(scrollerCont);
    scrollerHnd = libs::gfx::slib::HSprite::create(Assets::ui, u"sliderButtonOff", 0, listArea);
    scrollerHnd->pivot->setCenterRatio(0.5, 0.5);
    scrollerHnd->set_scaleX(p);
    scrollerHnd->set_scaleY(p);

    rt::Float q = scrollerCont->get_pixelScale();
    entryWid = W - 2 * trunc(q * scrollerCont->padH) - (scrollerCont->wid + (trunc(p * 8) >> 1));
    entryMask = g2d::Mask::create(entryWid, scrollerCont->hei + 2 * trunc(q * scrollerCont->padV), listArea);
    entryMask->set_x(W - entryWid);
    entryFlow = g2d::Flow::create(entryMask);
    entryFlow->set_isVertical(true);

    if (!loading) renderData();

    daysFlow->set_minWidth(W);
    daysFlow->set_maxWidth(W);
    mainFlow->reflow();
    mainFlow->set_x(0);
    mainFlow->set_y(SH * 0.44 - (ceilInt(mainFlow->calculatedHeight) >> 1));
    root->set_x(visible ? shownX() : SW);
    root->set_y(0);

    loadingLabel = Assets::makeText(tr(MSG_LOADING), 0xFFFFFF, true, entryMask);
    loadingLabel->get_textWidth();
    loadingLabel->set_x((entryMask->width - trunc(loadingLabel->get_scaleX() * loadingLabel->calcWidth)) >> 1);
    loadingLabel->set_y((entryMask->height - trunc(loadingLabel->get_scaleY() * loadingLabel->calcHeight)) >> 1);
    loadingLabel->alpha = loadingFadePos;
}

// -- per frame --

bool LeaderboardPanel::controllerActive() { return controller && !controller->locked(); }

rt::Float LeaderboardPanel::maxScroll() {
    return std::max(0, ceilInt(entryFlow->calculatedHeight) - entryMask->height);
}

rt::Float LeaderboardPanel::stickSum() {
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

void LeaderboardPanel::update() {
    Process::update();
    rt::Float p = get_pixelScale();
    if (!isLocked && controllerActive()) {
        rt::Float stick = stickSum();
        bool up = controller->isDown(ACT_SCROLL_UP) || stick > 0;
        bool down = controller->isDown(ACT_SCROLL_DOWN) || stick < 0;
        if ((up || down) && !cd->has(REPEAT_LOCK)) {
            scrollTgt += (up ? -1 : 1) * trunc(p * 16);
            cd->setS(REPEAT_LOCK, cd->has(REPEAT_WINDOW) ? 0.06 : 0.2);
            cd->setS(REPEAT_WINDOW, 0.3);
        }
        if (!up && !down) cd->unset(REPEAT_WINDOW);
        if (visible) {
            if (controller->isPressed(ACT_TODAY)) {
                rewindDays = 0;
                refreshData();
            } else if (controller->isPressed(ACT_MINE)) {
                focusMine();
            } else if (controller->isPressed(ACT_PREV_DAY)) {
                rewindDays++;
                refreshData();
            } else if (controller->isPressed(ACT_NEXT_DAY) && rewindDays > 0) {
                rewindDays--;
                refreshData();
            }
        }
    }

    rt::Float max = maxScroll();
    scrollTgt = std::clamp(scrollTgt, 0.0, max);
    rt::Float k = easeStep();
    scrollPos += (scrollTgt - scrollPos) * k;
    entryFlow->set_y(-scrollPos);

    rt::Float q = scrollerCont->get_pixelScale();
    scrollerHnd->set_x((scrollerCont->wid + 2 * trunc(q * scrollerCont->padH)) >> 1);
    if (max >= 1) {
        rt::Float target = scrollTgt / max * (scrollerCont->hei + 2 * trunc(q * scrollerCont->padV));
        scrollerHnd->set_y(scrollerHnd->get_y() + (target - scrollerHnd->get_y()) * std::pow(0.2, tmod));
    }

    rt::Float x = visible ? shownX() : stageWidth();
    root->set_x(root->get_x() + (x - root->get_x()) * k);

    loadingFadePos += (loadingFadeTgt - loadingFadePos) * k;
    loadingLabel->alpha = loadingFadePos;
    entryFlow->alpha = 1 - loadingFadePos;
    dateCont->alpha = 1 - loadingFadePos;
}

}  // namespace ui
