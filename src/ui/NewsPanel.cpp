#include "ui/NewsPanel.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Main.h"
#include "g2d/Align.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g3d/ColorAdjust.h"
#include "gcore/Timer.h"
#include "gcore/fs/BytesFileEntry.h"
#include "gcore/res/Image.h"
#include "rt/Base64.h"
#include "rt/Error.h"
#include "tool/ControllerAccess.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

constexpr rt::Float BOX_W = 160;
constexpr rt::Float BOX_PICTURE_H = 90;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

rt::Int rgb(rt::Int r, rt::Int g, rt::Int b) { return (r << 16) | (g << 8) | b; }

}  // namespace

rt::Dyn NewsPanel::data;

NewsPanel* NewsPanel::construct(libs::Process* parent) {
    onMove = [] {};
    timeFocused = 0;
    Process::construct(parent);
    if (!data.isNull()) {
        updateVisible();
    } else {
        load();
    }
    return this;
}

rt::String NewsPanel::field(const char16_t* name) {
    if (data.kind() != rt::Dyn::Kind::Record) return rt::String();
    rt::Dyn v = data.field(rt::String::fromUnits(name));
    return v.kind() == rt::Dyn::Kind::String ? v.asString() : rt::String();
}

void NewsPanel::load() {
    NewsPanel* self = this;
    tool::ServerApi::request(u"/lastNews", nullptr, false, [self](tool::Result r) { self->onData(r); });
}

void NewsPanel::onData(tool::Result result) {
    // Only a record is an item: anything else is kept out like an error.
    if (result.kind == tool::Result::Kind::Data && result.value.kind() == rt::Dyn::Kind::Record) {
        data = result.value;
    } else {
        data = rt::Dyn();
    }
    if (!destroyed && !isDisposed()) updateVisible();
}

void NewsPanel::updateVisible() {
    if (data.isNull() || hidden || field(u"title").isNull()) {
        clean();
        return;
    }
    if (root) return;
    createRoot(parent ? parent->root : nullptr);
    flow = g2d::Flow::create();
    flow->set_isVertical(true);
    flow->set_horizontalAlign(g2d::FlowAlign::Middle);
    root->addChildAt(flow, 1);
    title = Assets::makeText(field(u"title"), 0xFFFFFF, true, flow);
    title->set_textAlign(g2d::Align::MultilineCenter);

    rt::String image = field(u"image");
    if (!image.isNull()) {
        // A picture that does not decode is left out; the title and text still show.
        try {
            rt::Bytes* bytes = rt::Base64::decode(image);
            auto* img = new gcore::res::Image(new gcore::fs::BytesFileEntry(u"news", bytes));
            g2d::Tile* tile = img->toTile();
            if (tile && tile->width > 0 && tile->height > 0) bmp = g2d::Bitmap::create(tile, flow);
        } catch (const rt::Error&) {
            bmp = nullptr;
        }
    }
    rt::String body = field(u"text");
    if (!body.isNull()) text = Assets::makeText(body, 0xCCCCCC, false, flow);
    onResize();
}

void NewsPanel::clean() {
    if (root) root->remove();
    root = nullptr;
    flow = nullptr;
    bmp = nullptr;
    title = nullptr;
    text = nullptr;
    bg = nullptr;
    focusOut();
}

void NewsPanel::focusOut() {
    if (!focused) return;
    focused = false;
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (title) title->set_textColor(0xDDDDDD);
    if (text) text->set_textColor(0xCCCCCC);
    if (bmp) bmp->adjustColor(std::nullopt);
    onResize();
}

void NewsPanel::openNews() {
    rt::String url = field(u"url");
    if (!url.isNull()) Main::openUrlInBrowser(url);
}

bool NewsPanel::controllerFree() const { return controller && !controller->locked(); }

// -- overridden --

void NewsPanel::update() {
    Process::update();
    if (focused && controllerFree() && controller->isPressed(ACTION_VALIDATE)) openNews();
}

void NewsPanel::postUpdate() {
    Process::postUpdate();
    if (!focused) return;
    timeFocused += tmod * 1000 / gcore::Timer::wantedFPS;
    rt::Float k = std::clamp(std::cos(timeFocused / 500) * 0.5 + 0.5, 0.0, 1.0);
    if (title) {
        rt::Int c = rgb(255, 255, trunc((1 - k) * 255));
        if (title->textColor != c) title->set_textColor(c);
    }
    if (text) {
        rt::Int g = trunc((238 / 255.0 - 17 / 255.0 * k) * 255);
        rt::Int c = rgb(g, g, g);
        if (text->textColor != c) text->set_textColor(c);
    }
    if (bmp) {
        g3d::ColorAdjust a;
        a.saturation = -(0.1 + 0.1 * k);
        a.gain = g3d::ColorAdjust::Gain{rgb(255, trunc((169 / 255.0 + 86 / 255.0 * k) * 255),
                                            trunc((110 / 255.0 + 145 / 255.0 * k) * 255)),
                                        0.1 + 0.1 * k};
        bmp->adjustColor(a);
    }
}

void NewsPanel::onResize() {
    Process::onResize();
    if (!flow) return;
    rt::Float s = get_pixelScale();
    flow->set_minWidth(trunc(BOX_W * s));
    flow->set_borderWidth(trunc(4 * s));
    flow->set_borderHeight(trunc(4 * s));
    flow->set_verticalSpacing(trunc(2 * s));
    if (bmp) {
        rt::Float f = std::min(BOX_W / bmp->tile->width, BOX_PICTURE_H / bmp->tile->height);
        bmp->set_scaleX(f * s);
        bmp->set_scaleY(f * s);
    }
    for (Text* t : {title, text}) {
        if (!t) continue;
        t->onResize();
        t->set_maxWidth(trunc(BOX_W * s / t->get_scaleX()));
    }
    flow->reflow();
    if (bg) bg->remove();
    rt::Int W = static_cast<rt::Int>(std::ceil(flow->calculatedWidth));
    rt::Int H = static_cast<rt::Int>(std::ceil(flow->calculatedHeight));
    UIBox* box = UIBox::drawBoxMain(W, H, 2, 6, 0x151E3D, true);
    bg = box;
    root->addChildAt(bg, 0);
    // The box is drawn at the pixel scale: the strip's screen size is divided by it.
    inter = g2d::Interactive::create(W / s, trunc(35 * s) / s, bg);
    NewsPanel* self = this;
    inter->onMove = [self](gcore::Event*) { self->onMove(); };
    inter->onClick = [self](gcore::Event*) {
        if (self->controllerFree()) self->openNews();
    };
    root->set_x(stageWidth() - W - 6 * s);
    root->set_y(10 * s);
}

}  // namespace ui
