#include "ui/Loading.h"

#include <cmath>

#include "Assets.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "cdb/Row.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Graphics.h"
#include "g2d/Scene.h"
#include "g2d/Tile.h"
#include "g2d/TileGroup.h"
#include "g2d/_TileGroup/TileLayerContent.h"
#include "g2d/col/Point.h"
#include "gcore/Res.h"
#include "gcore/Timer.h"
#include "gcore/res/Any.h"
#include "gcore/res/Loader.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/AnimManager.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/misc/Color.h"
#include "rt/Error.h"
#include "rt/Num.h"
#include "rt/Random.h"
#include "ui/Text.h"

namespace ui {

namespace {

using cdb::Row;

constexpr rt::Int BLACK = 0x000000;
constexpr rt::Int COLLECTOR_COLOR = 0x081C2B;  // behind the special levels' fallback picture

rt::Float pixelScale() { return Main::ME ? Main::ME->pixelScale : 1; }

rt::Int trunc(rt::Float v) { return rt::toInt(v); }

rt::String tr(const rt::String& id, rt::DynRecord* vars = nullptr) {
    return Lang::t ? rt::String(Lang::t->get(id, vars)) : id;
}

// The level a card is shown for: only the main levels (group 0), the special ones (group 1)
// and the castle have one.
rt::DynRecord* cardLevel(rt::DynRecord* data) {
    if (!data) return nullptr;
    rt::Dyn id = data->get(u"level");
    if (id.isNull()) return nullptr;
    rt::DynRecord* row = Data::level->resolve(id.asString(), true);
    if (!row) return nullptr;
    rt::Int group = Row::getInt(row, u"group");
    if (group == 0 || group == 1 || Row::getString(row, u"id") == u"TavrekCastle") return row;
    return nullptr;
}

// A colour of the level's props, when set.
std::optional<rt::Int> propColor(rt::DynRecord* row, const char16_t* name) {
    rt::DynRecord* props = Row::getRecord(row, u"props");
    if (!props) return std::nullopt;
    return Row::getOptInt(props, rt::String::fromUnits(name));
}

// The special levels' picture when they have no banner: ".ktx" when the pack has one.
g2d::Tile* collectorBanner(rt::DynRecord* row) {
    rt::String base = u"textures/loadingScreens/Collector";
    if (Row::getString(row, u"dlc") == u"Purple") base += u"Purple";
    gcore::res::Loader* loader = gcore::Res::get_loader();
    rt::String path = loader->exists(base + u".ktx") ? base + u".ktx" : base + u".png";
    return loader->load(path)->toTile()->sub(0, 0, 640, 180);
}

// A title in the medieval style, in the language's font for the device's pixel scale.
ui::Text* medievalText(const rt::String& text, g2d::Object* parent) {
    ui::Text* t = ui::Text::create(parent, false, true);
    t->set_text(text);
    return t;
}

}  // namespace

const char16_t* const Loading::GENERIC_DESCRIPTIONS[15] = {
    u"d83df3300216d24bd3ef551183e998450a58caa0", u"38c896eef027559d221162021999fa26ab11240e",
    u"f00592f4165f4841faba36dd302963b0f7518c19", u"195048d19d85cfdb231cf43efed4fbd138bad38d",
    u"d1aafe7268b3b22cecca8f169d13865f6877d5c3", u"484ad2f19a536347a8731c8ed85c245d2c94f615",
    u"3061f6ffecba1f25b81ca2a7da69624e8bbfbac8", u"74accd324eb74df4a073b3402ecfe4f5886de09e",
    u"02665674409781ad94bb71694cb68f103ef70057", u"eae8444d0a7745710411991037b048416917c3b2",
    u"2ed6f5e370129e784b4bee99c8a2af6206b9ff59", u"36696a95e279e7dfe2aa5d41ed58b16f65f2694f",
    u"08dc371623e0ddbb5fa863a286f7de629db47f50", u"2dd234c3520b5b314ddf90f68862ffdb96338a55",
    u"9018bea4de09a6a88dc2b77c13a3f5fde540dd71",
};

LoadingLevelData* Loading::LLD = nullptr;

// -- life cycle --

Loading* Loading::construct(g2d::Object* parent) {
    Layers::construct(parent);
    bgMask = g2d::Graphics::create();
    addChildAt(bgMask, 0);
    loadingFlow = g2d::Flow::create();
    loadingFlow->set_verticalAlign(g2d::FlowAlign::Middle);
    addChildAt(loadingFlow, 100);
    spr = libs::gfx::slib::HSprite::create(nullptr, rt::String(), 0, loadingFlow);
    spr->pivot->setCenterRatio(0, 0);
    spr->set(Assets::loading, u"loading");
    spr->get_anim()->play(u"loading", 99999)->setSpeed(0.33);
    setColor(std::nullopt);
    return this;
}

// -- content --

void Loading::addText() {
    if (text) text->remove();
    text = medievalText(tr(u"a209b664efa2dc592f0a28726ac7652f4039f527"), loadingFlow);
}

void Loading::setColor(std::optional<rt::Int> color) {
    bgMask->clear();
    bgMask->beginFill(color.value_or(BLACK), 1);
    bgMask->drawRect(0, 0, 1, 1);
    bgMask->endFill();
}

void Loading::clearCard() {
    if (lvlContent) lvlContent->remove();
    lvlContent = nullptr;
    lvlBmp = nullptr;
    lvlFlow = nullptr;
    subFlow = nullptr;
    lvlName = nullptr;
    lvlDesc = nullptr;
    lvlTexts = new rt::Array<ui::Text*>();
    lines = new rt::Array<g2d::Graphics*>();
    tgCorners = nullptr;
    cornerTile = nullptr;
}

void Loading::setDispData(rt::DynRecord* data) {
    rt::DynRecord* level = cardLevel(data);
    clearCard();
    if (!level) {
        setColor(std::nullopt);
        return;
    }
    lvlContent = g2d::Object::create();
    addChildAt(lvlContent, 1);
    rt::Int group = Row::getInt(level, u"group");

    rt::Int c = propColor(level, u"loadingColor").value_or(BLACK);
    g2d::Tile* banner = Assets::getLevelBanner(level);
    if (!banner && group == 1) {
        banner = collectorBanner(level);
        c = COLLECTOR_COLOR;
    }
    if (banner) lvlBmp = g2d::Bitmap::create(banner, lvlContent);
    setColor(c);

    lvlFlow = g2d::Flow::create(lvlContent);
    lvlFlow->set_isVertical(true);
    lvlName = medievalText(tr(Row::getString(level, u"name")).toUpperCase(), lvlFlow);
    lvlName->set_textAlign(g2d::Align::Center);
    addLine();

    rt::String desc;
    rt::DynArray* lore = Row::getList(level, u"loreDescriptions");
    if (lore && lore->length() > 0) {
        rt::Dyn entry = lore->get(rt::Random::intBelow(lore->length()));
        desc = Row::getString(entry.asRecord(), u"text");
    } else if (group == 1) {
        desc = rt::String::fromUnits(GENERIC_DESCRIPTIONS[rt::Random::intBelow(15)]);
    }
    if (!desc.isNull()) {
        rt::Int descColor = propColor(level, u"loadingDescColor").value_or(libs::misc::Color::brightnessInt(c, 0.65));
        lvlDesc = Assets::makeText(tr(desc), descColor, true, lvlFlow);
    }

    subFlow = g2d::Flow::create(lvlFlow);
    rt::Dyn time = data->get(u"gameTimeS");
    if (time.isNumber()) {
        auto* vars = new rt::DynRecord();
        vars->set(u"_time", rt::Dyn(Lang::ftime(time.asFloat())));
        lvlTexts->push(Assets::makeText(tr(u"faba5f6cd54bb9f136d98799dfdc823840c97102", vars), 0xFFFFFF, true, subFlow));
    }
    rt::Dyn rune = data->get(u"bossRuneActivated");
    if (rune.isNumber()) {
        rt::Int r = rt::toInt(rune.asFloat());
        if (r >= 1 && r < Data::difficulty->all->length()) {
            ui::Text* t = Assets::makeText(tr(Row::getString(Data::difficulty->all->get(r).asRecord(), u"name")),
                                            0xFFFFFF, true, subFlow);
            subFlow->getProperties(t)->horizontalAlign = g2d::FlowAlign::Right;
            lvlTexts->push(t);
        }
    }
    addLine();

    // A tile is cut from the library's one page: a library of several pages cannot say which.
    if (Assets::ui->pages->length() > 1) throw rt::Error(u"Cannot access tile when there is multiple pages");
    cornerTile = Assets::ui->getTile(u"gradientCorner");
    tgCorners = g2d::TileGroup::create(cornerTile, lvlContent);
    tgCorners->smooth = true;
    rt::Int cw = cornerTile->width, ch = cornerTile->height;
    for (rt::Int i = 0; i < 4; i++) {
        g2d::Tile* t = cornerTile->clone();
        bool fx = i & 1, fy = i & 2;
        if (fx) t->flipX();
        if (fy) t->flipY();
        tgCorners->content->add(fx ? 2 * cw : 0, fy ? 2 * ch : 0, t, 1, 1, 1, 1);
    }

    LLD = new LoadingLevelData();
    LLD->level = data->get(u"level").asString();
    LLD->desc = desc;
    onResize(w, h);
}

void Loading::addLine() {
    g2d::Graphics* g = g2d::Graphics::create(lvlFlow);
    g->beginFill(0xFFFFFF, 0.4);
    g->drawRect(0, 0, 1, 1);
    g->endFill();
    lines->push(g);
}

void Loading::showContent() {
    loadingFlow->set_visible(true);
    if (lvlContent) lvlContent->set_visible(true);
}

void Loading::hideContent() {
    loadingFlow->set_visible(false);
    if (lvlContent) lvlContent->set_visible(false);
}

void Loading::onResize(rt::Int w, rt::Int h) {
    rt::Float p = pixelScale();
    this->w = w;
    this->h = h;
    bgMask->set_scaleX(w);
    bgMask->set_scaleY(h);

    spr->set_scaleX(p * 0.5);
    spr->set_scaleY(p * 0.5);
    if (text) text->onResize();
    loadingFlow->set_horizontalSpacing(trunc(p * 5));
    loadingFlow->reflow();
    loadingFlow->setPosition(trunc(0.94 * w - std::ceil(loadingFlow->get_outerWidth())),
                             trunc(0.94 * h - std::ceil(loadingFlow->get_outerHeight())));

    if (lvlBmp) {
        lvlBmp->set_scaleX(p);
        lvlBmp->set_scaleY(p);
        lvlBmp->set_x(trunc(w - p * lvlBmp->tile->width) >> 1);
    }

    if (lvlFlow) {
        rt::Int q = trunc(p * 15);
        rt::Float t = 1;
        while (t < 1.8) {
            rt::Int maxWidth = trunc(t * w) >> 1;
            lvlFlow->set_maxWidth(maxWidth);
            subFlow->set_maxWidth(maxWidth);
            subFlow->set_minWidth(maxWidth);
            lvlName->onResize();
            if (lvlDesc) lvlDesc->onResize();
            for (ui::Text* t : *lvlTexts) t->onResize();
            if (lvlDesc) lvlFlow->getProperties(lvlDesc)->paddingBottom = lvlTexts->length() > 0 ? q : 0;
            for (g2d::Graphics* line : *lines) {
                line->set_scaleX(maxWidth);
                line->set_scaleY(p);
                g2d::FlowProperties* props = lvlFlow->getProperties(line);
                props->paddingTop = q;
                props->paddingBottom = q;
            }
            lvlFlow->reflow();
            rt::Int height = lvlFlow->get_outerHeight();
            lvlFlow->set_x((w - lvlFlow->get_outerWidth()) >> 1);
            lvlFlow->set_y(lvlBmp ? p * lvlBmp->tile->height + q : (h - height) >> 1);
            if (!Main::ME) break;
            g2d::Scene* scene = getScene();
            rt::Int stageHeight = scene ? scene->height : h;
            g2d::col::Point* top = lvlFlow->localToGlobal();
            if (top->y + height <= stageHeight) break;
            t *= 1.25;
        }
    }

    if (tgCorners) {
        tgCorners->set_scaleX(w / (2.0 * cornerTile->width));
        tgCorners->set_scaleY(h / (2.0 * cornerTile->height));
    }
}

// -- per frame --

void Loading::sync(g2d::RenderContext* ctx) {
    if (allocated && loadingFlow->visible)
        libs::gfx::slib::SpriteLib::TMOD = gcore::Timer::dt * gcore::Timer::wantedFPS;
    Layers::sync(ctx);
}

}  // namespace ui
