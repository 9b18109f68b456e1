#include "platform/GameCenterViewController.h"

#include "g2d/Bitmap.h"
#include "g2d/Interactive.h"
#include "g2d/Scene.h"
#include "g2d/Text.h"
#include "g2d/Tile.h"

namespace platform {

namespace {

constexpr rt::Int PANEL = 0x101018;
constexpr rt::Float PANEL_ALPHA = 0.92;
constexpr rt::Int TITLE_COLOUR = 0xFFD060;
constexpr rt::Int LINE_COLOUR = 0xFFFFFF;
constexpr rt::Int HINT_COLOUR = 0x9090A0;

}  // namespace

ViewController* ViewController::create(g2d::Object* view, g2d::Font* font, rt::Float scale, std::optional<rt::Int> layer) {
    auto* vc = new ViewController();
    vc->layer = layer;
    vc->view = view;
    vc->font = font;
    vc->scale = scale > 0 ? scale : 1;
    return vc;
}

void ViewController::present(GameCenterViewController* screen) {
    if (!view || !screen || presented) return;
    presented = screen;
    attach(screen);
    screen->layout(this);
}

void ViewController::attach(g2d::Object* o) {
    if (layer)
        view->addChildAt(o, *layer);
    else
        view->addChild(o);
}

void ViewController::dismiss() {
    if (!presented) return;
    presented->remove();
    presented = nullptr;
}

rt::String GameCenterViewController::titleOf(GameCenterViewState state) {
    return state == GameCenterViewState::Achievements ? rt::String(u"Achievements") : rt::String(u"Leaderboards");
}

GameCenterViewController* GameCenterViewController::construct(GameCenterViewState state, rt::Array<rt::String>* entries) {
    Object::construct(nullptr);
    viewState = state;
    lines = entries ? entries : new rt::Array<rt::String>();
    return this;
}

void GameCenterViewController::layout(ViewController* host) {
    removeChildren();
    g2d::Scene* scene = host->view->getScene();
    rt::Float w = scene && scene->width > 0 ? scene->width : 800;
    rt::Float h = scene && scene->height > 0 ? scene->height : 480;
    auto* panel = g2d::Bitmap::create(g2d::Tile::fromColor(PANEL, 1, 1, PANEL_ALPHA), this);
    panel->set_scaleX(w);
    panel->set_scaleY(h);
    rt::Float s = host->scale, margin = 12 * s, y = margin;
    auto line = [&](const rt::String& text, rt::Int colour, rt::Float size) {
        if (!host->font) return;
        auto* t = g2d::Text::create(host->font, this);
        t->set_textColor(colour);
        t->set_scaleX(size);
        t->set_scaleY(size);
        t->set_maxWidth((w - 2 * margin) / size);
        t->set_text(text);
        t->setPosition(margin, y);
        y += t->get_textHeight() * size + 4 * s;
    };
    line(titleOf(viewState), TITLE_COLOUR, 2 * s);
    if (lines->isEmpty()) line(u"Nothing yet.", HINT_COLOUR, s);
    for (const rt::String& l : *lines) line(l, LINE_COLOUR, s);
    line(u"Done", HINT_COLOUR, s);
    touch = g2d::Interactive::create(w, h, this);
    touch->onClick = [this](gcore::Event*) { finish(); };
}

void GameCenterViewController::finish() {
    if (gameCenterDelegate) gameCenterDelegate(this);
}

}  // namespace platform
