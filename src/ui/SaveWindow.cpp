#include "ui/SaveWindow.h"

#include <cmath>
#include <numbers>

#include "Assets.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "src/Options.h"
#include "User.h"
#include "UserStats.h"
#include "cdb/IndexId.h"
#include "g2d/Align.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "rt/Date.h"
#include "rt/Dyn.h"
#include "rt/Error.h"
#include "tool/ItemMetaManager.h"
#include "tool/Save.h"
#include "ui/Process.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/icon/Icon.h"

namespace ui {

namespace {

constexpr char16_t MSG_TITLE_CURRENT[] = u"02d415227eb10b2b77bf830255c0b38718f35bd3";
constexpr char16_t MSG_TITLE[] = u"d697f1209c87871d1f518797f9994267ff23220d";
constexpr char16_t MSG_EMPTY[] = u"10784acc3a10be462a30754e13dacc5e36bbad2e";
constexpr char16_t MSG_LOAD_ERROR[] = u"7ae2f82cd38e9d347397ab0fdcda188e670656fb";
constexpr char16_t MSG_UNUSABLE[] = u"0de48ea83c67ce5de7f7cb71cd328a05a6717603";
constexpr char16_t MSG_DATE[] = u"21ef19f246c851ca5e2c0c58aa402b8b7702b4a4";
constexpr char16_t MSG_LAST_SAVE[] = u"8b399336ba71b0a638d7ccb00c1115266aa89b29";
constexpr char16_t MSG_RUNS[] = u"6dc1fa1290cacbf07a25446c4b6e19f79049a874";

// Saves of the private alpha carried this version number; they unlock with the full release.
constexpr rt::Float PRIVATE_ALPHA_VERSION = 20;
constexpr char16_t PRIVATE_ALPHA_NOTICE[] =
    u"This save was used in the private alpha of \"Quillspire\".\n"
    u"It is incompatible with the current version of the game but will unlock when \"Quillspire\" is released.\n"
    u"We sincerely apologise for the inconvenience.";

constexpr rt::Int CURRENT_TINT = 0x1FACCA;
constexpr rt::Int OUTLINE_COLOR = 0x104A71;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

rt::String tr(const char16_t* id, rt::DynRecord* vars = nullptr) {
    rt::String key = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(key, vars)) : key;
}

rt::DynRecord* vars1(const char16_t* name, const rt::Dyn& v) {
    auto* r = new rt::DynRecord();
    r->set(rt::String::fromUnits(name), v);
    return r;
}

// A text's drawn height in whole pixels.
rt::Int heightOf(Text* t) { return trunc(t->get_textHeight() * t->get_scaleY()); }

libs::gfx::slib::HSprite* uiSprite(const char16_t* name) {
    return libs::gfx::slib::HSprite::create(Assets::ui, rt::String::fromUnits(name), 0);
}

rt::Float tileWidth(const char16_t* name) { return Assets::ui->getTile(rt::String::fromUnits(name))->width; }
rt::Float tileHeight(const char16_t* name) { return Assets::ui->getTile(rt::String::fromUnits(name))->height; }

// The boss cell's square of the icon sheet, from its row of the tuning sheet.
g2d::Tile* bossCellTile() {
    rt::DynRecord* row = Data::truelle ? Data::truelle->byId->get(u"BossCell") : nullptr;
    if (!row || !Assets::truelleIcons) throw rt::Error(u"The boss cell has no icon");
    rt::Dyn pos = row->get(u"tile");
    rt::Int size = pos.field(u"size").asInt();
    return Assets::truelleIcons->sub(pos.field(u"x").asInt() * size, pos.field(u"y").asInt() * size, size, size);
}

// The last icon of a series stands for every count at or past it.
rt::String ofSeries(const char16_t* base, rt::Int count, rt::Int last) {
    return rt::String::fromUnits(base) + rt::String::ofInt(count < last ? count : last);
}

}  // namespace

// -- life cycle --

SaveWindow* SaveWindow::construct(Process* owner, rt::Int wid, rt::Int hei, tool::SlotSummary* si) {
    g2d::Layers::construct(nullptr);
    this->si = si;
    this->wid = wid;
    this->hei = hei;
    s = owner && owner->get_pixelScale ? owner->get_pixelScale() : 1;
    ::Options* o = Main::ME ? Main::ME->options : nullptr;
    current = o && o->curSlot && *o->curSlot == si->index;

    bg = UIBox::drawBoxMain(wid, hei, 0, 0, 0, false);
    bg->alpha = current ? 0.05 : 0.2;
    addChildAt(bg, 0);
    outline = UIBox::drawBoxOutline(wid, hei, 0, 0, OUTLINE_COLOR, false);
    addChildAt(outline, 0);

    if (current) {
        rt::Float sx = wid / tileWidth(u"gradientBot");
        rt::Float sy = px(56) / tileHeight(u"gradientBot");
        auto tint = [](libs::gfx::slib::HSprite* g) {
            g->alpha = 0.15;
            g->color->set(((CURRENT_TINT >> 16) & 0xFF) / 255.0, ((CURRENT_TINT >> 8) & 0xFF) / 255.0,
                          (CURRENT_TINT & 0xFF) / 255.0, 1);
        };
        gradientBottom = uiSprite(u"gradientBot");
        gradientBottom->pivot->setCenterRatio(1, 0);
        gradientBottom->set_scaleX(sx);
        gradientBottom->set_scaleY(sy);
        gradientBottom->setPosition(wid - px(1), hei - px(57));
        tint(gradientBottom);
        addChildAt(gradientBottom, 0);
        // The same band turned over runs along the top edge, facing down.
        gradientTop = uiSprite(u"gradientBot");
        gradientTop->pivot->setCenterRatio(1, 1);
        gradientTop->set_rotation(std::numbers::pi);
        gradientTop->set_scaleX(sx);
        gradientTop->set_scaleY(sy);
        gradientTop->setPosition(0, 0);
        tint(gradientTop);
        addChildAt(gradientTop, 0);
        logo = uiSprite(u"logoVarnholtSmall");
        logo->pivot->setCenterRatio(1, 1);
        logo->set_scaleX(s);
        logo->set_scaleY(s);
        logo->setPosition(wid, hei);
        addChildAt(logo, 0);
    }

    rt::String titleText = tr(current ? MSG_TITLE_CURRENT : MSG_TITLE, vars1(u"_index", si->index + 1));
    if (si->header && si->header->buildDate == rt::String(tool::Save::DEBUG_MAGIC_BUILD_DATE)) {
        rt::String version = si->versionNumber ? rt::String::ofFloat(*si->versionNumber) : rt::String(u"null");
        titleText = titleText + u" - " + u"\n{Saved with debug build v." + version + u" (" +
                    si->header->version.substr(0, 8) + u")@TE}";
    }
    title = bigText(titleText);
    title->set_y(px(3));
    libs::gfx::slib::HSprite* line = separator(title->get_y() + heightOf(title) + px(3));

    rt::Int messageColor = 0xFFFFFF;
    rt::String messageText;
    if (!si->exists) {
        messageText = tr(MSG_EMPTY);
    } else if (si->loadError) {
        if (si->versionNumber && *si->versionNumber == PRIVATE_ALPHA_VERSION) {
            messageText = rt::String::fromUnits(PRIVATE_ALPHA_NOTICE);
            messageColor = 0xFFFF00;
        } else {
            messageText = tr(MSG_LOAD_ERROR);
            messageColor = 0xFF0000;
        }
    } else if (!si->usable || !si->user) {
        messageText = tr(MSG_UNUSABLE);
    } else {
        buildSummary(line->get_y());
        return this;
    }
    message = bigText(messageText, messageColor);
    message->setPosition(0, (hei - heightOf(message)) * 0.5);
    return this;
}

void SaveWindow::buildSummary(rt::Float top) {
    User* user = si->user;
    tool::ItemMetaManager* meta = user->itemMeta;

    // Texts, top-down.
    rt::String when = u"";
    if (si->lastChange) {
        rt::Date d = *si->lastChange;
        auto* vars = new rt::DynRecord();
        vars->set(u"_d", rt::Dyn(rt::Date::format(d, u"%d")));
        vars->set(u"_m", rt::Dyn(rt::Date::format(d, u"%m")));
        vars->set(u"_y", rt::Dyn(rt::Date::format(d, u"%y")));
        vars->set(u"_hour", rt::Dyn(rt::Date::format(d, u"%H:%M")));
        when = tr(MSG_DATE, vars);
    }
    date = bigText(tr(MSG_LAST_SAVE) + u"\n" + when);
    date->setPosition(0, top + px(3));
    runs = bigText(tr(MSG_RUNS) + u"\n" + rt::String::ofInt(user->userStats ? user->userStats->runs : 0));
    runs->setPosition(0, date->get_y() + heightOf(date) + px(10));

    // Icon rows, bottom-up: boss cells, key items, upgrades.
    bossCells = g2d::Flow::create(nullptr);
    addChildAt(bossCells, 0);
    bossCells->set_horizontalSpacing(px(5));
    bossCells->set_minHeight(px(24));
    rt::Int cells = user->br_numGot();
    for (rt::Int i = 0; i < cells; i++) {
        g2d::Bitmap* b = g2d::Bitmap::create(bossCellTile(), bossCells);
        b->set_scaleX(s);
        b->set_scaleY(s);
    }
    bossCells->reflow();
    centre(bossCells, hei - ceilInt(bossCells->calculatedHeight) - px(3));
    libs::gfx::slib::HSprite* sep2 = separator(bossCells->get_y() - px(4));

    keyItems = g2d::Flow::create(nullptr);
    addChildAt(keyItems, 0);
    keyItems->set_multiline(true);
    keyItems->set_maxWidth(wid - 2 * px(5));
    keyItems->set_horizontalSpacing(px(5));
    keyItems->set_minHeight(px(24));
    for (const rt::String& id : *meta->getAllMetaKeys()) {
        icon::Icon* ic = icon::Icon::createItemIcon(id, keyItems);
        ic->set_scaleX(s);
        ic->set_scaleY(s);
    }
    keyItems->reflow();
    centre(keyItems, sep2->get_y() - ceilInt(keyItems->calculatedHeight) - px(3));
    libs::gfx::slib::HSprite* sep3 = separator(keyItems->get_y() - px(4));

    upgrades = g2d::Flow::create(nullptr);
    addChildAt(upgrades, 0);
    upgrades->set_multiline(true);
    upgrades->set_maxWidth(wid - 2 * px(5));
    upgrades->set_horizontalSpacing(px(5));
    upgrades->set_verticalSpacing(px(5));
    auto add = [this](const rt::String& id) {
        icon::Icon* ic = icon::Icon::createItemIcon(id, upgrades);
        ic->set_scaleX(s);
        ic->set_scaleY(s);
    };
    if (rt::Int n = meta->getHealingsCount(); n >= 1) add(ofSeries(u"Flask", n, 4));
    if (rt::Int n = meta->getMetaMoneyCount(); n >= 1) add(ofSeries(u"Money", n, 5));
    if (rt::Int n = meta->getRecycleCount(); n >= 1) add(ofSeries(u"Recycling", n, 2));
    for (const char16_t* id :
         {u"RandomCC", u"RandomBow", u"RandomShield", u"ShopRerolls", u"ShopCategories", u"PokebombUnlock"}) {
        rt::String item = rt::String::fromUnits(id);
        if (meta->hasUnlockedItem(item)) add(item);
    }
    upgrades->reflow();
    centre(upgrades, sep3->get_y() - px(3) - ceilInt(upgrades->calculatedHeight));
}

// -- helpers --

rt::Int SaveWindow::px(rt::Float v) const { return trunc(v * s); }

Text* SaveWindow::bigText(const rt::String& text, rt::Int color) {
    Text* t = Assets::makeText(text, color, true, nullptr);
    addChildAt(t, 0);
    t->maxWidthWanted = wid;
    t->onResize();
    t->set_textAlign(g2d::Align::Center);
    return t;
}

libs::gfx::slib::HSprite* SaveWindow::separator(rt::Float y) {
    libs::gfx::slib::HSprite* line = uiSprite(u"walterWhite");
    line->pivot->setCenterRatio(0, 0);
    line->set_scaleX((wid - px(6)) / tileWidth(u"walterWhite"));
    line->set_scaleY(s);
    line->alpha = 0.2;
    line->setPosition(px(3), y);
    addChildAt(line, 0);
    return line;
}

void SaveWindow::centre(g2d::Flow* row, rt::Float y) {
    row->set_x((wid - ceilInt(row->calculatedWidth)) >> 1);
    row->set_y(y);
}

}  // namespace ui
