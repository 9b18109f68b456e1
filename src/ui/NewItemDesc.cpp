#include "ui/NewItemDesc.h"

#include <cmath>
#include <cstdio>

#include "Assets.h"
#include "Cdb.h"
#include "Const.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "cdb/IndexId.h"
#include "cdb/Row.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowProperties.h"
#include "g2d/Mask.h"
#include "g2d/Tile.h"
#include "g3d/Vector.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "pl/ui/AutoScrollManager.h"
#include "pl/ui/hud/SkillWidget.h"
#include "pr/Game.h"
#include "rt/Dyn.h"
#include "tool/InventItem.h"
#include "tool/Inventory.h"
#include "ui/ControlLabel.h"
#include "ui/Process.h"
#include "ui/SynergyUIHandler.h"
#include "ui/Text.h"
#include "ui/UIBox.h"
#include "ui/icon/Icon.h"
#include "ui/icon/TierIcon.h"

namespace ui {

namespace {

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }
rt::Int up(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

// Half away from zero.
rt::Float roundAway(rt::Float v) {
    if (v > 0) return std::trunc(v + 0.5);
    if (v < 0) return std::trunc(v - 0.5);
    return 0;
}

// Shortest printed form of a number shown to the player ("3", "2.5", "85").
rt::String shortNumber(rt::Float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", v == 0 ? 0.0 : v);
    return rt::String::fromUtf8(buffer);
}

Options* options() { return Main::ME ? Main::ME->options : nullptr; }

rt::String tr(const char16_t* id, rt::DynRecord* vars = nullptr) {
    rt::String s = rt::String::fromUnits(id);
    return Lang::t ? rt::String(Lang::t->get(s, vars, s)) : s;
}

rt::DynRecord* vars1(const char16_t* k, const rt::Dyn& v) {
    auto* r = new rt::DynRecord();
    r->set(rt::String::fromUnits(k), v);
    return r;
}

rt::DynRecord* vars2(const char16_t* k1, const rt::Dyn& v1, const char16_t* k2, const rt::Dyn& v2) {
    rt::DynRecord* r = vars1(k1, v1);
    r->set(rt::String::fromUnits(k2), v2);
    return r;
}

// A frame-0 picture of the interface library, its pivot at (px, py) of its size.
g2d::Bitmap* uiBitmap(const rt::String& name, g2d::Object* parent, rt::Float px = 0, rt::Float py = 0) {
    return g2d::Bitmap::create(Assets::ui->getTile(name, 0, px, py), parent);
}

// Stretches a bitmap to w x h pixels.
void stretch(g2d::Bitmap* b, rt::Float w, rt::Float h) {
    if (!b->tile || b->tile->width <= 0 || b->tile->height <= 0) return;
    b->set_scaleX(w / b->tile->width);
    b->set_scaleY(h / b->tile->height);
}

rt::Int countOf(rt::Array<rt::String>* list, const char16_t* id) {
    rt::String s = rt::String::fromUnits(id);
    rt::Int n = 0;
    for (const rt::String& a : *list) {
        if (a == s) n++;
    }
    return n;
}

rt::DynRecord* affixRowOf(const rt::String& id) { return Data::affix ? Data::affix->byId->get(id) : nullptr; }

bool gameRuns() { return pr::Game::ME != nullptr; }

tool::Inventory* heroInventory() {
    return gameRuns() && tool::InventItem::gameView ? tool::InventItem::gameView->heroInventory() : nullptr;
}

}  // namespace

NewItemDesc* NewItemDesc::construct(Process* pprocess, tool::InventItem* item, rt::Float width, g2d::Object* parent,
                                    bool include) {
    g2d::Layers::construct(parent);
    isIngame = false;
    sellValue.reset();
    buyValue.reset();
    ii = item;
    this->pprocess = pprocess;
    if (ii) applyMainTier();
    if (include) SynergyUIHandler::addIncludedItem(item);
    onResize(width);
    return this;
}

rt::Float NewItemDesc::get_pixelScale() { return Main::ME ? Main::ME->pixelScale : 1.0; }

void NewItemDesc::applyMainTier() {
    rt::DynRecord* row = ii->get_itemData();
    rt::String tier1 = row ? cdb::Row::getString(row, u"tier1") : rt::String();
    rt::String tier2 = row ? cdb::Row::getString(row, u"tier2") : rt::String();
    if (gameRuns() && hero && !ii->isAffectedByTier(hero->tierHolder(), tier1))
        mainTier = tier2;
    else
        mainTier = tier1;
}

void NewItemDesc::setItem(tool::InventItem* item) {
    ii = item;
    if (ii) applyMainTier();
    onResize(wid);
}

bool NewItemDesc::isLegendary() { return ii && ii->hasAffix(u"Legendary"); }
bool NewItemDesc::isColorless() { return ii && ii->hasAffix(u"Colorless"); }

rt::String NewItemDesc::heroMainTier() {
    tool::Inventory* inv = heroInventory();
    return inv ? inv->getMainTier(false) : rt::String();
}

void NewItemDesc::colorize(g2d::Drawable* d, rt::Int legendaryColor, rt::Int defaultColor, rt::Int colorlessColor) {
    rt::Int c = defaultColor;
    if (isLegendary())
        c = legendaryColor;
    else if (isColorless())
        c = colorlessColor;
    else if (!mainTier.isNull())
        c = options() ? options()->getTierColor(mainTier) : Text::getTierColor(mainTier);
    d->color->set(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, 1);
}

void NewItemDesc::onResize(rt::Float width, rt::Float height) {
    const rt::Float p = get_pixelScale();
    removeChildren();
    box = nullptr;
    outline = nullptr;
    scrollableContent = nullptr;
    scrollableMask = nullptr;
    itemDescScroll = nullptr;
    nameText = mainInfo = nullptr;
    cooldownFlow = rightFlow = footer = nullptr;
    wid = width >= 0 ? trunc(width) : trunc(p * 214);

    // 2. box
    std::optional<rt::Int> group = ii ? ii->getGroup() : std::nullopt;
    rt::Int g = group.value_or(-1);
    box = UIBox::drawBoxMain(0, 0, 0, 0, 0x000000, false);
    if (isIngame)
        box->alpha = Cdb::getGUIFloat(u"hud_alphaItemTooltip");
    else
        box->alpha = ii && g == 7 ? 0.2 : 0.5;
    addChildAt(box, 0);

    // 3, 4. outline
    rt::Int outlineColor = 0x202E4A;
    if (isColorless())
        outlineColor = 0x949494;
    else if (!mainTier.isNull())
        outlineColor = options() ? options()->getTierColor(mainTier) : Text::getTierColor(mainTier);
    if (ii && !(!isIngame && g == 7)) {
        if (isLegendary())
            outline = UIBox::drawBoxLegendaryOutline(0, 0, 1, 1, true);
        else
            outline = UIBox::drawBoxOutline(0, 0, 0, 0, outlineColor, false);
        addChildAt(outline, 0);
    }

    // 5. size
    if (!(ii && isIngame)) {
        hei = height >= 0 ? trunc(height) : trunc(p * 147);
        baseHei = hei;
        box->onResize(wid, hei);
        if (outline) outline->onResize(wid, hei);
    } else {
        // The tooltip lays its panel out on every frame: start from the last out-of-game height
        // each time, so the footer does not make the panel taller at every layout.
        hei = baseHei > 0 ? baseHei : trunc(p * 147);
    }
    if (!ii) return;

    // 6. top gradient
    g2d::Bitmap* gradTop = uiBitmap(u"gradientTop", nullptr);
    addChildAt(gradTop, 0);
    gradTop->setPosition(trunc(p), trunc(p));
    rt::Float gradTopH = g >= 0 && g <= 6 ? trunc(p * 56) : trunc(p * 29);
    stretch(gradTop, wid - trunc(p * 2), gradTopH);
    gradTop->alpha = 0.2;
    colorize(gradTop, 0xFDB82A, 0xFFE0A6, 0xB2C0DD);

    // 7. icon: the item's picture at the size of a HUD skill slot without its frame
    const rt::Int S = trunc(p * pl::ui::hud::SkillWidget::ICONBG_SIZE);
    if (!ii->getItemKind().isNull()) {
        icon::Icon* ic = icon::Icon::createItemIcon(ii->getItemKind(), this);
        ic->scaleToSize(S, S);
    }

    // 8. cooldown or heart cost
    rt::Float c = gameRuns() && hero
                      ? ii->getActiveCooldown(hero->brutalityTier(), hero->tacticTier())
                      : ii->getActiveCooldown(tool::InventItem::DEFAULT_TIER_IF_NULL, tool::InventItem::DEFAULT_TIER_IF_NULL);
    if (c > 0) {
        cooldownFlow = g2d::Flow::create(this);
        cooldownFlow->set_isVertical(true);
        cooldownFlow->set_horizontalAlign(g2d::FlowAlign::Middle);
        rt::Float n;
        if (gameRuns() && hero && hero->paysWithHearts()) {
            g2d::Bitmap* heart = g2d::Bitmap::create(
                Assets::gameElements ? Assets::gameElements->getTile(u"TavrekHeart") : nullptr, cooldownFlow);
            heart->set_scaleX(p * 0.5);
            heart->set_scaleY(p * 0.5);
            n = ii->getHeartsCost();
        } else {
            g2d::Bitmap* glass = uiBitmap(u"hourglass", cooldownFlow);
            glass->set_scaleX(p);
            glass->set_scaleY(p);
            n = c;
        }
        Assets::makeText(oneDecimal(n), 0xFFFFFF, false, cooldownFlow);
        cooldownFlow->reflow();
        cooldownFlow->setPosition(wid - up(cooldownFlow->calculatedWidth) - trunc(p * 4),
                                  (S - up(cooldownFlow->calculatedHeight)) * 0.5);
    }

    // 9. name
    Options* o = options();
    rt::Float nameScale = o ? o->itemNameTextScale : 1.0;
    nameText = Text::create(this, true, false, nameScale);
    nameText->set_text(ii->getHtmlName(mainTier));
    nameText->set_lineSpacing(-trunc(p * 2));
    nameText->maxWidthWanted = wid - S - (cooldownFlow ? up(cooldownFlow->calculatedWidth) : 0) - trunc(p * 2);
    nameText->onResize();
    nameText->setPosition(S + trunc(p * Cdb::getGUIFloat(u"id_spacingIconName")),
                          (S - trunc(nameText->get_scaleY() * nameText->get_textHeight())) * 0.5);

    // 10.
    rt::Float Y = S;

    // 11. band
    if (g >= 0 && g <= 7) {
        g2d::Bitmap* band = uiBitmap(u"walterWhite", nullptr);
        addChildAt(band, 0);
        rt::Float bandH = trunc(p * 27);
        band->setPosition(outline ? trunc(p) : 0, Y);
        stretch(band, outline ? wid - trunc(p * 2) : wid, bandH);
        band->alpha = 0.15;
        colorize(band, 0xFF9800, 0x818181, 0xB2C0DD);

        rightFlow = g2d::Flow::create(this);
        rightFlow->set_verticalAlign(g2d::FlowAlign::Middle);
        rightFlow->set_horizontalSpacing(trunc(p * 2));
        auto placeRight = [&] {
            rightFlow->reflow();
            rightFlow->setPosition(trunc(wid - p * 4 - up(rightFlow->calculatedWidth)),
                                   trunc(p * 43.5 - up(rightFlow->calculatedHeight) * 0.5));
        };
        rt::Int nColorless = countOf(ii->affixes, u"ColorlessUp");
        rt::Int nBrut = countOf(ii->affixes, u"BrutalityUp");
        rt::Int nTac = countOf(ii->affixes, u"TacticUp");
        rt::Int nSurv = countOf(ii->affixes, u"SurvivalUp");
        if (nColorless + nBrut + nTac + nSurv > 0) {
            if (nColorless >= 1) {
                rt::String t = heroMainTier();
                g2d::Bitmap* b;
                if (!t.isNull() && Data::truelle && Assets::truelleIcons) {
                    rt::DynRecord* row = Data::truelle->byId->get(u"Colorless" + t);
                    rt::Dyn pos = row ? row->get(u"tile") : rt::Dyn();
                    rt::Int size = pos.isNull() ? 0 : pos.field(u"size").asInt();
                    b = g2d::Bitmap::create(
                        pos.isNull() ? nullptr
                                     : Assets::truelleIcons->sub(pos.field(u"x").asInt() * size,
                                                                 pos.field(u"y").asInt() * size, size, size),
                        rightFlow);
                } else {
                    // No hero to take the main tier from: the neutral tier symbol.
                    b = icon::TierIcon::create(rt::String(), rightFlow);
                }
                b->set_scaleX(p);
                b->set_scaleY(p);
                Assets::makeText(rt::String::ofInt(nColorless), 0xFFFFFF, false, rightFlow);
            }
            struct Scroll {
                const char16_t* id;
                rt::Int n;
                bool spaced;
            };
            const Scroll scrolls[] = {{u"BrutalityUp", nBrut, false}, {u"TacticUp", nTac, true}, {u"SurvivalUp", nSurv, true}};
            for (const Scroll& s : scrolls) {
                if (s.n < 1) continue;
                if (s.spaced && rightFlow->children->length() > 0) rightFlow->addSpacing(trunc(p * 4));
                icon::Icon* si = icon::Icon::createItemIcon(rt::String::fromUnits(s.id), rightFlow);
                si->set_scaleX(p);
                si->set_scaleY(p);
                Assets::makeText(rt::String::ofInt(s.n), 0xFFFFFF, false, rightFlow);
            }
            placeRight();
        }
        if (o && o->tierIcons && (!mainTier.isNull() || isColorless())) {
            rt::String t = isColorless() && gameRuns() && !heroMainTier().isNull() ? heroMainTier() : mainTier;
            g2d::Flow* tf = g2d::Flow::create();
            tf->set_isVertical(true);
            tf->set_horizontalAlign(g2d::FlowAlign::Middle);
            icon::TierIcon* ti = icon::TierIcon::create(t, tf);
            ti->set_scaleX(p * 0.6 * nameScale);
            ti->set_scaleY(p * 0.6 * nameScale);
            Text* tn = Assets::makeText(Lang::getTierName(t), 0xFFFFFF, false, tf);
            tn->customScale = nameScale;
            tn->onResize();
            if (rightFlow->children->length() > 0) rightFlow->addSpacing(trunc(p * 4));
            rightFlow->addChild(tf);
            placeRight();
        }
        rightFlow->reflow();

        mainInfo = Text::create(this, false, false, nameScale);
        mainInfo->maxWidthWanted = wid - trunc(p * 6) - up(rightFlow->calculatedWidth);
        mainInfo->onResize();
        mainInfo->set_textColor(0xFFFFFF);
        setWeaponMainInfo(mainInfo);
        rt::Int textH = trunc(mainInfo->get_scaleY() * mainInfo->get_textHeight());
        mainInfo->setPosition(trunc(p * 3), trunc(p * 43.5) - textH * 0.5);

        rt::Float L = textH + trunc(p * 3);
        if (L > bandH) {
            rt::Float d = L - bandH;
            bandH = L;
            stretch(band, outline ? wid - trunc(p * 2) : wid, bandH);
            mainInfo->set_y(mainInfo->get_y() + d * 0.5);
            gradTopH += d;
            stretch(gradTop, wid - trunc(p * 2), gradTopH);
        }
        Y += bandH;
    }

    // 12. scroll area
    Y += trunc(p * 3);
    scrollableMask = g2d::Mask::create(wid - trunc(p * 6), trunc(hei - Y) + trunc(p), this);
    scrollableMask->setPosition(trunc(p * 3), Y);
    scrollableContent = g2d::Flow::create(scrollableMask);
    scrollableContent->setPosition(trunc(p * 3), 0);
    scrollableContent->set_isVertical(true);
    scrollableContent->set_horizontalAlign(g2d::FlowAlign::Left);
    scrollableContent->set_verticalAlign(g2d::FlowAlign::Top);

    // 13. body
    buildBody();

    // 14.
    scrollableContent->addSpacing(trunc(p * 3));
    scrollableMask->height = isIngame ? trunc(hei - scrollableMask->get_y()) : trunc(hei - scrollableMask->get_y() - p * 3);
    itemDescScroll = new pl::ui::AutoScrollManager(pprocess, scrollableContent, scrollableMask);
    if (!isIngame) return;

    // 15. footer of the in-game tooltip
    footer = g2d::Flow::create();
    addChildAt(footer, 0);
    footer->set_isVertical(true);
    footer->set_verticalSpacing(trunc(p * 2));
    footer->set_horizontalAlign(g2d::FlowAlign::Middle);
    footer->set_paddingTop(trunc(p * 3));
    auto* act = rt::Array<rt::Int>::of({6});
    footer->addChild(ControlLabel::create(
        act, buyValue ? tr(u"53fdf200df83d33004af5043611a1051e738843a") : tr(u"6fa01db0f0e51a2d88a921f1b19e9496caf8bf50"),
        false, 0xFFFFFF, false));
    if (sellValue) {
        footer->addChild(ControlLabel::create(
            rt::Array<rt::Int>::of({6}),
            tr(u"702876daf747c0ee5594a7fa256244f5982371cf", vars1(u"_v", rt::Dyn(*sellValue))), true, 0xFFFFFF, false));
    }
    footer->reflow();
    rt::Int fw = up(footer->calculatedWidth), fh = up(footer->calculatedHeight);
    footer->setPosition((wid - fw) >> 1, hei - fh);
    scrollableMask->height -= fh;
    hei = trunc(footer->get_y() + fh + trunc(p * 2));
    if (isLegendary() && hei < trunc(p * 112)) hei = trunc(p * 112);
    box->onResize(wid, hei);
    if (outline) outline->onResize(wid, hei);
    if (fw >= wid && 0.4 * Process::stageWidth() > wid) onResize(wid + trunc(p * 20));
}

void NewItemDesc::updateContentScroll() {
    if (itemDescScroll)
        itemDescScroll->update();
    else if (pprocess && scrollableContent && scrollableMask)
        itemDescScroll = new pl::ui::AutoScrollManager(pprocess, scrollableContent, scrollableMask);
}

rt::String NewItemDesc::oneDecimal(rt::Float v) { return shortNumber(roundAway(v * 10) / 10); }

rt::Int NewItemDesc::figureTier() {
    if (gameRuns() && tool::InventItem::gameView) return tool::InventItem::gameView->getRelevantTierFor(ii);
    return tool::InventItem::DEFAULT_TIER_IF_NULL;
}

rt::Int NewItemDesc::scaleForTier(rt::Float value, rt::Int tier) {
    rt::Float v = ii->hasTag(u"NoTierScaling") ? value : Const::scaleHeroValueToTier(rt::Dyn(value), tier);
    return static_cast<rt::Int>(roundAway(v));
}

void NewItemDesc::setWeaponMainInfo(Text* text) {
    rt::String s = u"";
    rt::Int g = ii->getGroup().value_or(-1);
    bool weapon = g >= 4 && g <= 6;
    rt::Int T = figureTier();
    rt::Int D = 0, C = 0;
    if (weapon) {
        D = scaleForTier(ii->getBaseWeaponDPS(), T);
        C = scaleForTier(ii->getBaseWeaponDPS(true), T);
    }
    if (weapon && ii->hasTag(u"Shield")) {
        rt::Int B = scaleForTier(ii->getBaseShieldDamage(false), T);
        rt::Int P = scaleForTier(ii->getBaseShieldDamage(true), T);
        s += tr(u"309bb994ed7e3ae5c3a8e9f242b560149cb3350b",
                vars1(u"_v", rt::Dyn(shortNumber(ii->getShieldAbsorb() * 100))));
        s += u" - ";
        if (ii->hasTag(u"NoCritical"))
            s += tr(u"072e77af7925f1e9cc54d829c3ff260be635e10e", vars1(u"_d", rt::Dyn(B)));
        else
            s += tr(u"af12f1405ccdff27ef6c7a519c5a8a499dd17d87", vars2(u"_d", rt::Dyn(B), u"_crit", rt::Dyn(P)));
        rt::DynRecord* wd = ii->getWeaponData();
        if (wd && cdb::Row::getString(wd, u"item") == u"VeskarShield")
            s += u" - " + tr(u"14cd087745b21f0498f204b606ff5d593963b4c8", vars2(u"_val", rt::Dyn(D), u"_crit", rt::Dyn(C)));
    } else if (weapon) {
        if (D >= 1) {
            if (ii->hasTag(u"NoCritical") || ii->hasTag(u"CritSameAsNormalInUI"))
                s += tr(u"98f4a2759ccee8b326195de33b106ebd116359ed", vars1(u"_d", rt::Dyn(D)));
            else if (ii->hasTag(u"AlwaysCritical"))
                s += tr(u"c8b4717412e1f9337765a44a7cf481c668e42499", vars1(u"_crit", rt::Dyn(C)));
            else
                s += tr(u"14cd087745b21f0498f204b606ff5d593963b4c8", vars2(u"_val", rt::Dyn(D), u"_crit", rt::Dyn(C)));
        }
    } else if (g >= 0 && g <= 3) {
        if (ii->hasTag(u"NoUse")) s += tr(u"27162529bc8b42a25cb404f77a90d580b28ca682");
        bool dmg = ii->activeHasDamage(), dps = ii->activeHasDPS();
        if (dmg)
            s += tr(u"072e77af7925f1e9cc54d829c3ff260be635e10e",
                    vars1(u"_d", rt::Dyn(scaleForTier(ii->getBaseActiveDamage(), T))));
        if (dps) {
            if (s.length() > 0) s += u" - ";
            s += tr(u"98f4a2759ccee8b326195de33b106ebd116359ed",
                    vars1(u"_d", rt::Dyn(scaleForTier(ii->getBaseActiveDPS(), T))));
        }
        rt::DynRecord* props = cdb::Row::getRecord(ii->get_itemData(), u"props");
        rt::Dyn duration = props ? props->get(u"duration") : rt::Dyn();
        if (!duration.isNull()) {
            if (s.length() > 0) s += u" ";
            s += tr(u"6d6ed708e73c6b5706d5f60acb73b10699e39481", vars1(u"_duration", duration.isNumber() ? rt::Dyn(shortNumber(duration.asFloat())) : duration));
        }
        if (!dmg && !dps && (ii->hasTag(u"Pet") || ii->hasTag(u"PetBuff")) && s.length() == 0) {
            rt::Float pet = ii->getPetBaseActiveDPS();
            if (pet > 0)
                s += tr(u"98f4a2759ccee8b326195de33b106ebd116359ed", vars1(u"_d", rt::Dyn(scaleForTier(pet, T))));
        }
    }
    rt::Float bonus = ii->getDamageBonus();
    if (bonus > 0) {
        if (s.length() > 0) s += u"\n";
        s += tr(u"89a3155d92ea24793b514ad943969d58509504f8", vars1(u"_n", rt::Dyn(trunc(bonus * 100))));
    }
    rt::Float reduction = ii->getDamageReduction();
    if (reduction > 0) {
        if (s.length() > 0) s += u"\n";
        s += tr(u"adb0b419a72659d5ea9cb1e1e8f49b7ced56784d", vars1(u"_n", rt::Dyn(trunc(reduction * 100))));
    }
    text->set_text(s);
}

// -- description body --

Text* NewItemDesc::descText(rt::Int color) {
    const rt::Float p = get_pixelScale();
    Options* o = options();
    Text* t = Text::create(scrollableContent, false, false, o ? o->itemDescTextScale : 1.0, ImageVerticalAlign::Middle);
    t->maxWidthWanted = wid - trunc(p * 6);
    t->onResize();
    t->set_textColor(color);
    return t;
}

bool NewItemDesc::isLegendaryAffix(const rt::String& affix) {
    if (!isLegendary()) return false;
    rt::DynArray* list = cdb::Row::getList(ii->get_itemData(), u"legendAffixes");
    if (!list) return false;
    for (const rt::Dyn& e : *list) {
        if (cdb::Row::getString(e.asRecord(), u"affix") == affix) return true;
    }
    return false;
}

void NewItemDesc::buildBody() {
    const rt::Float p = get_pixelScale();
    Options* o = options();
    bool feedback = !o || o->synergyFeedback;
    // The icons of a list of synergy entries, in list order; nothing with the feedback off.
    auto synergyPrefix = [&](rt::DynArray* list) {
        rt::String s = u"";
        if (!feedback || !list) return s;
        for (const rt::Dyn& e : *list) s += SynergyUIHandler::getSynergyIcon(cdb::Row::getString(e.asRecord(), u"tag"));
        return s;
    };

    // 1. gameplay text
    rt::String gd = ii->getGameplayDesc();
    bool hasGameplay = !gd.isNull() && gd.length() > 0;
    if (hasGameplay) {
        Text* t = descText(0xFFFFFF);
        t->set_text(synergyPrefix(cdb::Row::getList(ii->get_itemData(), u"synergy")) + gd);
    }

    // 2. bottom gradient
    if (!isIngame) {
        g2d::Bitmap* gb = uiBitmap(u"gradientBot", scrollableContent, 1, 1);
        stretch(gb, wid, trunc(p * 56));
        gb->alpha = 0.08;
        colorize(gb, 0xECBA24, 0xBFBFBF, 0xB2C0DD);
    }

    // 3. visible affixes: with a row of a group other than 0 and a text. An affix without row
    // is left out rather than stopping the whole panel.
    auto* list = new rt::Array<rt::String>();
    for (const rt::String& a : *ii->affixes) {
        rt::DynRecord* row = affixRowOf(a);
        if (!row) continue;
        if (cdb::Row::get(row, u"group").isNull() || cdb::Row::getInt(row, u"group") == 0) continue;
        if (cdb::Row::get(row, u"desc").isNull()) continue;
        list->push(a);
    }

    // 4.
    if (list->isEmpty() && !ii->hasTag(u"NoAmmoPerk") && !ii->hasTag(u"DualWeaponBase") &&
        !ii->hasTag(u"DualWeaponOffhand"))
        return;

    // 5. separator
    if (hasGameplay) {
        g2d::Bitmap* sep = uiBitmap(u"walterWhite", scrollableContent);
        sep->set_scaleX(wid - trunc(p * 6));
        sep->set_scaleY(p);
        sep->alpha = 0.2;
        scrollableContent->getProperties(sep)->paddingBottom = trunc(p * 3);
    }

    rt::Int af = Text::COLORS && Text::COLORS->exists(u"AF") ? Text::COLORS->get(u"AF") : 0xFFFFFF;
    rt::Int le = Text::COLORS && Text::COLORS->exists(u"LE") ? Text::COLORS->get(u"LE") : 0xFFFFFF;

    // 6. ammunition perk
    if (ii->hasTag(u"NoAmmoPerk")) {
        tool::InventItem* perk = tool::InventItem::fromItem(u"P_Ammo");
        rt::String name = perk->getOnlyName();
        if (perk->hasLevels()) name += u" " + perk->getNameSuffix();
        descText(af)->set_text(tr(u"b8588bf4461988b0c049cfa60bf997ff3ed41f4c", vars1(u"_m", rt::Dyn(name))));
    }

    // 7. legendary affixes first, then by descending priority; equal keys keep their order
    auto key = [&](const rt::String& a) {
        return isLegendaryAffix(a) ? 999 : cdb::Row::getInt(affixRowOf(a), u"sortPriority");
    };
    for (rt::Int i = 1; i < list->length(); i++) {
        rt::String a = (*list)[i];
        rt::Int ka = key(a);
        rt::Int j = i - 1;
        while (j >= 0 && key((*list)[j]) < ka) {
            (*list)[j + 1] = (*list)[j];
            j--;
        }
        (*list)[j + 1] = a;
    }

    // 8. one line per affix
    for (const rt::String& a : *list) {
        rt::DynRecord* row = affixRowOf(a);
        bool legendary = isLegendaryAffix(a);
        rt::DynArray* syn = cdb::Row::getList(row, u"synergy");
        rt::String prefix = u"";
        rt::String defaultIcon = u"{iconAffix@img}";
        if (feedback && syn && syn->length() > 0) {
            prefix = synergyPrefix(syn);
            defaultIcon = u"";
        }
        rt::DynRecord* props = cdb::Row::getRecord(row, u"props");
        bool bad = props && props->get(u"isBadAffix").kind() == rt::Dyn::Kind::Bool && props->get(u"isBadAffix").asBool();
        rt::String icon;
        if (legendary)
            icon = u"{iconAffectLegendary@img}";
        else if (bad)
            icon = u"{iconNegativeAffix@img}";
        else if (a == u"QuadDamage")
            icon = u"{iconAffectQuad@img}";
        else if (a == u"DoubleDamage")
            icon = u"{iconAffectDouble@img}";
        else if (a == u"Leech")
            icon = u"{iconAffectLeech@img}";
        else if (cdb::Row::getInt(row, u"group") == 3)
            icon = u"{iconRare@img}";
        else
            icon = defaultIcon;
        descText(legendary ? le : af)->set_text(prefix + icon + ii->getAffixDesc(a));
    }
}

}  // namespace ui
