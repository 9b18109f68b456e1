#include "ui/AssistMode.h"

#include <cmath>

#include "AssistModeData.h"
#include "Assets.h"
#include "Audio.h"
#include "Cdb.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Align.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Text.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "src/Options.h"  // the player's settings (this folder has its own Options.h)
#include "tool/ControllerAccess.h"
#include "ui/ControlLabel.h"
#include "ui/FlowBox.h"
#include "ui/OptionWidget.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

AssistMode* AssistMode::ME = nullptr;

namespace {

constexpr rt::Int ACT_VALIDATE = 14, ACT_CANCEL = 16;
constexpr char16_t TITLE[] = u"a5398f5dce8ab857c6e2d377040e0c575498f5fd";
constexpr char16_t BACK[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const rt::String& id) { return Lang::t ? rt::String(Lang::t->get(id)) : id; }

AssistModeData* assist() { return Main::ME->options->assistMode; }

void copyAssist(AssistModeData* to, const AssistModeData* from) {
    to->enabled = from->enabled;
    to->continueEnabled = from->continueEnabled;
    to->gameContinue = from->gameContinue;
    to->easyParry = from->easyParry;
    to->easyTrap = from->easyTrap;
    to->revealMap = from->revealMap;
    to->trapDamage = from->trapDamage;
    to->enemyHealth = from->enemyHealth;
    to->enemyDamage = from->enemyDamage;
    to->autoHeal = from->autoHeal;
    to->modeAuto = from->modeAuto;
    to->pendingAutoHitConfirm = from->pendingAutoHitConfirm;
    to->autoBreakDoors = from->autoBreakDoors;
}

rt::Fn<bool()> flipAssist(bool AssistModeData::*field) {
    return [field] {
        AssistModeData* a = assist();
        a->*field = !(a->*field);
        return a->*field;
    };
}

}  // namespace

// -- life cycle --

AssistMode* AssistMode::construct(Process* pauseUI, std::optional<bool> fromOption) {
    goNextPage = false;
    curTutoPage = 0;
    maxTutoPage = 1;
    ME = this;
    this->fromOption = fromOption.value_or(false);
    killOnBack = true;
    curSection = assist()->enabled ? OptionsSection::AM_Main : OptionsSection::AM_Tuto;
    mainSection = OptionsSection::AM_Main;
    OptionsBase::construct(pauseUI);
    return this;
}

void AssistMode::onDispose() {
    OptionsBase::onDispose();
    if (ME == this) ME = nullptr;
}

// -- sections --

void AssistMode::buildCurSection() {
    if (curSection == OptionsSection::AM_Tuto) showTuto();
    if (curSection == OptionsSection::AM_Main) showMain();
}

void AssistMode::showMain() {
    if (Audio::ME) Audio::ME->fadeModalEffect(1);
    title->set_text(tr(TITLE).toUpperCase());
    createScroller();
    scrollerFlow->set_paddingLeft(trunc(stageW() * 0.03));
    g2d::Flow* f = scrollerFlow;
    AssistModeData* a = assist();
    auto toggle = [this, f, a](const char16_t* label, const char16_t* desc, bool AssistModeData::*field) {
        return addToggleWidget(tr(rt::String::fromUnits(label)), tr(rt::String::fromUnits(desc)), flipAssist(field),
                               a->*field, f);
    };
    toggle(u"127a81a7f21e4fe94571288278102332daa951a5", u"90d4febabc89f2b0761b77ea63207b859976a8f0",
           &AssistModeData::revealMap);
    // Automatic hits: switching on only asks for the game's confirmation; either flag shows on.
    addToggleWidget(tr(u"5af4f59dee15ab8fb59d3c3da8119a61fb69d20c"), tr(u"abc75d3330011e16e85d930d509fd0b199980bae"),
                    [] {
                        AssistModeData* d = assist();
                        if (d->modeAuto || d->pendingAutoHitConfirm) {
                            d->modeAuto = false;
                            d->pendingAutoHitConfirm = false;
                            return false;
                        }
                        d->pendingAutoHitConfirm = true;
                        return true;
                    },
                    a->modeAuto || a->pendingAutoHitConfirm, f);
    toggle(u"75c7b80ed714629a4a362e0b045be2dc044e0768", u"24b82c931e8d15ee36c3f66ee72fe9acc9bc8926",
           &AssistModeData::autoHeal);
    toggle(u"4517440af4b12174ddf94a8beb313953443ebf01", u"6c95f6111cdd26393101b14b7c9892afe546bd30",
           &AssistModeData::autoBreakDoors);
    toggle(u"cbe37fa85df6619f105f864347b733b66ae12873", u"ed02e12f741c6a06e09004b652468d1700b838c9",
           &AssistModeData::easyParry);
    toggle(u"e18031d884872c98691379c3e35c11cee7199356", u"e319e3d39b0b9ebe6b9fe8fbd743650af0d7cc3c",
           &AssistModeData::easyTrap);
    addSliderWidget(tr(u"a1744f7383edaae0a7fad1e9a02165a45501c60e"), [](rt::Float v) { assist()->trapDamage = v; },
                    0.2, f, true, false, 0.2, a->trapDamage, 1);
    addSliderWidget(tr(u"e6ca7a0c774d830eee9bb657eafe5330ce84e0b1"), [](rt::Float v) { assist()->enemyHealth = v; },
                    0.025, f, true, false, 0.2, a->enemyHealth, 1);
    addSliderWidget(tr(u"aeb0d5ff725a4f10b009b639730b6c676c3cc780"), [](rt::Float v) { assist()->enemyDamage = v; },
                    0.025, f, true, false, 0.2, a->enemyDamage, 1);
    OptionWidget* cont = toggle(u"c7799588f28483ee08e6cce30d2549738ab6a507", u"0b49e8505d151be6cb193231881e87f665473231",
                                &AssistModeData::continueEnabled);
    cont->needResize = true;
    if (a->continueEnabled)
        addListWidget(tr(u"ae5623f765b40d82b3146a535b8fbfac06626007"), std::nullopt,
                      [](rt::Int i) { assist()->gameContinue = i; }, a->gameContinue, 5,
                      rt::Array<rt::String>::of({u"0", u"1", u"3", u"7", tr(u"2d1f353106be28b6d8dd7e7ce2b0b17378004315")}),
                      5, f);
    addSeparator(std::nullopt, f);
    AssistMode* self = this;
    addSimpleWidget(tr(u"cd40fc3b9687d5af54d5d74c0d5806ae7eeeb098"), std::nullopt, [self] { self->resetAssistMode(); },
                    5, f);
    addSimpleWidget(tr(u"7ec8da530b707c8b2a34717d5f113861f3efece0"), std::nullopt,
                    [self] { self->disableAssistMode(); }, 5, f);
    updateScroller();
}

void AssistMode::showTuto() {
    if (Audio::ME) Audio::ME->fadeModalEffect(1);
    title->set_text(tr(TITLE).toUpperCase());
    rt::Int W = stageW(), H = stageH();
    rt::Float ps = p();
    tutoBox = FlowBox::createBoxBlueAssist(mainFlow, 12, 12, 0xFFFFFF);
    tutoBox->set_isVertical(true);
    tutoBox->set_horizontalAlign(g2d::FlowAlign::Middle);
    tutoBox->set_verticalAlign(g2d::FlowAlign::Middle);
    tutoBox->set_minWidth(trunc(W * 0.6));
    tutoBox->set_maxWidth(trunc(W * 0.85));
    tutoBox->set_minHeight(trunc(H * 0.6));
    tutoBox->padBot = 35;
    mainFlow->set_minWidth(mainFlow->maxWidth);
    mainFlow->set_minHeight(trunc(mainFlow->maxHeight.value_or(H) - botBand()));
    mainFlow->getProperties(tutoBox)->horizontalAlign = g2d::FlowAlign::Middle;
    mainFlow->getProperties(tutoBox)->verticalAlign = g2d::FlowAlign::Middle;
    tutoText = Assets::makeText(u"", 0xFFFFFF, true, tutoBox);
    tutoText->set_textAlign(g2d::Align::MultilineCenter);
    botFlow = g2d::Flow::create(tutoBox);
    tutoBox->getProperties(botFlow)->set_isAbsolute(true);
    botFlow->set_isVertical(true);
    botFlow->set_horizontalAlign(g2d::FlowAlign::Middle);
    FlowBox* box = tutoBox;
    g2d::Flow* bot = botFlow;
    botFlow->onAfterReflow = [box, bot, ps] {
        bot->set_x((ceilInt(box->calculatedWidth) - ceilInt(bot->calculatedWidth)) >> 1);
        UIBox* frame = box->box;
        bot->set_y(frame->hei + 2 * trunc(frame->get_pixelScale() * frame->padV) - ceilInt(bot->calculatedHeight) -
                   trunc(ps * 12));
    };
    libs::gfx::slib::HSprite* line = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0, botFlow);
    line->pivot->setCenterRatio(0, 0);
    tutoBox->reflow();
    line->set_scaleX(tutoBox->get_innerWidth());
    line->set_scaleY(ps);
    line->alpha = 0.2;
    botFlow->addSpacing(trunc(ps * 8));
    setTutoPage(botFlow);
    mainFlow->reflow();
    tutoBox->reflow();
}

void AssistMode::setTutoPage(g2d::Flow* parent) {
    AssistMode* self = this;
    auto button = [self](rt::Int act, const rt::String& label, g2d::Object* into) {
        ControlLabel* cl = ControlLabel::create(rt::Array<rt::Int>::of({act}), label);
        cl->showBorder();
        cl->set_enableInteractive(true);
        // Taps count only while the screen hears input.
        cl->onRelease = [self, act](gcore::Event*) {
            if (self->controller->locked()) return;
            if (act == ACT_VALIDATE)
                self->goNextPage = true;
            else
                self->onQuit();
        };
        into->addChild(cl);
        return cl;
    };
    if (curTutoPage == 0) {
        tutoText->set_text(tr(u"cdce312f64a019ceb1411dca22029b481ceeceaa"));
        button(ACT_VALIDATE, tr(u"596d29a7e33c76b4b50008ae021664e434c68e53"), parent);
    } else if (curTutoPage == 1) {
        tutoText->set_text(tr(u"0be86d7418c8fbb71e6c95fbe8d50dfd249370c5"));
        g2d::Flow* row = g2d::Flow::create(parent);
        row->set_horizontalAlign(g2d::FlowAlign::Middle);
        row->set_verticalAlign(g2d::FlowAlign::Middle);
        row->set_horizontalSpacing(60);
        button(ACT_VALIDATE, tr(u"b1c795fac678624217e99407477ab42b5171b934"), row);
        button(ACT_CANCEL, tr(BACK), row);
    } else {
        throw rt::Error(u"max exceeded");
    }
}

// -- the mode --

void AssistMode::enableAssistMode() {
    curSection = OptionsSection::AM_Main;
    copyAssist(assist(), Main::ME->options->savedAssistMode);
    initControlLabel();
    onResize();
    assist()->enabled = true;
}

void AssistMode::resetAssistMode() {
    copyAssist(assist(), new AssistModeData());
    assist()->enabled = true;
    curSection = OptionsSection::AM_Main;
    initControlLabel();
    onResize();
}

void AssistMode::disableAssistMode() {
    copyAssist(Main::ME->options->savedAssistMode, assist());
    copyAssist(assist(), new AssistModeData());
    onQuit();
}

void AssistMode::applyChanges() {
    // (The running level's monsters recompute their life, keeping the share they had, once
    // monsters have life to reload.)
}

// -- overridden --

void AssistMode::initControlLabel() {
    AssistMode* self = this;
    auto* d = new ControlDef();
    d->acts = rt::Array<rt::Int>::of({ACT_CANCEL});
    d->label = tr(BACK);
    bool onTuto = curSection == OptionsSection::AM_Tuto;
    d->cond = [onTuto] { return !onTuto; };
    d->onAdd = [self](ControlLabel* cl) {
        cl->set_enableInteractive(true);
        cl->onRelease = [self](gcore::Event*) {
            if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(u"sfx/ui/menu_back.wav")->toSound());
            self->onQuit();
        };
    };
    createControlLabel(rt::Array<ControlDef*>::of({d}));
}

void AssistMode::update() {
    OptionsBase::update();
    if (destroyed) return;
    bool validate = !controller->locked() && controller->isPressed(ACT_VALIDATE);
    if ((validate || goNextPage) && curSection == OptionsSection::AM_Tuto) {
        goNextPage = false;
        if (curTutoPage >= maxTutoPage) {
            enableAssistMode();
        } else {
            curTutoPage++;
            initControlLabel();
            onResize();
        }
    }
}

void AssistMode::onResize() {
    initControlLabel();
    OptionsBase::onResize();
}

void AssistMode::onQuit() {
    destroy();
    Main::ME->options->save();
    applyChanges();
    libs::Process::resizeAll();
    if (pauseUI) {
        // (Opened by a pause screen, that screen is told once pause screens exist.)
        if (!fromOption && pauseUI->root) pauseUI->root->set_visible(true);
        return;
    }
    // (Opened from the title screen, it gets its menu back and the menu audio fades out, once
    // there is a title screen.)
}

}  // namespace ui
