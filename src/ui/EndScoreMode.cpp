#include "ui/EndScoreMode.h"

#include <cmath>

#include "Achievements.h"
#include "Assets.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "UserStats.h"
#include "g2d/Align.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Layers.h"
#include "libs/Cooldown.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Cinematic.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/Confirmation.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/Text.h"

namespace ui {

namespace {

constexpr rt::Int SKIP_LOCK = libs::Cooldown::key(u"lockCancel");
constexpr rt::Int ANSWER_WAIT = libs::Cooldown::key(u"check");

constexpr rt::Int COLOR_SENDING = 0x1BC7E4;
constexpr rt::Int COLOR_SAVED = 0x18E723;
constexpr rt::Int COLOR_FAILED = 0xE61F1A;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const char16_t* id, rt::DynRecord* vars = nullptr) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s, vars)) : s;
}

rt::DynRecord* var(const char16_t* name, const rt::Dyn& value) {
    auto* r = new rt::DynRecord();
    r->set(rt::String::fromUnits(name), value);
    return r;
}

rt::Int stColor() {
    return Text::COLORS && Text::COLORS->exists(u"ST") ? Text::COLORS->get(u"ST") : 0xFFFFFF;
}

rt::Dyn fieldOf(const rt::Dyn& record, const char16_t* name) {
    if (record.kind() != rt::Dyn::Kind::Record) return rt::Dyn();
    return record.field(rt::String::fromUnits(name));
}

rt::Int intOf(const rt::Dyn& v) { return v.isNumber() ? trunc(v.asFloat()) : 0; }

}  // namespace

// -- life cycle --

EndScoreMode* EndScoreMode::construct(Run* run) {
    if (!run) rt::throwNull(u"EndScoreMode: no scoring run");
    this->run = run;
    Process::construct(Main::ME);
    libs::gfx::slib::SpriteLib::TMOD = 1.0;
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);
    cm = new libs::misc::Cinematic(30);
    controller = Boot::ME->controller->createAccess(u"endScoreMode", true);

    // Once the HUD and its event log exist: the log is cleared here, and the HUD is hidden
    // whole after a failed or fatal run, else only its right part, perks, score and boss bar.
    if (pr::Game::ME) pr::Game::ME->modalPause();

    steps = new rt::Array<Step*>();
    spaceLine = new rt::Array<libs::gfx::slib::HSprite*>();
    totalScore = 0;
    setControlLabel(true);

    fb = FlowBox::createBoxValidationWithBiomeParam(root, 0, 10);
    fb->set_isVertical(true);
    fb->set_horizontalAlign(g2d::FlowAlign::Middle);
    titleText = Text::create(fb, false, true);
    titleText->set_textAlign(g2d::Align::MultilineCenter);
    titleText->set_text(tr(u"2fce0181cb4b7214d0df357485a9e589d1ef0233"));
    addSpacerLine();
    subTitleText = Assets::makeText(rt::String::empty(), 0xFFFFFF, true, fb);
    subTitleText->set_textAlign(g2d::Align::MultilineCenter);
    subTitleText2 = Assets::makeText(rt::String::empty(), 0xFFFFFF, true, fb);
    subTitleText2->set_textAlign(g2d::Align::MultilineCenter);
    subTitleText2->set_visible(false);

    scoreState = 0;
    bool alive = run->heroLife() > 0;
    if (alive && run->isFail()) {
        scoreState = STATE_TIME_OUT;
        subTitleText->set_text(tr(u"c3f2c5eec0ad1cf13268f95dd8e2e8839fbd2284"));
    } else if (!alive) {
        scoreState = run->isBossBattle() ? STATE_DIED_IN_BOSS_BATTLE : STATE_DIED;
        subTitleText->set_text(tr(u"9c0e241e8541b11dc41aa70b048f3f378b6d3a49"));
    } else {
        Achievements::setAchievement(achievements::EAchievement::FEAT_COMPLETE_1_DAILYRUN);
        UserStats* stats = run->userStats();
        rt::String d = run->dailyDate();
        if ((stats->lastDailyRunWon.isNull() || d.isNull() || stats->lastDailyRunWon.compare(d) < 0) &&
            run->howManyDaysBeforeDailyRun().has_value()) {
            stats->lastDailyRunWon = d;
            stats->dailyRunWon++;
        }
        run->saveProfile();
        scoreState |= STATE_WON;
        subTitleText->set_text(tr(u"1192e8dff37fd0ab4c827719b6ff82529b02806e"));
        std::optional<rt::Int> n = run->howManyDaysBeforeDailyRun();
        if (n) {
            subTitleText2->set_visible(true);
            subTitleText2->set_text(tr(*n == 1 ? u"f5411b53f3944ac07a5546e4dc076b4054f49313"
                                               : u"7dffbc49058f6a0f722aceffc15cff4bf7f6b9c2",
                                       var(u"num", rt::Dyn(*n))));
        }
        stepBonus = addStep(tr(u"31bcf90989173a8ff13fb72fcbf287f350dab53f"), rt::String::ofInt(BONUS));
        run->addScore(BONUS);
    }
    std::optional<rt::Float> played = run->gameTimeS();
    rt::Float remaining = played ? run->initialTimeS() - *played : 0;
    stepChrono = addStep(tr(u"54c16e2806145063514b5dfb4119d68f2c6c4e7a"), Lang::ftime(remaining, true, false));
    stepTotal = addStep(tr(u"31585bfa6e787d5e0b92f160fc835f9cf5e242e4"), u"0", true);
    addSpacerLine();
    sendText = Assets::makeText(tr(u"c4c43d80dd3a7ad65b6e3ed5e1241a70a0700c67"), COLOR_SENDING, true, fb);
    sendText->alpha = 0;
    stepTotal->flow->alpha = 0;
    if (stepBonus) stepBonus->flow->alpha = 0;
    stepChrono->flow->alpha = 0;

    saveScore();

    // The reveal.
    EndScoreMode* self = this;
    libs::misc::Cinematic* c = cm;
    c->__beginNewQueue();
    c->__add([self] { self->fb->set_y(self->fb->get_y() - stageHeight()); }, 0);
    c->__add(
        [self] {
            g2d::Object* box = self->fb;
            self->tw->create_([box] { return box->get_y(); }, [box](rt::Float v) { box->set_y(v); }, std::nullopt,
                              box->get_y() + stageHeight(), std::nullopt, 300)
                ->end([self] {
                    if (self->cm) self->cm->signal();
                });
        },
        0);
    c->__add([] {}, 0, u"");
    rt::Int wait = 1000;
    for (Step* s : {stepBonus, stepChrono, stepTotal}) {
        if (!s) continue;
        g2d::Object* line = s->flow;
        c->__add([self, line] { self->fadeIn(line, 300, true); }, wait);
        c->__add([] {}, 0, u"");
        wait = 300;
    }
    c->__add([self] { self->growTotalScore(self->run->score()); }, 300);
    c->__add([] {}, 0, u"growScore");
    c->__add([self] { self->fadeIn(self->sendText, 200, true); }, 300);
    c->__add([] {}, 0, u"");
    c->__add([self] { self->onResize(); }, 0);

    onResize();
    return this;
}

void EndScoreMode::onDispose() {
    Process::onDispose();
    if (cm) {
        cm->destroy();
        cm = nullptr;
    }
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
}

void EndScoreMode::fadeIn(g2d::Object* o, rt::Float ms, bool signalAtEnd) {
    EndScoreMode* self = this;
    libs::misc::Tween* t = tw->create(o, &g2d::Object::alpha, std::nullopt, 1, std::nullopt, ms);
    if (signalAtEnd)
        t->end([self] {
            if (self->cm) self->cm->signal();
        });
}

// -- lines --

EndScoreMode::Step* EndScoreMode::addStep(const rt::String& label, const rt::String& value, std::optional<bool> white) {
    bool w = white.value_or(false);
    rt::Int color = w ? 0xFFFFFF : stColor();
    auto* s = new Step();
    s->flow = g2d::Flow::create(fb);
    Text* l = Assets::makeText(label, color, w, s->flow);
    s->v = Assets::makeText(value, color, w, s->flow);
    s->flow->getProperties(l)->horizontalAlign = g2d::FlowAlign::Left;
    s->flow->getProperties(s->v)->horizontalAlign = g2d::FlowAlign::Right;
    Text* v = s->v;
    s->flow->onBeforeReflow = [l, v] {
        l->onResize();
        v->onResize();
    };
    steps->push(s);
    return s;
}

void EndScoreMode::addSpacerLine() {
    auto* s = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, fb);
    s->pivot->setCenterRatio(0, 0);
    s->alpha = Cdb::getGUIFloat(u"co_alphaLine");
    spaceLine->push(s);
}

void EndScoreMode::growTotalScore(rt::Int delta) {
    EndScoreMode* self = this;
    tw->create_([self] { return static_cast<rt::Float>(self->totalScore); },
                [self](rt::Float v) {
                    self->totalScore = trunc(v);
                    self->stepTotal->v->set_text(rt::String::ofInt(self->totalScore));
                },
                std::nullopt, totalScore + delta, std::nullopt, 200)
        ->end([self] {
            if (self->cm) self->cm->signal(u"growScore");
        });
}

// -- the submission --

void EndScoreMode::saveScore() {
    if (run->osMajorVersion() < 14 || run->startedWithAssistMode()) {
        sendText->set_text(rt::String::empty());
        saveScoreSuccess = true;
        setControlLabel(false);
        return;
    }
    controller->manualLock = true;
    sendText->set_text(tr(u"c4c43d80dd3a7ad65b6e3ed5e1241a70a0700c67"));
    sendText->set_textColor(COLOR_SENDING);
    tw->create(static_cast<g2d::Object*>(sendText), &g2d::Object::alpha, 0.0, 1, std::nullopt, 200);
    saveScoreSuccess = std::nullopt;
    fControlLabel->alpha = 0;
    // The score service drops a score it refuses without answering: the screen must stay
    // leavable, so a missing answer counts as a failure after a while.
    rt::Int attempt = ++submissions;
    EndScoreMode* self = this;
    cd->setS(ANSWER_WAIT, ANSWER_TIMEOUT_S, [self, attempt] {
        if (attempt == self->submissions && !self->saveScoreSuccess.has_value())
            self->onScoreResult(tool::Result::Error(u"Timeout"));
    });
    rt::Float played = run->gameTimeS().value_or(0);
    tool::ServerApi::saveScore(run->score(), static_cast<rt::Int>(std::round(played)), [self, attempt](tool::Result r) {
        if (attempt == self->submissions && !self->isDisposed()) self->onScoreResult(r);
    });
}

void EndScoreMode::onScoreResult(tool::Result r) {
    if (r.kind == tool::Result::Kind::Data) {
        saveScoreSuccess = true;
        sendText->set_text(tr(u"d5f974835a89ade2d7df73761bd1a6dba3343817"));
        sendText->set_textColor(COLOR_SAVED);
        setControlLabel(false);
        tw->create(static_cast<g2d::Object*>(sendText), &g2d::Object::alpha, 0.0, 1, std::nullopt, 200);
        showRank(r.value);
    } else {
        saveScoreSuccess = false;
        sendText->set_text(tr(u"708faddb50e3593345a24df6ab410a86036135ba", var(u"reason", rt::Dyn(r.message))));
        sendText->set_textColor(COLOR_FAILED);
        tw->create(static_cast<g2d::Object*>(sendText), &g2d::Object::alpha, 0.0, 1, std::nullopt, 200);
    }
    onResize();
    if (controller) controller->manualLock = false;
    tw->create(static_cast<g2d::Object*>(fControlLabel), &g2d::Object::alpha, std::nullopt, 1, std::nullopt, 200);
}

void EndScoreMode::showRank(const rt::Dyn& result) {
    rt::Dyn saved = fieldOf(result, u"saved");
    rt::Dyn valid = fieldOf(result, u"valid");
    rt::Dyn newRank = fieldOf(result, u"newRank");
    if (saved.kind() != rt::Dyn::Kind::Bool || !saved.asBool() || valid.kind() != rt::Dyn::Kind::Bool ||
        !valid.asBool() || newRank.kind() != rt::Dyn::Kind::Record)
        return;
    rt::Dyn oldRank = fieldOf(result, u"oldRank");
    rt::Int pos = intOf(fieldOf(newRank, u"pos"));
    rt::String first;
    rt::String second;
    if (oldRank.kind() != rt::Dyn::Kind::Record) {
        second = tr(u"0d7698bdbb9a1b107d59f7b68849ce15d5093b65", var(u"rng", rt::Dyn(pos)));
    } else if (pos < intOf(fieldOf(oldRank, u"pos"))) {
        first = tr(u"782706b20f6b5ce681cbe081d11b8c3a7ca98866");
        second = tr(u"ac13937ad79dd3ac2d382e98c3bfea5d1ca840ff", var(u"rng", rt::Dyn(pos)));
    } else if (intOf(fieldOf(newRank, u"score")) == intOf(fieldOf(oldRank, u"score"))) {
        first = tr(u"f56ec647f41694e6831a8af762d686825770d827", var(u"pts", rt::Dyn(intOf(fieldOf(oldRank, u"score")))));
        second = tr(u"7843e4bb81d0c3f5a08b0e09d3eed3161674e1a0", var(u"rng", rt::Dyn(pos)));
    } else {
        first = tr(u"299c901fabd2f8eedfdedeb6bd7f806532f12ee8");
        second = tr(u"7843e4bb81d0c3f5a08b0e09d3eed3161674e1a0", var(u"rng", rt::Dyn(pos)));
    }
    auto line = [this](const rt::String& text, bool big) {
        Text* t = Assets::makeText(text, 0xFFFFFF, big, fb);
        t->alpha = 0;
        fadeIn(t, 200, false);
    };
    if (!first.isNull()) line(first, false);
    line(second, true);
}

// -- hints and input --

void EndScoreMode::setControlLabel(bool value) {
    EndScoreMode* self = this;
    auto* defs = new rt::Array<ControlDef*>();
    auto* boards = new ControlDef();
    boards->acts = rt::Array<rt::Int>::of({ACT_LEADERBOARDS});
    boards->label = tr(u"b78c04417aa4d78c76caea9755037f990e810445");
    boards->cond = [self, value] { return !value && self->run->isNetworkAvailable() && self->run->isSignedIn(); };
    defs->push(boards);
    auto* go = new ControlDef();
    go->acts = rt::Array<rt::Int>::of({ACT_VALIDATE});
    go->label = tr(value ? u"12a8f24d638fd2035792f188fa9805f4689e87bb" : u"a15c72adab8dde18d6e5dfcbd6bf50cc1629b100");
    defs->push(go);
    auto* back = new ControlDef();
    back->acts = rt::Array<rt::Int>::of({ACT_CANCEL});
    back->label = tr(u"e86ef4d5ee8caa80582f5d3fbe7bb17a9565577c");
    defs->push(back);
    rt::Array<ControlLabel*>* hints = createControlLabel(defs);
    hints->get(0)->onRelease = [self](gcore::Event*) {
        if (self->run->osMajorVersion() >= 14) {
            self->run->showLeaderBoards();
        } else {
            Confirmation::create(self, tr(u"474034376aca854a4d976508be56797561a6c7e3"), [] {});
        }
    };
    hints->get(1)->onRelease = [self](gcore::Event*) {
        if (!self->skipReveal()) self->validate();
    };
    hints->get(2)->onRelease = [self](gcore::Event*) {
        if (!self->skipReveal()) self->cancel();
    };
}

bool EndScoreMode::skipReveal() {
    if (!cm || cm->queues->isEmpty()) return false;
    cd->setS(SKIP_LOCK, 0.5);
    cm->skip();
    return true;
}

void EndScoreMode::cancel() {
    if (controller) controller->manualLock = true;
    destroy();
    run->toTitleScreen();
}

void EndScoreMode::validate() {
    if (saveScoreSuccess == true) {
        if (controller) controller->manualLock = true;
        destroy();
        run->saveProfile();
        run->newScoringRun();
    } else if (saveScoreSuccess == false) {
        saveScore();
    }
}

void EndScoreMode::leaderboards() {
    if (saveScoreSuccess == true && run->isNetworkAvailable() && run->osMajorVersion() >= 14) run->showLeaderBoards();
}

void EndScoreMode::update() {
    Process::update();
    if (!pr::Game::ME || pr::Game::ME->destroyed) {
        destroy();
        return;
    }
    if (cm) cm->update(tmod);
    if (!controller || controller->locked() || cd->has(SKIP_LOCK)) return;
    rt::Int pressed = -1;
    for (rt::Int a : {ACT_CANCEL, ACT_VALIDATE, ACT_LEADERBOARDS}) {
        if (controller->isPressed(a)) {
            pressed = a;
            break;
        }
    }
    if (pressed < 0 || skipReveal()) return;
    if (pressed == ACT_CANCEL) {
        cancel();
    } else if (pressed == ACT_VALIDATE) {
        validate();
    } else {
        leaderboards();
    }
}

// -- layout --

void EndScoreMode::onResize() {
    Process::onResize();
    rt::Float p = get_pixelScale();
    rt::Int SW = stageWidth();
    wid = trunc(SW * 0.6);
    fb->set_minWidth(wid);
    fb->set_maxWidth(wid);
    for (Text* t : {titleText, subTitleText, subTitleText2, sendText}) {
        t->onResize();
        t->maxWidthWanted = wid;
        t->onResize();
    }
    for (libs::gfx::slib::HSprite* s : *spaceLine) {
        s->set_scaleX(wid - trunc(p * 6));
        s->set_scaleY(p);
    }
    for (Step* s : *steps) {
        s->flow->set_minWidth(trunc(wid * 0.75));
        s->flow->set_maxWidth(trunc(wid * 0.75));
        s->flow->reflow();
    }
    fb->getProperties(titleText)->paddingBottom = trunc(p * 5);
    fb->getProperties(subTitleText2->visible ? subTitleText2 : subTitleText)->paddingBottom = trunc(p * 20);
    fb->getProperties(stepTotal->flow)->paddingBottom = trunc(p * 20);
    fb->set_verticalSpacing(trunc(p * 5));
    fb->reflow();
    fb->set_x((SW - ceilInt(fb->calculatedWidth)) >> 1);
    fb->set_y(trunc(fControlLabel->get_y() - ceilInt(fb->calculatedHeight)) >> 1);
}

}  // namespace ui
