#include "ui/GameOver.h"

#include <cmath>

#include "Achievements.h"
#include "Assets.h"
#include "Const.h"
#include "Lang.h"
#include "Main.h"
#include "UserStats.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Layers.h"
#include "g3d/Vector.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "pr/Game.h"
#include "rt/Error.h"
#include "ui/Text.h"

namespace ui {

namespace {

constexpr char16_t MSG_ONE_CELL[] = u"5f63ef6efe66e180995af384d844216e3256f22d";
constexpr char16_t MSG_CELLS[] = u"eddd951eb21f9c728f6125c84600ee12c62e69ec";
constexpr rt::Float FADE_MS = 1500;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

rt::String tr(const rt::String& id, rt::DynRecord* vars = nullptr) {
    return Lang::t ? rt::String(Lang::t->get(id, vars)) : id;
}

libs::gfx::slib::HSprite* line(g2d::Flow* f, rt::Float pivotY) {
    auto* s = libs::gfx::slib::HSprite::create(Assets::gameElements, u"levelNameLine", 0, f);
    s->pivot->setCenterRatio(0, pivotY);
    s->color->set(((GameOver::LINE_COLOR >> 16) & 0xFF) / 255.0, ((GameOver::LINE_COLOR >> 8) & 0xFF) / 255.0,
                  (GameOver::LINE_COLOR & 0xFF) / 255.0, 1);
    return s;
}

}  // namespace

GameOver* GameOver::ME = nullptr;

rt::String GameOver::keepMarksOnTheirLine(const rt::String& title) {
    const rt::String& nb = Lang::NBSP;
    return title.replace(u" !", nb + u"!")
        .replace(u" ?", nb + u"?")
        .replace(u" :", nb + u":")
        .replace(u" ;", nb + u";")
        .replace(u" / ", nb + u"/" + nb);
}

GameOver* GameOver::construct(const rt::String& title, bool countLostDeziz, CustomFont* customFont,
                              rt::Int heroDeziz, UserStats* stats) {
    if (!pr::Game::ME) rt::throwNull(u"GameOver: no running game");
    Process::construct(pr::Game::ME);
    ME = this;
    createRootInLayers(Main::ME->root, Const::ROOT_DP_MASK);

    rt::String shown = keepMarksOnTheirLine(title.isNull() ? rt::String(u"null") : title);

    root->alpha = 0;
    tw->create(static_cast<g2d::Object*>(root), &g2d::Object::alpha, 0.0, 1, libs::misc::TType::TEase, FADE_MS);

    f = g2d::Flow::create(root);
    f->set_isVertical(true);
    f->set_horizontalAlign(g2d::FlowAlign::Middle);
    topLine = line(f, 0);

    mainText = Text::create(f, true, true, 1, ImageVerticalAlign::Bottom, customFont);
    mainText->set_text(shown);
    mainText->set_textColor(TITLE_COLOR);

    rt::Int n = heroDeziz;
    if (countLostDeziz) {
        if (!stats) rt::throwNull(u"GameOver: no statistics to count the lost cells in");
        stats->dezizLost += n;
        if (n >= 100) Achievements::setAchievement(achievements::EAchievement::FEAT_DEATH_LOST_100_DEZIZ);
    }
    if (n >= 1) {
        rt::String text;
        if (n == 1) {
            text = tr(MSG_ONE_CELL);
        } else {
            auto* vars = new rt::DynRecord();
            vars->set(u"n", rt::Dyn(n));
            text = tr(MSG_CELLS, vars);
        }
        cellText = Text::create(f, false, true, 1, ImageVerticalAlign::Bottom, customFont);
        cellText->set_text(text);
        cellText->set_textColor(CELLS_COLOR);
    }
    botLine = line(f, 1);
    onResize();
    return this;
}

void GameOver::dispose() {
    if (root) root->remove();
}

void GameOver::onResize() {
    Process::onResize();
    rt::Float s = get_pixelScale();
    f->set_verticalSpacing(trunc(10 * s));
    topLine->set_scaleX(s);
    topLine->set_scaleY(s);
    mainText->onResize();
    f->getProperties(mainText)->paddingTop = -trunc(10 * s);
    if (cellText) cellText->onResize();
    botLine->set_scaleX(s);
    botLine->set_scaleY(-s);
    rt::Int W = stageWidth();
    f->set_minWidth(W);
    f->set_maxWidth(W);
    f->reflow();
    rt::Int H = stageHeight();
    f->set_y(0.25 * H - 0.5 * static_cast<rt::Int>(std::ceil(f->calculatedHeight)));
}

void GameOver::onDispose() {
    Process::onDispose();
    ME = nullptr;
}

}  // namespace ui
