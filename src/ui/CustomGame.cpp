#include "ui/CustomGame.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "Const.h"
#include "Data.h"
#include "cdb/IndexId.h"
#include "Lang.h"
#include "Main.h"
#include "g2d/Align.h"
#include "g2d/Bitmap.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Mask.h"
#include "g2d/ScaleGrid.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "gcore/Event.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/Tweenie.h"
#include "mobile/Utils.h"
#include "pl/TouchController.h"
#include "pl/ui/CustomKeyPad.h"
#include "rt/Error.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "ui/BG.h"
#include "ui/CGWidget.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"
#include "ui/UIBox.h"

namespace ui {

namespace {

// Message ids of the screen's own texts.
constexpr char16_t MSG_TITLE[] = u"a29529b199aa6d3625465ef4ef513af87855eb85";
constexpr char16_t MSG_CHANGE[] = u"f260e757cec75096bc3eefbfb1c4a14720832017";
constexpr char16_t MSG_SELECT[] = u"b96fa78d63e470aece8873de8f36bc6d07d0ce1e";
constexpr char16_t MSG_OPEN[] = u"be4220f72059bf85bcfc9e3a0ecc3aa6d45776b4";
constexpr char16_t MSG_STORE_PRESET[] = u"f7c8bcd8b213a6cc4a0cfd3462bd1379e4ef9689";
constexpr char16_t MSG_BACK[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";
constexpr char16_t MSG_PAGE_PRESETS[] = u"514b909073efad05d9228cd6ccea38c29036a2d7";
constexpr char16_t MSG_PAGE_ITEMS[] = u"0bd8930387f580a682b9d418b2335f16447f9bc6";
constexpr char16_t MSG_PAGE_DETAILS[] = u"472a97b08709544679675467dc3ea02e9d49a41e";
constexpr char16_t MSG_PAGE_BINDINGS_PREV[] = u"8bed1383db8177ee6e323f4bf26120371df71649";
constexpr char16_t MSG_PAGE_BINDINGS_NEXT[] = u"d7eaa9ac5a86a87873e2d4965922449a8eeaa1c9";
constexpr char16_t MSG_PAGE_BINDINGS_ANY[] = u"9db3f9ceb8aeb714b64d036415e13530084db65e";
constexpr char16_t MSG_MAIN_PRESETS[] = u"b64dfea13f5e931691de64039ba1901b93e07bf5";
constexpr char16_t MSG_MAIN_BINDINGS[] = u"95a6809e50e726b1308d232a85deff4fd88cc0cc";
constexpr char16_t MSG_START[] = u"6eb2b7ae0ce2b9a2252152c9a9e221692f6d12cd";
constexpr char16_t MSG_START_PRESET[] = u"b2d817413d7767bacbafe86e3a43275acdfafb80";
constexpr char16_t MSG_ACHIEV_WARNING[] = u"4d434590ea5c8d5f08532622c2e957bbd2aff1de";
constexpr char16_t MSG_TOO_MANY_LOCKED[] = u"4bd7d764198460ed3f5b33efa41eda978f0f5ceb";
constexpr char16_t MSG_GP_MODS[] = u"51e0b9fd6eb0dce669023c8d70ba833841a08bd1";
constexpr char16_t MSG_MOBILE_WARNING[] = u"a032c5e1058eb6146c642c75ea80dfcc2dc78ad0";

constexpr char16_t MSG_PRESETS_INTRO[] = u"37920dad82267396e3d6c960e07a1d8d1ef27df1";
constexpr char16_t MSG_PRESET_NONE[] = u"44c57abd888a66b36d4b7c902134063e4a097223";
constexpr char16_t MSG_PRESET_NONE_DESC[] = u"aa8c12b00ed311deaa38e6d97973b6871f1d3de7";
constexpr char16_t MSG_CUSTOM_PRESETS[] = u"f2ff85202ff6ae65577fea840175a491db599d71";
constexpr char16_t MSG_CUSTOM_PRESETS_INTRO[] = u"14b9e6b858832a6d88a2a6662ff911d5c9eabe65";
constexpr char16_t MSG_CUSTOM_PRESET_DESC[] = u"4a7350dea14e6f318144676a2bcb72e8db082aab";
constexpr char16_t MSG_LEGEND[] = u"8d9432446774e404088e889e8a2df83ed0b9cf2b";
constexpr char16_t MSG_BINDINGS_INTRO[] = u"f816bc2c69930b8a04eb4273de7d1bdc11467756";
constexpr char16_t MSG_BINDINGS_INTRO_ANY[] = u"c8d4986367a74faee60bb933bb14299b1cb73690";
constexpr char16_t MSG_USE_BINDINGS[] = u"7f40851f096e9f6c88c1d7dfeead7171cc7cc65d";
constexpr char16_t MSG_USE_BINDINGS_ANY[] = u"070f447943d627e5a2abfa025a998d02b17f2a8e";

constexpr char16_t MSG_DETAILS_INTRO[] = u"81e11aa648668b93b8c74956a73f7e16f2f7634d";
constexpr char16_t MSG_DETAILS_UPGRADES[] = u"afb26bd8903c96f2c8148ed8cdcb148f030611a7";
constexpr char16_t MSG_FLASKS[] = u"6e16474ddf539b8dc8fac9ecf40e2cee421a191c";
constexpr char16_t MSG_MONEY[] = u"037905317d6dacacb474056f785a23da6ac7be54";
constexpr char16_t MSG_RECYCLING[] = u"cda242a55b139095645de40d7e52353ce7b2ca40";
constexpr char16_t MSG_FORGE_REFINE[] = u"4deedc0be9853e83c7744375c30661961447a363";
constexpr char16_t MSG_DETAILS_RUN[] = u"d27d1e90ed1d52ff261120e39e85b622d08d32e7";
constexpr char16_t MSG_BOSS_CELLS[] = u"905f5dab590a656c3de1d3700470f3c61e31eb7c";
constexpr char16_t MSG_CURSES[] = u"74d67ffe7301a3a1230d1b24ca2d062b1257c3c2";
constexpr char16_t MSG_STARTING_MONEY[] = u"f0ee6ffb7d4e949b71379e18ee7b52f4671f261c";
constexpr char16_t MSG_MUTATIONS[] = u"b18dd45cf436a03eea5e6de213379178cb1db502";
constexpr char16_t MSG_OLD_SHOP[] = u"0f1a6fb459af9d64abc669badeb6e33d3bb3bf82";
constexpr char16_t MSG_OLD_SHOP_DESC[] = u"91d4223d5b5705f260cd7b38185b62a8e6d3e949";
constexpr char16_t MSG_OLD_SHOP_LOCKED[] = u"658b6e27dccd4e6e2fdaf992a816273819344ced";
constexpr char16_t MSG_FOUNTAIN_DESC[] = u"f8097899b296f9a427fa083db19a3937858a0b78";
constexpr char16_t MSG_CURSE_HIT_DESC[] = u"620fc72350d32f50213eaa4b6927f23ace2f8574";
constexpr char16_t MSG_CHARGED_DESC[] = u"be51d9b97e7f0f73fcb9ebca68b6af2fc8370d93";
constexpr char16_t MSG_FREE_DESC[] = u"24bdfa115bea326bd9de2616787a2e114704bcac";
constexpr char16_t MSG_BOSS_CELL_LOCKED[] = u"4f3ff0adf41bdba51ec0d1e0a387bb181389bcd6";
constexpr char16_t MSG_INFECTION_HEADING[] = u"fa42053ee69e70e660792e0b251220e2d833071a";
constexpr char16_t MSG_INFECTION_EASY_DESC[] = u"3aa6c24964bc0e5746de68c31ee8c791f1e659ef";
constexpr char16_t MSG_INFECTION_OFF_DESC[] = u"5fa7a4f95743eacebd8a8494c1192691a23a0844";
constexpr char16_t MSG_MODES_HEADING[] = u"ff70201d1f66caef68658d0364a1a4fac81d8299";

// The three timer modes: label and description.
constexpr const char16_t* TIMER_ROWS[3][2] = {
    {u"0ea6110b4bb8bac8262b22a585542d3362fe014f", u"bf3b842dfc61692dd1e8822e072276caad96f5bb"},
    {u"37bca1820a361710797d91496c615f787fd24382", u"a9e1d5962c57a3e7731071073fb183bf997d1e42"},
    {u"3fad94912af49d36960329c577f501e7570f303a", u"88b7c231c165dc9944ca3d1f4509630b1179ad5b"},
};

// The on/off rules that need boss cells, by block: 1, 2 and 3 cells. A field with a mark turns
// achievements off.
struct RuleRow {
    bool CustomGameData::*field;
    const char16_t* label;
    const char16_t* desc;
    bool mark;
};

// The built-in presets in page order, with their descriptions.
struct PresetRow {
    CGPreset preset;
    const char16_t* desc;
};
constexpr PresetRow PRESET_ROWS[] = {
    {CGPreset::SpeedRun, u"5c368743473f4af23937d92cdef8c150b77d7143"},
    {CGPreset::FullBrut, u"e7529b4712ea8e319180d4062f10be1799760f6c"},
    {CGPreset::FullTact, u"328ff0019dc8268adaf3eceada81d3150cb07687"},
    {CGPreset::FullSurv, u"b9a42ed7886d325bd22080f21ffc023fb432f879"},
    {CGPreset::FullCaC, u"f9ee622bfdf6768bac699141a5a36f20a39ae0c8"},
    {CGPreset::FullDistance, u"0788a17f288fa3081f8276b5debe3f53b8f40497"},
    {CGPreset::GlassNinja, u"8904412270157da053f4681c6068b6b3b3c6905f"},
    {CGPreset::Megafection, u"cc2f038ec1e7f8f3266e8325ac9aebbc40bf7e98"},
    {CGPreset::FireAndFlame, u"b9e51e154bd9f7c13506c115ec583bafcb4cd023"},
};

// Items each preset keeps whatever else it locks.
constexpr const char16_t* CLOSE_COMBAT_KEPT[] = {
    u"Wings", u"DamageBuff", u"LeechBuff", u"ExtraHeal", u"Hook", u"BackBlink", u"DamageAura",
    u"Shockwave", u"P_CDR_Kill", u"P_DmgKill", u"P_DmgRevenge", u"P_ManyMobsAround", u"P_Bleed", u"P_Yolo",
    u"P_QuickHeal", u"P_Rally", u"P_Health", u"P_Traps", u"P_Disengage"};
constexpr const char16_t* DISTANCE_KEPT[] = {
    u"SlowOrb", u"Tornado", u"KnivesCircle", u"DamageBuff", u"LeechBuff", u"ExtraHeal", u"ToxicCloud",
    u"P_CDR_Distance", u"P_DeployedDmg", u"P_DeathBomb", u"P_NoMobAround", u"P_AmmoOnHit", u"P_Ammo", u"P_Yolo",
    u"P_QuickHeal", u"P_Rally", u"P_Health", u"P_Traps", u"P_Disengage"};
constexpr const char16_t* GLASS_NINJA_KEPT[] = {
    u"PokebombUnlock", u"RandomCC", u"RandomBow", u"RandomShield", u"P_Bleed", u"P_CDR_Kill", u"P_DmgKill",
    u"P_ManyMobsAround", u"P_DeathBomb", u"P_SpeedBuff"};
constexpr const char16_t* FIRE_KEPT[] = {
    u"FireTurret", u"FireBomb", u"OilBomb", u"Burner", u"ThrowingTorch", u"FireBall", u"FlameThrower",
    u"BackBlink", u"Hook", u"RootTrap", u"RootBomb", u"DamageBuff", u"LeechBuff", u"HolyWater"};

template <size_t N>
bool listed(const char16_t* const (&list)[N], const rt::String& id) {
    for (const char16_t* k : list)
        if (id == rt::String::fromUnits(k)) return true;
    return false;
}

bool flagOf(rt::DynRecord* row, const char16_t* column) {
    rt::Dyn v = row->get(rt::String::fromUnits(column));
    return !v.isNull() && v.asBool();
}
rt::Int intOf(rt::DynRecord* row, const char16_t* column) {
    rt::Dyn v = row->get(rt::String::fromUnits(column));
    return v.isNull() ? 0 : v.asInt();
}
rt::String stringOf(rt::DynRecord* row, const char16_t* column) {
    rt::Dyn v = row->get(rt::String::fromUnits(column));
    return v.isNull() ? rt::String() : v.asString();
}

constexpr char16_t SND_CLICK[] = u"sfx/ui/menu_click1.wav";
constexpr char16_t SND_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SND_VALIDATE_ALT[] = u"sfx/ui/menu_click4.wav";
constexpr char16_t SND_ERROR[] = u"sfx/ui/menu_error2.wav";
constexpr char16_t SND_BACK[] = u"sfx/ui/menu_back.wav";

constexpr rt::Int COLOR_TITLE_ON = 0xFFFFFF;
constexpr rt::Int COLOR_TITLE_OFF = 0x777777;
constexpr rt::Int COLOR_WARNING = 0xFF0000;
constexpr rt::Int COLOR_TRACK = 0x0D1225;

// The label of each setting whose change turns achievements off (and of a few that do not,
// whose lines therefore never show), as the warning of the main page lists them.
struct FieldLabel {
    const char16_t* field;
    const char16_t* id;
    const char16_t* fallback;
};
constexpr FieldLabel FIELD_LABELS[] = {
    {u"authorizeDoublons", u"f8d1987dffe9b6fd38847250b91fb899d37ce487", nullptr},
    {u"carriedInfection", u"60d87e2c9bc11023060900f14a94687cffcd843f", nullptr},
    {u"hasInfection", u"60d87e2c9bc11023060900f14a94687cffcd843f", nullptr},
    {u"colorless", u"4fd9192e775544a7758b1bdf319acb96251bfb94", nullptr},
    {u"curseHitOnePercent", u"54206b9c0bfe7b748b718dfe94ad95f73242a694", nullptr},
    {u"cursedChestNumCurse", u"74d67ffe7301a3a1230d1b24ca2d062b1257c3c2", nullptr},
    {u"forcedLeftSkill", u"227de5ec2b7111abc1f61cc92ebdc3e40d2c8d32", nullptr},
    {u"forcedLeftWeapon", u"b9aacc249ada6c00c965c705d58b51279d610f24", nullptr},
    {u"forcedRightSkill", u"a0d73f2846e293f94974b4b570e5dee8274ce01f", nullptr},
    {u"forcedRightWeapon", u"f5249d2734851adc873cb6421a3dd9b51f1a9522", nullptr},
    {u"hasInfectionForEasyDifficulties", u"d9891aeee2df580fd8e8bdc69c94a1a8a333396d", nullptr},
    {u"legendary", u"faa57a54c2c4f7b5c542cfa5a1826930c339ba7d", nullptr},
    {u"mutationLimit", u"b18dd45cf436a03eea5e6de213379178cb1db502", nullptr},
    {u"oldShopCategories", u"0f1a6fb459af9d64abc669badeb6e33d3bb3bf82", nullptr},
    {u"potionHealInfectionDisabled", u"a36056c3e7426d35fa87e10a304faf4c2d6caa9f", nullptr},
    {u"prctOfInfectedFood", u"1d96241817f3085825bbd3b27b201b189cb6cc03", nullptr},
    {u"randomSkin", u"cb9a16405eadb46417df08af8efe46936b5e75eb", nullptr},
    {u"randomSkinEveryLevel", u"bdca0d34308617b8c326e69b402a8d6cd9c4b11e", nullptr},
    {u"startingMoney", u"f0ee6ffb7d4e949b71379e18ee7b52f4671f261c", nullptr},
    {u"unlimitedAmmo", u"c605c47465e7c2f3ed753a1c83617606c6b2d5ee", nullptr},
    {u"unlockFountain", u"db712c8b35e0507fdc20e18852c3641562e793b3", nullptr},
    {u"useCustomBindings", u"7f40851f096e9f6c88c1d7dfeead7171cc7cc65d", u"070f447943d627e5a2abfa025a998d02b17f2a8e"},
};

const FieldLabel* fieldLabel(const rt::String& field) {
    for (const FieldLabel& f : FIELD_LABELS)
        if (field == rt::String::fromUnits(f.field)) return &f;
    return nullptr;
}

rt::String text(const char16_t* id, const char16_t* fallback = nullptr, rt::DynRecord* vars = nullptr) {
    rt::String s = rt::String::fromUnits(id);
    if (!Lang::t) return s;
    return Lang::t->get(s, vars, fallback ? rt::String::fromUnits(fallback) : rt::String());
}

rt::Int ceilInt(rt::Float v) { return static_cast<rt::Int>(std::ceil(v)); }

// The colour of secondary texts; 0 without one.
rt::Int stColor() {
    if (!Text::COLORS) return 0;
    return Text::COLORS->exists(u"ST") ? Text::COLORS->get(u"ST") : 0;
}

// The key pad icon of number rows: a square of the truelle icons, as its truelle row places it;
// none while the icons are not cut.
g2d::Tile* keyPadTile() {
    if (!Assets::truelleIcons || !Data::truelle) return nullptr;
    rt::DynRecord* row = Data::truelle->byId->get(u"UseCustomGame");
    if (!row) return nullptr;
    rt::Dyn pos = row->get(u"tile");
    rt::Int size = pos.field(u"size").asInt();
    return Assets::truelleIcons->sub(pos.field(u"x").asInt() * size, pos.field(u"y").asInt() * size, size, size);
}

// A cell shared by the closures of one row.
struct IntCell : rt::Object {
    rt::Int v = 0;
};
struct BoolCell : rt::Object {
    bool v = false;
};

}  // namespace

// -- life cycle --

CustomGame* CustomGame::construct(Opener* ts, bool isForMod) {
    arItemGroups = rt::Array<rt::Int>::of({4, 5, 6, 0, 1, 3, 12});
    Process::construct(Main::ME);
    if (!ts) throw rt::Error(u"No null title screen in Custom Game");
    this->ts = ts;
    user = ts->user();
    this->isForMod = isForMod;
    if (isForMod) {
        user = nullptr;
    } else if (!user) {
        throw rt::Error(u"No null user in Custom Game");
    }
    curPage = CGPage::CGMain;
    if (!parent || !parent->root) throw rt::Error(toString() + u": the root process has no display root");
    createRootInLayers(parent->root, Const::ROOT_DP_MENU);
    controller = Boot::ME->controller->createAccess(u"CustomGame", true);

    rt::Float ps = get_pixelScale();
    rt::Int sw = stageWidth();
    bg = BG::create(this, true);
    root->addChildAt(bg, 0);
    title = Text::create(nullptr, false, true);
    title->set_text(text(MSG_TITLE));
    root->addChildAt(title, 0);

    mask = g2d::Mask::create(0, 0);
    root->addChildAt(mask, 2);
    mainFlow = g2d::Flow::create(mask);
    mainFlow->set_isVertical(true);
    mainFlow->set_paddingTop(static_cast<rt::Int>(10 * ps));
    mainFlow->set_paddingBottom(static_cast<rt::Int>(10 * ps));
    mainFlow->set_minWidth(static_cast<rt::Int>(0.85 * sw));
    mainFlow->set_maxWidth(static_cast<rt::Int>(0.85 * sw));

    CustomGame* self = this;
    inter = g2d::Interactive::create(0, 0, mask);
    inter->propagateEvents = true;
    inter->onWheel = [self](gcore::Event* e) { self->onWheel(e->wheelDelta); };
    inter->onPush = [self](gcore::Event* e) { self->onDragPush(e->relX, e->relY); };
    inter->onMove = [self](gcore::Event* e) { self->onDragMove(e->relX, e->relY); };
    inter->onRelease = [self](gcore::Event*) { self->onDragRelease(); };

    boxScroller = UIBox::drawBoxMain(0, 0, 0, 0, COLOR_TRACK);
    mask->addChild(boxScroller);
    sliderScroller = libs::gfx::slib::HSprite::create(Assets::ui, u"sliderButtonOff", 0, mask);
    sliderScroller->pivot->setCenterRatio(0.5, 0.5);

    selection = libs::gfx::slib::HSprite::create(Assets::ui, u"selectLeftRight", 0);
    selectionSG = g2d::ScaleGrid::create(Assets::ui->getTile(u"boxSelect"), 8, 8);
    for (g2d::Object* o : {static_cast<g2d::Object*>(selectionSG), static_cast<g2d::Object*>(selection)}) {
        mainFlow->addChildAt(o, 0);
        mainFlow->getProperties(o)->set_isAbsolute(true);
    }
    scrolling = false;

    cgData = CustomGameData::load(false, std::nullopt, user);
    widgets = new rt::Array<CGWidget*>();
    onResize();
    return this;
}

// -- selection --

void CustomGame::select(rt::Int id, bool noScroll) {
    rt::Int n = widgets->length();
    if (n == 0) return;
    if (id >= n) id = 0;
    if (id < 0) id = n - 1;
    CGWidget* previous = selected();
    curWidgetId = id;
    CGWidget* w = widgets->get(id);
    if (previous && previous != w && previous->onUpdate) previous->onUpdate();
    if (curPage == CGPage::CGMain) curWidgetIdMain = id;

    rt::Float ps = get_pixelScale();
    if (w->isItem) {
        selection->set_visible(false);
        selectionSG->set_visible(true);
        selectionSG->set_width(static_cast<rt::Int>((w->get_outerWidth() - w->paddingLeft + static_cast<rt::Int>(10 * ps)) / ps));
        selectionSG->set_height(static_cast<rt::Int>((w->get_outerHeight() + static_cast<rt::Int>(10 * ps)) / ps));
    } else {
        selection->set_visible(true);
        selectionSG->set_visible(false);
    }

    rt::Float maskH = mask->height;
    rt::Int listH = listHeight();
    if (listH <= maskH) {
        mainFlow->set_y(static_cast<rt::Int>(maskH - listH) >> 1);
    } else if (!noScroll) {
        rt::Float y = mainFlow->get_y() + w->get_y();
        rt::Float h = w->get_outerHeight();
        if (y + h > 0.75 * maskH) {
            mainFlow->set_y(std::max(0.75 * maskH - w->get_y() - h, maskH - (listH + static_cast<rt::Int>(5 * ps))));
        } else if (y < 0.25 * maskH) {
            mainFlow->set_y(std::min<rt::Float>(static_cast<rt::Int>(5 * ps), 0.25 * maskH - w->get_y()));
        }
        if (id == 0) mainFlow->set_y(0);
    }
    bool bar = listH > maskH;
    boxScroller->set_visible(bar);
    sliderScroller->set_visible(bar);
    updateSelectionPos();
}

void CustomGame::updateSelectionPos() {
    CGWidget* r = selected();
    if (!r) return;
    rt::Float ps = get_pixelScale();
    selection->pivot->setCenterRatio(0, 0.5);
    g2d::Object* p = selection->parent;
    rt::Float x = r->getGlobalX(p) - static_cast<rt::Int>(5 * ps);
    selection->set_x(x);
    selection->set_y(r->getGlobalY(p));
    selectionSG->set_x(x);
    selectionSG->set_y(r->getGlobalY(p) - static_cast<rt::Int>(5 * ps));

    rt::Int listH = listHeight();
    rt::Float f = listH - mask->height != 0 ? -mainFlow->get_y() / (listH - mask->height) : 0;
    f = std::clamp<rt::Float>(f, 0, 1);
    rt::Float tx = boxScroller->get_x() + (boxScroller->wid >> 1);
    rt::Float ty = boxScroller->get_y() + f * boxScroller->hei;
    tw->create_([self = sliderScroller] { return self->get_x(); }, [self = sliderScroller](rt::Float v) { self->set_x(v); },
                std::nullopt, tx, std::nullopt, 200);
    tw->create_([self = sliderScroller] { return self->get_y(); }, [self = sliderScroller](rt::Float v) { self->set_y(v); },
                std::nullopt, ty, std::nullopt, 200);
    if (fControlLabel) {
        fControlLabel->set_needReflow(true);
        fControlLabel->reflow();
    }
}

// -- feedback and bookkeeping --

void CustomGame::flash() {
    auto* white = libs::gfx::slib::HSprite::create(Assets::ui, u"walterWhite", 0);
    white->pivot->setCenterRatio(0, 0);
    white->set_scaleX(stageWidth());
    white->set_scaleY(stageHeight());
    white->alpha = 0.1;
    root->addChildAt(white, 999);
    auto* t = tw->create(static_cast<g2d::Object*>(white), &g2d::Object::alpha, std::nullopt, 0.0, std::nullopt, 500);
    t->end([white] { white->remove(); });
}

void CustomGame::updatePreset() {
    std::optional<CGPreset> p = cgData->getPreset();
    if (p && *p >= CGPreset::CustomPreset1 && *p <= CGPreset::CustomPreset5) {
        cgData->save(static_cast<rt::Int>(*p) - static_cast<rt::Int>(CGPreset::CustomPreset1) + 1);
    } else {
        cgData->preset = -1;
    }
}

rt::Int CustomGame::nextGroup(rt::Int group) {
    rt::Int i = arItemGroups->indexOf(group);
    return i >= 0 && i < arItemGroups->length() - 1 ? arItemGroups->get(i + 1) : arItemGroups->get(0);
}

rt::Int CustomGame::prevGroup(rt::Int group) {
    rt::Int i = arItemGroups->indexOf(group);
    return i > 0 ? arItemGroups->get(i - 1) : arItemGroups->last();
}

void CustomGame::openNextGroup(rt::Int group) {
    (void)nextGroup(group);
    // Opens the item screen of that group once it exists; it blurs this screen while open.
}

void CustomGame::openPrevGroup(rt::Int group) {
    (void)prevGroup(group);
    // Opens the item screen of that group once it exists; it blurs this screen while open.
}

// -- pages --

void CustomGame::close(bool startRun) {
    play(SND_BACK);
    destroy();
    if (isForMod) {
        // The program ends at once, before the process tree could dispose this screen: the
        // edited settings are written first.
        cgData->save();
        Boot::exit();
    } else {
        ts->onLeavingCustomGameMenu(startRun);
    }
}

CGPage CustomGame::nextPage(CGPage p) {
    switch (p) {
        case CGPage::CGPresets: return CGPage::CGItems;
        case CGPage::CGItems: return CGPage::CGDetails;
        case CGPage::CGDetails: return CGPage::CGBindings;
        case CGPage::CGBindings: return CGPage::CGPresets;
        default: return p;
    }
}

CGPage CustomGame::prevPage(CGPage p) {
    switch (p) {
        case CGPage::CGPresets: return CGPage::CGBindings;
        case CGPage::CGItems: return CGPage::CGPresets;
        case CGPage::CGDetails: return CGPage::CGItems;
        case CGPage::CGBindings: return CGPage::CGDetails;
        default: return p;
    }
}

bool CustomGame::padConnected() { return pl::TouchController::lastKnownControllerCount > 0; }

void CustomGame::redraw() {
    mainFlow->removeChildren();
    for (g2d::Object* o : {static_cast<g2d::Object*>(selectionSG), static_cast<g2d::Object*>(selection)}) {
        mainFlow->addChildAt(o, 0);
        mainFlow->getProperties(o)->set_isAbsolute(true);
        o->constraintSize(-1, -1);
    }
    widgets = new rt::Array<CGWidget*>();
    CustomGame* self = this;
    auto pageButton = [self](CGPage target) {
        return [self, target] {
            self->curPage = target;
            self->curWidgetId = target == CGPage::CGMain ? self->curWidgetIdMain : 0;
            self->onResize();
        };
    };
    switch (curPage) {
        case CGPage::CGMain: {
            createButtonWidget(text(MSG_MAIN_PRESETS), rt::String(), pageButton(CGPage::CGPresets));
            createButtonWidget(text(MSG_PAGE_ITEMS), rt::String(), pageButton(CGPage::CGItems));
            createButtonWidget(text(MSG_PAGE_DETAILS), rt::String(), pageButton(CGPage::CGDetails));
            createButtonWidget(text(MSG_MAIN_BINDINGS, MSG_PAGE_BINDINGS_ANY), rt::String(),
                               pageButton(CGPage::CGBindings));
            mainFlow->addSpacing(25);
            rt::String desc;
            if (std::optional<CGPreset> p = cgData->getPreset()) {
                auto* vars = new rt::DynRecord();
                vars->set(u"_name", rt::Dyn(Lang::getCustomPresetName(p)));
                desc = text(MSG_START_PRESET, nullptr, vars);
            }
            createButtonWidget(text(MSG_START), desc, [self] { self->close(true); });
            break;
        }
        case CGPage::CGPresets:
            drawPresets();
            break;
        case CGPage::CGBindings:
            drawBindings();
            break;
        case CGPage::CGDetails:
            drawDetails();
            break;
        default:
            // The rows of the items page (start equipment, item groups, skins) are added here
            // once the item rows and the item screens exist.
            break;
    }
    setAchievWarning();
    setMobileWarning();
    buildControlLabels();
}

void CustomGame::setAchievWarning() {
    if (!achievWarning) {
        achievWarning = Text::create();
        achievWarning->set_textAlign(g2d::Align::Right);
        achievWarning->set_textColor(COLOR_WARNING);
        root->addChildAt(achievWarning, 5);
    }
    rt::String s = text(MSG_ACHIEV_WARNING);
    cgData->computeLockedItemsStatus(user);
    if (cgData->hasLockedTooManyItems) s += u"\n" + text(MSG_TOO_MANY_LOCKED);
    for (const rt::String& field : *cgData->disablingFieldAchievements()) {
        const FieldLabel* l = fieldLabel(field);
        if (!l) throw rt::Error(field + u" field has no label");
        s += u"\n" + text(l->id, l->fallback);
    }
    if (cgData->hasGPModsEnabled()) s += u"\n" + text(MSG_GP_MODS);
    achievWarning->set_text(s);
    achievWarning->set_visible(!cgData->allowAchievements() && curPage == CGPage::CGMain);
    achievWarning->onResize();
    rt::Int sw = stageWidth(), sh = stageHeight();
    rt::Float ps = get_pixelScale();
    bool notch = mobile::Utils::hasNotch();
    rt::Float nx = notch ? 0.05 * sw : 0;
    rt::Float ny = notch ? static_cast<rt::Int>(20 * ps) : 0;
    rt::Float pad = Cdb::getGUIFloat(bg->topBotSame ? rt::String(u"op_paddingTop") : rt::String(u"op_paddingBot"));
    rt::Float h = achievWarning->get_textHeight() * achievWarning->get_scaleY();
    achievWarning->set_x(sw - static_cast<rt::Int>(10 * ps) - nx);
    achievWarning->set_y(sh - pad * 0.01 * sh - static_cast<rt::Int>(10 * ps) - h - ny);
}

void CustomGame::setMobileWarning() {
    rt::Int sw = stageWidth(), sh = stageHeight();
    if (!mobileWarning) {
        mobileWarning = Text::create();
        mobileWarning->set_textAlign(g2d::Align::Right);
        mobileWarning->set_textColor(COLOR_WARNING);
        mobileWarning->maxWidthWanted = static_cast<rt::Int>(sw * 0.45);
        root->addChildAt(mobileWarning, 5);
    }
    mobileWarning->set_text(text(MSG_MOBILE_WARNING));
    mobileWarning->onResize();
    mobileWarning->set_visible(curPage == CGPage::CGMain);
    rt::Float ps = get_pixelScale();
    bool notch = mobile::Utils::hasNotch();
    rt::Float nx = notch ? 0.05 * sw : 0;
    rt::Float ny = notch ? static_cast<rt::Int>(20 * ps) : 0;
    rt::Float h = mobileWarning->get_textHeight() * mobileWarning->get_scaleY();
    mobileWarning->set_x(sw - static_cast<rt::Int>(sw * 0.45) - static_cast<rt::Int>(10 * ps) - nx);
    if (achievWarning && achievWarning->visible) {
        mobileWarning->set_y(achievWarning->get_y() - static_cast<rt::Int>(10 * ps) - h);
    } else {
        rt::Float pad = Cdb::getGUIFloat(bg->topBotSame ? rt::String(u"op_paddingTop") : rt::String(u"op_paddingBot"));
        mobileWarning->set_y(sh - pad * 0.01 * sh - static_cast<rt::Int>(10 * ps) - h - ny);
    }
}

// -- overridden --

void CustomGame::update() {
    Process::update();
    if (destroyed || !controller) return;
    CGWidget* w = selected();
    rt::Int n = widgets->length();
    rt::Int moveLock = libs::Cooldown::key(u"moveLock");
    rt::Int fast = libs::Cooldown::key(u"fast");
    auto step = [this, moveLock, fast](rt::Int delta) {
        play(SND_CLICK, 0.5);
        select(curWidgetId + delta);
        cd->setS(moveLock, cd->has(fast) ? 0.06 : 0.2);
        cd->setS(fast, 0.3);
    };
    if (n > 0) {
        bool last = curWidgetId >= n - 1;
        if ((!last && controller->isDown(ACTION_DOWN) && !cd->has(moveLock)) ||
            (last && controller->isPressed(ACTION_DOWN)))
            step(1);
        bool first = curWidgetId <= 0;
        if ((!first && controller->isDown(ACTION_UP) && !cd->has(moveLock)) ||
            (first && controller->isPressed(ACTION_UP)))
            step(-1);
    }
    w = selected();
    bool sub = curPage != CGPage::CGMain;
    if (controller->isPressed(ACTION_VALIDATE)) {
        bool quiet = curPage == CGPage::CGDetails || curPage == CGPage::CGBindings;
        play(quiet ? SND_VALIDATE_ALT : SND_SELECT);
        if (w && w->onValidate) w->onValidate();
    } else if (sub && controller->isPressed(ACTION_UI_NEXT)) {
        goToPage(nextPage(curPage));
    } else if (sub && controller->isPressed(ACTION_UI_PREV)) {
        goToPage(prevPage(curPage));
    } else if (controller->isPressed(ACTION_CANCEL)) {
        play(SND_BACK);
        back();
    }
    if (destroyed) return;
    w = selected();
    if (w && w->onUpdate) w->onUpdate();
}

void CustomGame::postUpdate() {
    Process::postUpdate();
    if (!selection) return;
    rt::Float a = 0.8 + 0.2 * std::cos(ftime * 0.1 * Cdb::getGUIFloat(u"co_blinkCursorSpeed"));
    selection->alpha = a;
    selectionSG->alpha = a;
    rt::Float b = 0.85 + 0.15 * std::sin(ftime * 0.15);
    if (mobileWarning) mobileWarning->alpha = b;
    if (achievWarning) achievWarning->alpha = b;
}

void CustomGame::onResize() {
    Process::onResize();
    if (!mainFlow) return;
    bg->onResize();
    rt::Int sw = stageWidth(), sh = stageHeight();
    rt::Float ps = get_pixelScale();
    rt::Float top = Cdb::getGUIFloat(u"op_paddingTop");
    rt::Float bottom = Cdb::getGUIFloat(u"op_paddingBot");
    rt::Int notch = mobile::Utils::hasNotch() ? static_cast<rt::Int>(7 * ps) : 0;

    mask->width = sw;
    mask->height = static_cast<rt::Int>(sh - top * 0.01 * sh - bottom * 0.01 * sh - notch) - static_cast<rt::Int>(10 * ps);
    mask->set_y(top * 0.01 * sh + static_cast<rt::Int>(5 * ps));
    inter->width = mask->width;
    inter->height = mask->height;

    selection->set_scaleX(1.3 * ps);
    selection->set_scaleY(1.3 * ps);
    selectionSG->set_scaleX(ps);
    selectionSG->set_scaleY(ps);

    title->onResize();
    title->set_x((sw - static_cast<rt::Int>(title->get_scaleX() * title->get_textWidth())) >> 1);
    title->set_y((top * 0.01 * sh - static_cast<rt::Int>(title->get_scaleY() * title->get_textHeight())) * 0.5);

    redraw();

    mainFlow->set_verticalSpacing(static_cast<rt::Int>(25 * ps));
    mainFlow->set_needReflow(true);
    mainFlow->reflow();
    rt::Int listH = listHeight();
    if (listH <= mask->height) mainFlow->set_y(static_cast<rt::Int>(mask->height - listH) >> 1);
    mainFlow->set_x(static_cast<rt::Int>(0.13 * sw));

    boxScroller->onResize(static_cast<rt::Int>(10 * ps), 0.9 * mask->height);
    boxScroller->set_x(static_cast<rt::Int>(sw * Cdb::getGUIFloat(u"op_paddingLeftSub") * 0.01) -
                       (boxScroller->wid + static_cast<rt::Int>(30 * ps)));
    boxScroller->set_y(0.05 * mask->height);
    sliderScroller->set_scaleX(ps);
    sliderScroller->set_scaleY(ps);
    sliderScroller->set_x(boxScroller->get_x() + (boxScroller->wid >> 1));
    sliderScroller->set_y(boxScroller->get_y());

    select(curWidgetId);
    buildControlLabels();
}

void CustomGame::onDispose() {
    Process::onDispose();
    if (cgData) {
        // The editor has no profile: its settings are saved as they stand.
        if (user) cgData->checkIntegrity(user);
        cgData->save();
    }
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (bg) bg->removeChildren();
}

void CustomGame::unblur() {
    Process::unblur();
    if (fControlLabel) fControlLabel->set_visible(true);
    redraw();
    mainFlow->set_needReflow(true);
    mainFlow->reflow();
    select(curWidgetId, true);
}

void CustomGame::blur(std::optional<rt::Float> first, std::optional<rt::Float> strength) {
    Process::blur(first, strength ? strength : std::optional<rt::Float>(1.5));
    if (fControlLabel) fControlLabel->set_visible(false);
}

// -- presets --

void CustomGame::presetReset() { freshSettings(); cgData->save(); }

void CustomGame::presetSpeedRun() {
    freshSettings();
    cgData->numMaxPotions = 4;
    cgData->numSaveMoney = 5;
    cgData->numRecycling = 2;
    cgData->numForgeRefine = 1;
    cgData->timerPermanent = 2;
    if (owned(u"PokebombUnlock")) cgData->lockItem(u"PokebombUnlock");
    cgData->save();
}

void CustomGame::presetOnlyTier(const rt::String& tier) {
    freshSettings();
    CustomGame* self = this;
    lockWhere([self, tier](rt::DynRecord* row) {
        return self->owned(stringOf(row, u"id")) && flagOf(row, u"droppable") && stringOf(row, u"tier1") != tier &&
               stringOf(row, u"tier2") != tier;
    });
    cgData->save();
}

void CustomGame::presetFullCloseCombat() {
    freshSettings();
    cgData->legendariesDisabled = true;
    CustomGame* self = this;
    lockWhere([self](rt::DynRecord* row) {
        rt::String id = stringOf(row, u"id");
        rt::Int g = intOf(row, u"group");
        return flagOf(row, u"droppable") && self->owned(id) && g != 4 && g != 6 && !listed(CLOSE_COMBAT_KEPT, id);
    });
    cgData->forcedLeftWeapon = new CustomGameData::ForcedItem(u"StartSword", 0);
    cgData->forcedRightWeapon = new CustomGameData::ForcedItem(u"StartShield", 0);
    cgData->save();
}

void CustomGame::presetFullDistance() {
    freshSettings();
    cgData->unlimitedAmmo = true;
    cgData->legendariesDisabled = true;
    CustomGame* self = this;
    lockWhere([self](rt::DynRecord* row) {
        rt::String id = stringOf(row, u"id");
        rt::Int g = intOf(row, u"group");
        return flagOf(row, u"droppable") && self->owned(id) && g != 5 && g != 1 && g != 0 && !listed(DISTANCE_KEPT, id);
    });
    cgData->forcedLeftWeapon = new CustomGameData::ForcedItem(u"StartSword", 0);
    cgData->forcedRightWeapon = new CustomGameData::ForcedItem(u"StartShield", 0);
    cgData->save();
}

void CustomGame::presetGlassNinja() {
    freshSettings();
    cgData->legendariesDisabled = true;
    cgData->numMaxPotions = 0;
    cgData->numSaveMoney = 0;
    cgData->numRecycling = 0;
    cgData->numForgeRefine = 0;
    cgData->chargedObjectDisabled = true;
    cgData->freeObjectDisabled = true;
    cgData->curseHitOnePercent = true;
    CustomGame* self = this;
    lockWhere([self](rt::DynRecord* row) {
        rt::String id = stringOf(row, u"id");
        return flagOf(row, u"droppable") && self->owned(id) && !listed(GLASS_NINJA_KEPT, id);
    });
    cgData->forcedLeftWeapon = new CustomGameData::ForcedItem(u"EvilSword", 0);
    cgData->forcedRightSkill = new CustomGameData::ForcedItem(u"BackBlink", 0);
    cgData->forcedLeftSkill = new CustomGameData::ForcedItem(u"Hook", 0);
    cgData->save();
}

void CustomGame::presetMegafection() {
    freshSettings();
    cgData->hasInfection = true;
    cgData->numMaxPotions = 0;
    cgData->prctOfInfectedFood = 0;
    cgData->enableGP(level::GameplayMod::DeathBombs);
    cgData->enableGP(level::GameplayMod::ExplodingDoors);
    cgData->save();
}

void CustomGame::presetFireAndFlame() {
    freshSettings();
    CustomGame* self = this;
    lockWhere([self](rt::DynRecord* row) {
        rt::String id = stringOf(row, u"id");
        return flagOf(row, u"droppable") && self->owned(id) && !listed(FIRE_KEPT, id);
    });
    cgData->forcedLeftWeapon = new CustomGameData::ForcedItem(u"Burner", 0);
    cgData->save();
}

void CustomGame::presetCustom(rt::Int n) {
    cgData = CustomGameData::load(false, n, user);
    cgData->save();
}

// -- row factories --

Text* CustomGame::createSimpleText(g2d::Tile* icon, const rt::String& s, std::optional<rt::Int> color) {
    rt::Float ps = get_pixelScale();
    g2d::Flow* f = g2d::Flow::create(mainFlow);
    f->set_horizontalSpacing(static_cast<rt::Int>(5 * ps));
    f->set_verticalAlign(g2d::FlowAlign::Middle);
    mainFlow->getProperties(f)->paddingLeft = 0;
    if (icon) {
        g2d::Bitmap* b = g2d::Bitmap::create(icon, f);
        b->set_scaleX(ps);
        b->set_scaleY(ps);
    }
    Text* t = Text::create(f, true);
    t->maxWidthWanted = static_cast<rt::Int>(0.75 * stageWidth());
    t->onResize();
    if (color && *color != -1) t->set_textColor(*color);
    t->set_text(s);
    return t;
}

CGWidget* CustomGame::createButtonWidget(const rt::String& lbl, const rt::String& desc, rt::Fn<void()> action) {
    CGWidget* w = addRow(true, false);
    w->set_paddingLeft(0);
    Text* t = nullptr;
    g2d::Flow* block = textBlock(w, lbl, desc, COLOR_TITLE_ON, true, true, &t);
    block->set_paddingLeft(curPage == CGPage::CGMain ? 0 : static_cast<rt::Int>(24 * get_pixelScale()));
    CustomGame* self = this;
    w->onValidate = [self, action] {
        self->play(SND_SELECT);
        if (action) action();
    };
    focusOnTitle(w, t);
    return w;
}

CGWidget* CustomGame::createToggleWidget(const rt::String& lbl, const rt::String& desc, bool enabled,
                                         rt::Fn<void(bool)> onChange) {
    CGWidget* w = addRow(enabled, false);
    libs::gfx::slib::HSprite* check = checkBox(enabled, w);
    Text* t = nullptr;
    textBlock(w, lbl, desc, enabled ? COLOR_TITLE_ON : COLOR_TITLE_OFF, true, true, &t);
    w->addSpacing(static_cast<rt::Int>(20 * get_pixelScale()));
    CustomGame* self = this;
    w->onValidate = [w] { w->set_isEnable(!w->isEnable); };
    w->onToggleEnable = [self, w, check, t, onChange] {
        self->play(SND_CLICK, 0.5);
        check->set(Assets::ui, w->isEnable ? rt::String(u"checkOn") : rt::String(u"checkOff"), 0);
        t->set_textColor(w->isEnable ? COLOR_TITLE_ON : COLOR_TITLE_OFF);
        if (onChange) onChange(w->isEnable);
        self->updatePreset();
    };
    w->onAfterReflow = [self, check, t] { self->centreIcon(check, t, true); };
    focusOnIcon(w, check);
    return w;
}

CGWidget* CustomGame::createRadioWidget(const rt::String& lbl, const rt::String& desc, rt::Fn<void()> action,
                                        bool selectedRow) {
    CGWidget* w = addRow(true, false);
    auto* icon = libs::gfx::slib::HSprite::create(Assets::ui, selectedRow ? rt::String(u"radioButtonOn") : rt::String(u"radioButtonOff"), 0, w);
    icon->pivot->setCenterRatio(0, 0);
    icon->set_scaleX(get_pixelScale());
    icon->set_scaleY(get_pixelScale());
    Text* t = nullptr;
    textBlock(w, lbl, desc, COLOR_TITLE_ON, false, false, &t);
    CustomGame* self = this;
    w->onValidate = [self, action] {
        self->play(SND_CLICK, 0.5);
        if (action) action();
        self->refreshPage();
    };
    w->onAfterReflow = [self, icon, t] { self->centreIcon(icon, t, false); };
    focusOnIcon(w, icon);
    return w;
}

CGWidget* CustomGame::createPresetRadioWidget(std::optional<CGPreset> preset, const rt::String& lbl,
                                              const rt::String& desc, rt::Fn<void()> action,
                                              std::optional<rt::Int> customPreset) {
    CGWidget* w = addRow(true, false);
    rt::Float ps = get_pixelScale();
    libs::gfx::slib::HSprite* icon = nullptr;
    bool current = preset && cgData->getPreset() == preset;
    if (preset) {
        icon = libs::gfx::slib::HSprite::create(Assets::ui, current ? rt::String(u"radioButtonOn") : rt::String(u"radioButtonOff"), 0, w);
        icon->pivot->setCenterRatio(0, 0);
        icon->set_scaleX(ps);
        icon->set_scaleY(ps);
    }
    Text* t = nullptr;
    g2d::Flow* block = textBlock(w, lbl, desc, COLOR_TITLE_ON, false, false, &t);
    if (!preset) block->set_paddingLeft(static_cast<rt::Int>(24 * ps));
    CustomGame* self = this;
    rt::Int index = preset ? static_cast<rt::Int>(*preset) : -1;
    rt::Fn<void()> apply = [self, action, index] {
        if (action) action();
        self->cgData->preset = index;
        self->refreshPage();
        self->flash();
    };
    rt::Fn<void()> store = [self, customPreset, index] {
        if (!customPreset) return;
        self->cgData->save(*customPreset);
        self->cgData->preset = index;
        self->refreshPage();
        self->flash();
    };
    w->onValidate = [self, apply] {
        // On a touch screen a tap only selects the row: the hint bar's entry confirms.
        if (!padConnected()) return;
        self->play(SND_CLICK, 0.5);
        apply();
    };
    w->controlLabel4 = apply;
    w->controlLabel6 = store;
    if (customPreset) {
        w->onUpdate = [self, store] {
            if (self->controller->isPressed(ACTION_UI_SWAP)) store();
        };
    }
    if (current) curWidgetId = widgets->length() - 1;
    if (icon) w->onAfterReflow = [self, icon, t] { self->centreIcon(icon, t, false); };
    if (icon) {
        focusOnIcon(w, icon);
    } else {
        focusOnTitle(w, t);
    }
    return w;
}

CGWidget* CustomGame::createNumberWidget(const rt::String& lbl, const rt::String& desc, rt::Int value, rt::Int digits,
                                         bool enabled, rt::Fn<void(rt::Int)> onChange) {
    CGWidget* w = addRow(enabled, true);
    rt::Float ps = get_pixelScale();
    rt::Int sw = stageWidth();
    w->set_verticalAlign(g2d::FlowAlign::Top);
    w->hasAlt = true;
    libs::gfx::slib::HSprite* check = checkBox(enabled, w->toggleFlow);
    Text* t = nullptr;
    textBlock(w->toggleFlow, lbl, desc, enabled ? COLOR_TITLE_ON : COLOR_TITLE_OFF, false, true, &t);

    g2d::Flow* box = g2d::Flow::create(w);
    box->set_visible(enabled);
    box->set_horizontalSpacing(static_cast<rt::Int>(2 * ps));
    box->set_minWidth(static_cast<rt::Int>(0.3 * sw));
    box->set_horizontalAlign(g2d::FlowAlign::Middle);
    box->set_verticalAlign(g2d::FlowAlign::Middle);
    Text* valueText = Text::create(box, true);
    valueText->set_text(numberText(value, digits));
    box->addSpacing(static_cast<rt::Int>(10 * ps));
    if (g2d::Tile* keyPadIcon = keyPadTile()) {
        g2d::Bitmap* b = g2d::Bitmap::create(keyPadIcon, box);
        b->set_scaleX(ps);
        b->set_scaleY(ps);
    }
    CustomGame* self = this;
    rt::Fn<void()> openPad = [self, t, value, digits, onChange] {
        pl::ui::CustomKeyPad::create(self, t->rawText, value, digits, onChange, [self] { self->updatePreset(); });
    };
    box->set_enableInteractive(true);
    box->interactive->propagateEvents = false;
    box->interactive->onRelease = [self, openPad](gcore::Event*) {
        if (self->inputActive()) openPad();
    };
    w->onUpdate = [self, w, openPad] {
        if (w->isEnable && self->controller->isPressed(ACTION_UI_SWAP)) openPad();
    };
    w->onValidate = [w] { w->set_isEnable(!w->isEnable); };
    w->onToggleEnable = [self, w, check, t, box, onChange] {
        self->play(SND_CLICK, 0.5);
        check->set(Assets::ui, w->isEnable ? rt::String(u"checkOn") : rt::String(u"checkOff"), 0);
        box->set_visible(w->isEnable);
        if (onChange) onChange(w->isEnable ? 0 : -1);
        t->set_textColor(w->isEnable ? COLOR_TITLE_ON : COLOR_TITLE_OFF);
        self->select(self->widgets->indexOf(w));
        self->updatePreset();
    };
    w->onAfterReflow = [self, check, t] { self->centreIcon(check, t, false); };
    focusOnIcon(w, check);
    return w;
}

CGWidget* CustomGame::createCustomSlider(const rt::String& lbl, rt::Array<g2d::Tile*>* icons, bool enabled,
                                         rt::Int value, rt::Int max, rt::Fn<void(rt::Int)> onChange) {
    using libs::gfx::slib::HSprite;
    rt::Float ps = get_pixelScale();
    // Index 0 stands for "none"; the caller's tiles become 1 to n.
    icons->unshift(Assets::gameElements->getTile(u"forbidden"));
    rt::Int last = icons->length() - 1;
    auto* cur = new IntCell();
    cur->v = value == -1 && max != -1 ? max : value;

    CGWidget* w = addRow(enabled, true);
    w->isSlider = true;
    HSprite* check = checkBox(enabled, w->toggleFlow);
    Text* t = Assets::makeText(lbl, 0xFFFFFF, true, w->toggleFlow);
    t->set_textColor(enabled ? COLOR_TITLE_ON : COLOR_TITLE_OFF);
    w->toggleFlow->getProperties(t)->minWidth = static_cast<rt::Int>(200 * ps);

    g2d::Flow* line = g2d::Flow::create(w);
    line->set_verticalAlign(g2d::FlowAlign::Top);
    line->set_visible(enabled);
    auto* arrows = new rt::Array<HSprite*>();
    for (rt::Int k = 0; k < 2; k++) {
        HSprite* a = HSprite::create(Assets::ui, u"arrowLight", 0, line);
        a->pivot->setCenterRatio(0.5, 0.5);
        a->set_scaleX(ps);
        a->set_scaleY(ps);
        line->getProperties(a)->set_isAbsolute(true);
        a->constraintSize(-1, -1);
        a->set_visible(false);
        if (k == 1) a->set_rotation(M_PI);
        arrows->push(a);
    }
    auto* bitmaps = new rt::Array<g2d::Bitmap*>();
    CustomGame* self = this;
    rt::Fn<void()> look = [bitmaps, cur] {
        for (rt::Int i = 0; i < bitmaps->length(); i++) {
            g2d::Bitmap* b = bitmaps->get(i);
            b->alpha = i == 0 ? (cur->v != 0 ? 0.15 : 1.0) : (i > cur->v ? 0.25 : 1.0);
        }
    };
    for (rt::Int i = 0; i < icons->length(); i++) {
        g2d::Tile* tile = icons->get(i);
        g2d::Bitmap* b = g2d::Bitmap::create(tile, line);
        b->set_scaleX(ps);
        b->set_scaleY(ps);
        bitmaps->push(b);
        rt::Float tw = tile ? tile->width : 0, th = tile ? tile->height : 0;
        g2d::Interactive* area = g2d::Interactive::create(1.3 * tw, 1.3 * th, b);
        area->setPosition(-0.15 * tw, -0.15 * th);
        area->onRelease = [self, w, cur, i, max, look, onChange](gcore::Event*) {
            if (!self->inputActive()) return;
            if (i > max) {
                self->play(SND_ERROR);
                return;
            }
            cur->v = i;
            self->play(SND_CLICK);
            look();
            if (onChange) onChange(i);
            self->select(self->widgets->indexOf(w));
        };
        if (i < icons->length() - 1) line->addSpacing(static_cast<rt::Int>((i == 0 ? 20 : 15) * ps));
    }
    line->reflow();
    look();
    for (rt::Int i = 1; i < bitmaps->length(); i++) {
        if (i <= max) continue;
        HSprite* lock = HSprite::create(Assets::ui, u"locked", 0, line);
        lock->pivot->setCenterRatio(0, 0);
        lock->set_scaleX(ps);
        lock->set_scaleY(ps);
        line->getProperties(lock)->set_isAbsolute(true);
        lock->setPosition(bitmaps->get(i)->get_x(), bitmaps->get(i)->get_y());
    }

    w->onUpdate = [self, w, cur, max, last, look, onChange, line, arrows] {
        bool pad = padConnected();
        for (rt::Int dir : {ACTION_LEFT, ACTION_RIGHT}) {
            if (!self->controller->isPressed(dir)) continue;
            if (w->isEnable) {
                bool canMove = dir == ACTION_LEFT ? cur->v >= 1 : cur->v < max && cur->v < last;
                if (canMove) {
                    self->play(SND_CLICK, 0.5);
                    cur->v += dir == ACTION_LEFT ? -1 : 1;
                } else {
                    self->play(SND_ERROR);
                }
            } else {
                w->set_isEnable(true);
            }
            if (onChange) onChange(cur->v);
            self->select(self->widgets->indexOf(w));
        }
        look();
        rt::Float sway = 3 * std::cos(self->ftime / 10);
        rt::Float ps = self->get_pixelScale();
        arrows->get(0)->set_x(-static_cast<rt::Int>(18 * ps) + sway);
        arrows->get(1)->set_x(ceilInt(line->calculatedWidth) + static_cast<rt::Int>(18 * ps) - sway);
        bool shown = w->isEnable && self->selected() == w && pad;
        for (HSprite* a : *arrows) {
            a->set_y(ceilInt(line->calculatedHeight) >> 1);
            a->set_visible(shown);
        }
    };
    w->onToggleEnable = [self, w, check, t, line, arrows, cur, onChange] {
        check->set(Assets::ui, w->isEnable ? rt::String(u"checkOn") : rt::String(u"checkOff"), 0);
        self->play(SND_CLICK, 0.5);
        line->set_visible(w->isEnable);
        for (HSprite* a : *arrows) a->set_visible(w->isEnable && padConnected());
        if (onChange) onChange(w->isEnable ? cur->v : -1);
        t->set_textColor(w->isEnable ? COLOR_TITLE_ON : COLOR_TITLE_OFF);
        self->updatePreset();
    };
    w->onValidate = [self, w] {
        w->set_isEnable(!w->isEnable);
        self->select(self->widgets->indexOf(w));
    };
    w->onAfterReflow = [self, check, t] { self->centreIcon(check, t, false); };
    focusOnIcon(w, check);
    return w;
}

CGWidget* CustomGame::createSliderWidget(const rt::String& lbl, const rt::String& desc, bool enabled, rt::Int value,
                                         rt::Int min, rt::Int max, rt::Int step, rt::Fn<void(rt::Int)> onChange) {
    using libs::gfx::slib::HSprite;
    rt::Float ps = get_pixelScale();
    rt::Int sw = stageWidth();
    rt::Float bw = 0.4 * sw;
    auto* cur = new IntCell();
    cur->v = value;
    auto* dragging = new BoolCell();

    CGWidget* w = addRow(enabled, true);
    HSprite* check = checkBox(enabled, w->toggleFlow);
    Text* t = nullptr;
    g2d::Flow* block = textBlock(w->toggleFlow, lbl, desc, enabled ? COLOR_TITLE_ON : COLOR_TITLE_OFF, false, true, &t);
    for (g2d::Object* o : *block->children) block->getProperties(o)->minWidth = static_cast<rt::Int>(bw);

    g2d::Flow* line = g2d::Flow::create(w);
    line->set_horizontalSpacing(static_cast<rt::Int>(8 * (Main::ME ? Main::ME->pixelScale : 1)));
    line->set_visible(enabled);
    UIBox* bar = UIBox::drawBoxMain(static_cast<rt::Int>(bw), static_cast<rt::Int>(10 * ps), 0, 0, COLOR_TRACK);
    line->addChild(bar);
    HSprite* knob = HSprite::create(Assets::ui, u"sliderButtonOff", 0, line);
    knob->pivot->setCenterRatio(0.5, 0.5);
    knob->set_scaleX(ps);
    knob->set_scaleY(ps);
    line->getProperties(knob)->set_isAbsolute(true);
    knob->constraintSize(-1, -1);
    Text* valueText = Assets::makeText(rt::String::ofInt(cur->v), 0xFFFFFF, true, line);

    rt::Fn<void()> apply = [w, cur, min, max, onChange, valueText, knob, bar] {
        cur->v = std::clamp(cur->v, min, max);
        if (onChange) onChange(w->isEnable ? cur->v : -1);
        valueText->set_text(rt::String::ofInt(cur->v));
        knob->set_x(bar->get_x() + static_cast<rt::Float>(cur->v - min) / (max - min) * bar->wid);
        knob->set_y(bar->get_y() + (bar->hei >> 1));
    };
    // The value under a touch: the bar's touch area overhangs it by 5 % on the left.
    rt::Fn<rt::Int(gcore::Event*)> valueAt = [ps, bw, min, max, step](gcore::Event* e) {
        rt::Float p = std::clamp<rt::Float>(e->relX * ps - bw * 0.1 * 0.5, 0, bw);
        return static_cast<rt::Int>(std::floor(
            min + step * std::floor(p / bw / step * (max - min) + 0.5) + 0.5));
    };
    CustomGame* self = this;
    g2d::Interactive* area = g2d::Interactive::create(std::floor(bw / ps * 1.1 + 0.5), 20, bar);
    area->propagateEvents = false;
    area->setPosition(-std::floor(bw / ps * 0.1 * 0.5 + 0.5), -5);
    area->onPush = [self, w, cur, apply, valueAt](gcore::Event* e) {
        if (self->selected() != w) {
            self->select(self->widgets->indexOf(w));
            return;
        }
        cur->v = valueAt(e);
        apply();
    };
    area->onMove = [self, w, cur, apply, valueAt, dragging](gcore::Event* e) {
        if (self->selected() != w || self->scrolling) return;
        cur->v = valueAt(e);
        apply();
        dragging->v = true;
    };
    area->onRelease = [self, w, cur, apply, valueAt, dragging](gcore::Event* e) {
        if (self->selected() != w || !dragging->v || self->scrolling) return;
        cur->v = valueAt(e);
        apply();
        dragging->v = false;
    };

    w->onAfterReflow = [self, check, t, bar, knob, valueText] {
        self->centreIcon(check, t, false);
        rt::Float y = valueText->get_y() + static_cast<rt::Int>(valueText->get_scaleY() * valueText->get_textHeight()) * 0.5 -
                      bar->hei * 0.5;
        bar->set_y(y);
        knob->set_y(y + (bar->hei >> 1));
    };
    w->onValidate = [self, w, check, t, line, apply] {
        w->set_isEnable(!w->isEnable);
        check->set(Assets::ui, w->isEnable ? rt::String(u"checkOn") : rt::String(u"checkOff"), 0);
        t->set_textColor(w->isEnable ? COLOR_TITLE_ON : COLOR_TITLE_OFF);
        line->set_visible(w->isEnable);
        apply();
        self->updatePreset();
    };
    w->onUpdate = [self, w, cur, min, max, step, apply] {
        if (!w->isEnable) return;
        rt::Int delay = libs::Cooldown::key(u"moveLockH"), repeat = libs::Cooldown::key(u"fastH");
        auto stepBy = [self, cur, apply, delay, repeat](rt::Int d) {
            cur->v += d;
            self->cd->setS(delay, self->cd->has(repeat) ? 0.06 : 0.2);
            self->cd->setS(repeat, 0.3);
            apply();
        };
        tool::ControllerAccess* c = self->controller;
        if ((cur->v < max && c->isDown(ACTION_RIGHT) && !self->cd->has(delay)) ||
            (cur->v >= max && c->isPressed(ACTION_RIGHT)))
            stepBy(step);
        if ((cur->v > min && c->isDown(ACTION_LEFT) && !self->cd->has(delay)) ||
            (cur->v <= min && c->isPressed(ACTION_LEFT)))
            stepBy(-step);
        if (!c->isDown(ACTION_RIGHT) && !c->isDown(ACTION_LEFT)) self->cd->unset(repeat);
    };
    // Building the row already reports its value.
    apply();
    focusOnIcon(w, check);
    return w;
}

rt::String CustomGame::numberText(rt::Int value, rt::Int digits) {
    rt::String s = rt::String::ofInt(value < 1 ? 0 : value);
    while (s.length() < digits) s = u"0" + s;
    return s;
}

// -- private --

CGWidget* CustomGame::selected() {
    if (curWidgetId < 0 || curWidgetId >= widgets->length()) return nullptr;
    return widgets->get(curWidgetId);
}

void CustomGame::goToPage(CGPage p) {
    curPage = p;
    curWidgetId = p == CGPage::CGMain ? curWidgetIdMain : 0;
    onResize();
}

void CustomGame::back() {
    if (curPage != CGPage::CGMain) {
        goToPage(CGPage::CGMain);
    } else {
        close(false);
    }
}

void CustomGame::buildControlLabels() {
    CustomGame* self = this;
    auto def = [](std::initializer_list<rt::Int> acts, const rt::String& label, rt::Fn<bool()> cond,
                  rt::Fn<void()> tap) {
        auto* d = new ControlDef();
        d->acts = new rt::Array<rt::Int>();
        for (rt::Int a : acts) d->acts->push(a);
        d->label = label;
        d->cond = cond;
        d->onAdd = [tap](ControlLabel* c) { c->onRelease = [tap](gcore::Event*) { tap(); }; };
        return d;
    };
    auto sub = [self] { return self->curPage != CGPage::CGMain; };
    auto pageName = [](CGPage p, bool asPrevious) {
        switch (p) {
            case CGPage::CGPresets: return text(MSG_PAGE_PRESETS);
            case CGPage::CGItems: return text(MSG_PAGE_ITEMS);
            case CGPage::CGDetails: return text(MSG_PAGE_DETAILS);
            default:
                return text(asPrevious ? MSG_PAGE_BINDINGS_PREV : MSG_PAGE_BINDINGS_NEXT, MSG_PAGE_BINDINGS_ANY);
        }
    };
    // Each tap runs the selected row's own closure for the entry when it has one.
    auto override = [self](rt::Fn<void()> CGWidget::*slot, rt::Fn<void()> fallback) {
        return [self, slot, fallback] {
            if (self->scrolling) return;
            CGWidget* w = self->selected();
            if (w && w->*slot) {
                (w->*slot)();
            } else if (fallback) {
                fallback();
            }
        };
    };
    auto validate = [self] {
        CGWidget* w = self->selected();
        if (w && w->onValidate) w->onValidate();
    };
    auto defs = rt::Array<ControlDef*>::of({
        def({ACTION_LEFT, ACTION_RIGHT}, text(MSG_CHANGE),
            [self] {
                CGWidget* w = self->selected();
                return w && w->isSlider && w->isEnable;
            },
            override(&CGWidget::controlLabel0, nullptr)),
        def({ACTION_UI_PREV}, pageName(prevPage(curPage), true), sub,
            override(&CGWidget::controlLabel2, [self] { self->goToPage(prevPage(self->curPage)); })),
        def({ACTION_UI_NEXT}, pageName(nextPage(curPage), false), sub,
            override(&CGWidget::controlLabel3, [self] { self->goToPage(nextPage(self->curPage)); })),
        def({ACTION_VALIDATE}, text(MSG_SELECT), sub, override(&CGWidget::controlLabel4, validate)),
        def({ACTION_VALIDATE}, text(MSG_OPEN), [self] { return self->curPage == CGPage::CGMain; },
            override(&CGWidget::controlLabel5, validate)),
        def({ACTION_UI_SWAP}, text(curPage == CGPage::CGPresets ? MSG_STORE_PRESET : MSG_CHANGE),
            [self] {
                CGWidget* w = self->selected();
                return w && w->isEnable && w->hasAlt;
            },
            override(&CGWidget::controlLabel6, nullptr)),
        def({ACTION_CANCEL}, text(MSG_BACK), [] { return true; },
            override(&CGWidget::controlLabel7, [self] { self->back(); })),
    });
    ctrlLbls = createControlLabel(defs);
    if (fControlLabel) {
        fControlLabel->set_needReflow(true);
        fControlLabel->reflow();
    }
}

rt::Int CustomGame::listHeight() { return mainFlow->get_outerHeight(); }

void CustomGame::onWheel(rt::Float delta) {
    if (!inputActive()) return;
    rt::Float ps = get_pixelScale();
    rt::Int d = static_cast<rt::Int>(30 * ps);
    rt::Float y = mainFlow->get_y() + (delta < 0 ? d : -d);
    y = std::min<rt::Float>(y, static_cast<rt::Int>(5 * ps));
    y = std::max<rt::Float>(y, mask->height - listHeight() - static_cast<rt::Int>(5 * ps));
    mainFlow->set_y(y);
    select(curWidgetId, true);
}

void CustomGame::onDragPush(rt::Float x, rt::Float y) {
    lastX = x;
    lastY = y;
    g2d::Tile* t = sliderScroller->rawTile;
    rt::Float tw = t ? t->width : 0, th = t ? t->height : 0;
    thumbGrabbed = std::abs(x - sliderScroller->get_x()) < sliderScroller->get_scaleX() * tw &&
                   std::abs(y - sliderScroller->get_y()) < sliderScroller->get_scaleY() * th;
}

void CustomGame::onDragMove(rt::Float x, rt::Float y) {
    rt::Int listH = listHeight();
    rt::Float maskH = mask->height;
    if (maskH - std::max<rt::Float>(mainFlow->get_y(), 0) > listH) return;
    rt::Float dy = lastY - y;
    lastX = x;
    lastY = y;
    if (std::abs(dy) <= 15) return;
    rt::Float range = boxScroller->hei;
    if (thumbGrabbed) {
        rt::Float ty = std::clamp<rt::Float>(y, boxScroller->get_y(), boxScroller->get_y() + range);
        sliderScroller->set_y(ty);
        rt::Float fy = (ty - boxScroller->get_y()) / range * (maskH - listH);
        mainFlow->set_y(std::clamp<rt::Float>(fy, maskH - listH, 0));
    } else {
        mainFlow->set_y(std::clamp<rt::Float>(mainFlow->get_y() - dy, maskH - listH, 0));
        sliderScroller->set_y(boxScroller->get_y() - mainFlow->get_y() / (listH - maskH) * range);
    }
    scrolling = true;
}

void CustomGame::onDragRelease() {
    thumbGrabbed = false;
    CustomGame* self = this;
    delayer->addF(u"optionScroll", [self] { self->scrolling = false; }, 1);
    lastX = 0;
    lastY = 0;
}

void CustomGame::play(const char16_t* path, rt::Float volume) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(rt::String::fromUnits(path))->toSound(), volume);
}

bool CustomGame::inputActive() { return controller && controller->parent->exclusiveId == controller->id; }


void CustomGame::drawPresets() {
    CustomGame* self = this;
    createSimpleText(nullptr, text(MSG_MAIN_PRESETS));
    createSimpleText(nullptr, text(MSG_PRESETS_INTRO), stColor());
    createPresetRadioWidget(std::nullopt, text(MSG_PRESET_NONE), text(MSG_PRESET_NONE_DESC), [self] { self->presetReset(); });
    for (const PresetRow& r : PRESET_ROWS) {
        CGPreset p = r.preset;
        // The editor has no profile: the presets that need items earned first are left out.
        if (p == CGPreset::SpeedRun && !(user && CustomGameData::canUseSpeedRunPreset(user))) continue;
        if (p == CGPreset::GlassNinja && !(user && CustomGameData::canUseGlassNinjaPreset(user))) continue;
        if (p == CGPreset::FireAndFlame && !(user && CustomGameData::canUseFireAndFlame(user))) continue;
        rt::Fn<void()> action;
        switch (p) {
            case CGPreset::SpeedRun: action = [self] { self->presetSpeedRun(); }; break;
            case CGPreset::FullBrut: action = [self] { self->presetOnlyTier(u"Brutality"); }; break;
            case CGPreset::FullTact: action = [self] { self->presetOnlyTier(u"Tactic"); }; break;
            case CGPreset::FullSurv: action = [self] { self->presetOnlyTier(u"Survival"); }; break;
            case CGPreset::FullCaC: action = [self] { self->presetFullCloseCombat(); }; break;
            case CGPreset::FullDistance: action = [self] { self->presetFullDistance(); }; break;
            case CGPreset::GlassNinja: action = [self] { self->presetGlassNinja(); }; break;
            case CGPreset::Megafection: action = [self] { self->presetMegafection(); }; break;
            default: action = [self] { self->presetFireAndFlame(); }; break;
        }
        createPresetRadioWidget(p, Lang::getCustomPresetName(p), text(r.desc), action);
    }
    createSimpleText(nullptr, text(MSG_CUSTOM_PRESETS));
    createSimpleText(nullptr, text(MSG_CUSTOM_PRESETS_INTRO), stColor());
    for (rt::Int n = 1; n <= CustomGameData::PRESET_FILES; n++) {
        auto p = static_cast<CGPreset>(static_cast<rt::Int>(CGPreset::CustomPreset1) + n - 1);
        CGWidget* w = createPresetRadioWidget(p, Lang::getCustomPresetName(p), text(MSG_CUSTOM_PRESET_DESC),
                                              [self, n] { self->presetCustom(n); }, n);
        w->hasAlt = true;
    }
}

void CustomGame::drawBindings() {
    CustomGame* self = this;
    createSimpleText(nullptr, text(MSG_BINDINGS_INTRO, MSG_BINDINGS_INTRO_ANY), stColor());
    legendRow();
    CGWidget* w = createToggleWidget(text(MSG_USE_BINDINGS, MSG_USE_BINDINGS_ANY), rt::String(), cgData->useCustomBindings,
                                     [self](bool v) { self->cgData->useCustomBindings = v; });
    w->disableAchievement();
    // The button that opens the options screen on its game pad section, editing the custom
    // bindings, follows here once the options screen takes a section and that flag.
}

void CustomGame::drawDetails() {
    CustomGame* self = this;
    CustomGameData* d = cgData;
    auto toggle = [self](bool CustomGameData::*field, const rt::String& lbl, const rt::String& desc, bool mark) {
        CGWidget* w = self->createToggleWidget(lbl, desc, self->cgData->*field,
                                               [self, field](bool v) { self->cgData->*field = v; });
        if (mark) w->disableAchievement();
        return w;
    };
    auto icons = [](std::initializer_list<const char16_t*> names) {
        auto* a = new rt::Array<g2d::Tile*>();
        for (const char16_t* n : names) a->push(Assets::getItem(rt::String::fromUnits(n)));
        return a;
    };
    auto countSlider = [self, icons](const char16_t* lbl, std::initializer_list<const char16_t*> names,
                                     rt::Int CustomGameData::*field, rt::Int max) {
        rt::Int v = self->cgData->*field;
        self->createCustomSlider(text(lbl), icons(names), v >= 0, v, max,
                                 [self, field](rt::Int nv) { self->cgData->*field = nv; });
    };

    createSimpleText(nullptr, text(MSG_DETAILS_INTRO), stColor());
    legendRow();
    // Rows that count what the player owns need the profile; the editor has none and leaves
    // them out.
    if (user) {
        createSimpleText(nullptr, text(MSG_DETAILS_UPGRADES));
        countSlider(MSG_FLASKS, {u"Flask1", u"Flask2", u"Flask3", u"Flask4"}, &CustomGameData::numMaxPotions,
                    user->getHealingsCount());
        countSlider(MSG_MONEY, {u"Money1", u"Money2", u"Money3", u"Money4", u"Money5"}, &CustomGameData::numSaveMoney,
                    user->getMetaMoneyCount());
        countSlider(MSG_RECYCLING, {u"Recycling1", u"Recycling2"}, &CustomGameData::numRecycling,
                    user->getRecycleCount());
        countSlider(MSG_FORGE_REFINE, {u"ForgeRefine1"}, &CustomGameData::numForgeRefine,
                    user->hasUnlockedItem(u"ForgeRefine1") ? 1 : 0);
        // The permanent upgrades' item row follows here once the item rows exist.
    }
    createSimpleText(nullptr, text(MSG_DETAILS_RUN));
    // The fixed seed's number row comes here once the profile tells the permanent keys it owns
    // (it needs all four of them).
    for (rt::Int mode = 0; mode < CustomGameData::TIMER_MODES; mode++) {
        createRadioWidget(text(TIMER_ROWS[mode][0]), text(TIMER_ROWS[mode][1]),
                          [self, mode] { self->cgData->timerPermanent = mode; }, d->timerPermanent == mode);
    }
    if (user) countSlider(MSG_BOSS_CELLS, {u"BossRune1", u"BossRune2", u"BossRune3", u"BossRune4", u"BossRune5"},
                          &CustomGameData::numBossDeziz, user->br_numGot());
    createNumberWidget(text(MSG_CURSES), rt::String(), d->cursedChestNumCurse == -1 ? 10 : d->cursedChestNumCurse, 3,
                       d->cursedChestNumCurse != -1, [self](rt::Int v) { self->cgData->cursedChestNumCurse = v; })
        ->disableAchievement();
    createSliderWidget(text(MSG_STARTING_MONEY), rt::String(), d->startingMoney >= 0, d->startingMoney, 0,
                       CustomGameData::MAX_STARTING_MONEY, 1000, [self](rt::Int v) { self->cgData->startingMoney = v; })
        ->disableAchievement();
    createSliderWidget(text(MSG_MUTATIONS), rt::String(), d->mutationLimit >= 0, d->mutationLimit, 4, 11, 1,
                       [self](rt::Int v) { self->cgData->mutationLimit = v; })
        ->disableAchievement();
    toggle(&CustomGameData::colorless, text(u"4fd9192e775544a7758b1bdf319acb96251bfb94"), rt::String(), true);
    toggle(&CustomGameData::legendary, text(u"faa57a54c2c4f7b5c542cfa5a1826930c339ba7d"), rt::String(), true);
    toggle(&CustomGameData::authorizeDoublons, text(u"f8d1987dffe9b6fd38847250b91fb899d37ce487"), rt::String(), true);
    if (user) {
        if (user->hasUnlockedItem(u"ShopCategories")) {
            toggle(&CustomGameData::oldShopCategories, text(MSG_OLD_SHOP), text(MSG_OLD_SHOP_DESC), false);
        } else {
            auto* vars = new rt::DynRecord();
            rt::DynRecord* row = Data::item ? Data::item->byId->get(u"ShopCategories") : nullptr;
            vars->set(u"_researchName", rt::Dyn(row ? rt::String(Lang::t->get(stringOf(row, u"name"))) : rt::String()));
            lockedRow(text(MSG_OLD_SHOP_LOCKED, nullptr, vars));
        }
        // The forge tiers' share sliders follow here once the profile tells the share of cells
        // invested in each tier.
        auto* fountainVars = new rt::DynRecord();
        fountainVars->set(u"_diff", rt::Dyn(Lang::getDifficultyName(1)));
        const RuleRow blocks[3][4] = {
            {{&CustomGameData::legendariesDisabled, u"7921f8609560e1470edc0ee1d5245c3ee438bb2a", nullptr, false},
             {&CustomGameData::forgeUndergroundDisabled, u"5f75d8487f8136f2e9fc096e2136d70df3cc076c", nullptr, false},
             {&CustomGameData::unlockFountain, u"db712c8b35e0507fdc20e18852c3641562e793b3", MSG_FOUNTAIN_DESC, true},
             {nullptr, nullptr, nullptr, false}},
            {{&CustomGameData::curseHitOnePercent, u"54206b9c0bfe7b748b718dfe94ad95f73242a694", MSG_CURSE_HIT_DESC, true},
             {&CustomGameData::unlimitedAmmo, u"c605c47465e7c2f3ed753a1c83617606c6b2d5ee", nullptr, true},
             {&CustomGameData::chargedObjectDisabled, u"78eb2ec6bb2d49ce89f1f7e1cfa5710df2122c9c", MSG_CHARGED_DESC, false},
             {&CustomGameData::freeObjectDisabled, u"ca69adc025b26caedbfef7d32f0f25858d110d70", MSG_FREE_DESC, false}},
            {{&CustomGameData::affixesDisabled, u"d6e71aed0b5f5015bb79c323f0285e172af830ee", nullptr, false},
             {&CustomGameData::oneShotProtectionDisabled, u"f3103261652d2081f553077e8b8371533fb86e86", nullptr, false},
             {&CustomGameData::perkDisabled, u"d2ee409c608ed903c24ac61be62db4eb069a0dfe", nullptr, false},
             {nullptr, nullptr, nullptr, false}},
        };
        rt::Int cells = user->br_numGot();
        for (rt::Int k = 0; k < 3; k++) {
            auto* lockVars = new rt::DynRecord();
            lockVars->set(u"_diff", rt::Dyn(Lang::getDifficultyName(k)));
            for (const RuleRow& r : blocks[k]) {
                if (!r.field) continue;
                if (cells < k + 1) {
                    lockedRow(text(MSG_BOSS_CELL_LOCKED, nullptr, lockVars));
                    continue;
                }
                rt::String desc = !r.desc ? rt::String()
                                  : r.desc == MSG_FOUNTAIN_DESC ? text(r.desc, nullptr, fountainVars)
                                                                : text(r.desc);
                toggle(r.field, text(r.label), desc, r.mark);
            }
        }
    }
    createSimpleText(nullptr, text(MSG_INFECTION_HEADING));
    toggle(&CustomGameData::hasInfectionForEasyDifficulties, text(u"d9891aeee2df580fd8e8bdc69c94a1a8a333396d"),
           text(MSG_INFECTION_EASY_DESC), false);
    // The row switches the infection off: it shows and reports the opposite of the field.
    createToggleWidget(text(u"60d87e2c9bc11023060900f14a94687cffcd843f"), text(MSG_INFECTION_OFF_DESC), !d->hasInfection,
                       [self](bool v) { self->cgData->hasInfection = !v; })
        ->disableAchievement();
    toggle(&CustomGameData::potionHealInfectionDisabled, text(u"a36056c3e7426d35fa87e10a304faf4c2d6caa9f"),
           rt::String(), true);
    createSliderWidget(text(u"1d96241817f3085825bbd3b27b201b189cb6cc03"), rt::String(), d->prctOfInfectedFood >= 0,
                       static_cast<rt::Int>(d->prctOfInfectedFood * 100), 0, 100, 5,
                       [self](rt::Int v) { self->cgData->prctOfInfectedFood = v == -1 ? -1.0 : v / 100.0; })
        ->disableAchievement();
    createSimpleText(nullptr, text(MSG_MODES_HEADING));
    for (rt::Int i = 0; i <= static_cast<rt::Int>(level::GameplayMod::RandomEquipment); i++) {
        auto mode = static_cast<level::GameplayMod>(i);
        if (!CustomGameData::gpCanBeUsedInCustom(mode)) continue;
        createToggleWidget(Lang::getGPModeDesc(mode), rt::String(), d->gpIsEnabled(mode),
                           [self, mode](bool v) {
                               if (v) {
                                   self->cgData->enableGP(mode);
                               } else {
                                   self->cgData->disableGP(mode);
                               }
                           })
            ->disableAchievement();
    }
}

CGWidget* CustomGame::lockedRow(const rt::String& desc) {
    CGWidget* w = createButtonWidget(u"???", desc, [] {});
    w->set_paddingLeft(static_cast<rt::Int>(Cdb::getGUIFloat(u"op_paddingLeftMain") * 0.01 * stageWidth() * 0.5));
    return w;
}

void CustomGame::legendRow() {
    createSimpleText(Assets::gameElements ? Assets::gameElements->getTile(u"metaLock") : nullptr, text(MSG_LEGEND),
                     stColor());
}

void CustomGame::freshSettings() { cgData = CustomGameData::load(true, std::nullopt, user); }

void CustomGame::lockWhere(rt::Fn<bool(rt::DynRecord*)> test) {
    if (!Data::item) return;
    for (rt::DynRecord* row : *Data::item->byIndex)
        if (test(row)) cgData->lockItem(stringOf(row, u"id"));
}

// Without a profile (the editor) nothing counts as owned.
bool CustomGame::owned(const rt::String& id) { return user && user->hasUnlockedItem(id); }

CGWidget* CustomGame::addRow(bool enabled, bool toggle) {
    CGWidget* w = CGWidget::create(this, enabled, mainFlow, toggle);
    widgets->push(w);
    return w;
}

libs::gfx::slib::HSprite* CustomGame::checkBox(bool on, g2d::Object* parent) {
    auto* s = libs::gfx::slib::HSprite::create(Assets::ui, on ? rt::String(u"checkOn") : rt::String(u"checkOff"), 0, parent);
    s->pivot->setCenterRatio(0, 0);
    s->set_scaleX(get_pixelScale());
    s->set_scaleY(get_pixelScale());
    return s;
}

g2d::Flow* CustomGame::textBlock(g2d::Object* parent, const rt::String& lbl, const rt::String& desc,
                                 rt::Int titleColor, bool limitTitle, bool limitDesc, Text** titleOut) {
    rt::Int limit = static_cast<rt::Int>(0.75 * stageWidth());
    g2d::Flow* block = g2d::Flow::create(parent);
    block->set_isVertical(true);
    block->set_verticalSpacing(static_cast<rt::Int>(5 * get_pixelScale()));
    Text* t = Assets::makeText(lbl, 0xFFFFFF, true, block);
    t->set_textColor(titleColor);
    if (limitTitle) {
        t->maxWidthWanted = limit;
        t->onResize();
    }
    if (!desc.isNull()) {
        Text* d = Assets::makeText(desc, 0xFFFFFF, false, block);
        d->set_textColor(stColor());
        if (limitDesc) {
            d->maxWidthWanted = limit;
            d->onResize();
        }
    }
    *titleOut = t;
    return block;
}

void CustomGame::centreIcon(libs::gfx::slib::HSprite* icon, Text* t, bool firstLine) {
    if (!icon->parent) return;
    rt::Float ps = get_pixelScale();
    g2d::col::Point* p = icon->parent->globalToLocal(t->localToGlobal(new g2d::col::Point(0, 0)));
    rt::Float iconH = icon->rawTile ? icon->rawTile->height * icon->get_scaleY() : 0;
    rt::Float titleH = t->get_scaleY() * t->get_textHeight();
    if (firstLine && titleH > iconH + static_cast<rt::Int>(5 * ps)) titleH *= 0.5;
    icon->set_y(p->y + titleH * 0.5 - iconH * 0.5);
}

void CustomGame::focusOnIcon(CGWidget* w, libs::gfx::slib::HSprite* icon) {
    w->getGlobalY = [icon](g2d::Object* space) {
        g2d::col::Point* p = icon->localToGlobal(new g2d::col::Point(0, 0));
        if (space) p = space->globalToLocal(p);
        rt::Float h = icon->rawTile ? icon->rawTile->height * icon->get_scaleY() : 0;
        return p->y + h * 0.5;
    };
}

void CustomGame::focusOnTitle(CGWidget* w, Text* t) {
    w->getGlobalY = [t](g2d::Object* space) {
        g2d::col::Point* p = t->localToGlobal(new g2d::col::Point(0, 0));
        if (space) p = space->globalToLocal(p);
        return p->y + static_cast<rt::Int>(t->get_scaleY() * t->get_textHeight()) * 0.5;
    };
}

void CustomGame::refreshPage() {
    redraw();
    mainFlow->set_needReflow(true);
    mainFlow->reflow();
    select(curWidgetId, true);
}

}  // namespace ui
