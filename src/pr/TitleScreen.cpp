// The rating prompt first: its header names ui:: from inside pl, before pl::ui is declared.
#include "pl/RatingPopup.h"
#include "pr/TitleScreen.h"

#include <algorithm>
#include <cmath>

#include "Assets.h"
#include "AssetsLibManager.h"
#include "Audio.h"
#include "Boot.h"
#include "Cdb.h"
#include "FontConf.h"
#include "Lang.h"
#include "Main.h"
#include "Options.h"
#include "User.h"
#include "g2d/Bitmap.h"
#include "g2d/BlendMode.h"
#include "g2d/Flow.h"
#include "g2d/FlowAlign.h"
#include "g2d/FlowProperties.h"
#include "g2d/Interactive.h"
#include "g2d/Layers.h"
#include "g2d/Tile.h"
#include "g2d/col/Point.h"
#include "g3d/Vector.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "libs/Cooldown.h"
#include "libs/Delayer.h"
#include "libs/data/GetText.h"
#include "libs/gfx/slib/FrameData.h"
#include "libs/gfx/slib/HSprite.h"
#include "libs/gfx/slib/SpriteLib.h"
#include "libs/gfx/slib/SpritePivot.h"
#include "libs/misc/TType.h"
#include "libs/misc/Tween.h"
#include "libs/misc/Tweenie.h"
#include "mobile/Cloud.h"
#include "mobile/Social.h"
#include "platform/GameCenterViewController.h"
#include "pl/MobileRes.h"
#include "gcore/res/Image.h"
#include "ControlAction.h"
#include "mobile/Utils.h"
#include "pl/CloudSave.h"
#include "pl/LoadingLogoAnim.h"
#include "pl/Rating.h"
#include "pl/RatingPopup.h"
#include "pl/RenderScaler.h"
#include "pl/TouchController.h"
#include "pl/ui/ChooseModePopUp.h"
#include "pl/ui/FadingIconButton.h"
#include "pr/TitleScreenBgBase.h"
#include "rt/Error.h"
#include "rt/Trace.h"
#include "src/Const.h"
#include "tool/Controller.h"
#include "tool/ControllerAccess.h"
#include "tool/GameData.h"
#include "tool/ItemMetaManager.h"
#include "tool/LogUtils.h"
#include "tool/MusicManager.h"
#include "tool/Save.h"
#include "ui/Confirmation.h"
#include "ui/CustomGame.h"
#include "ui/Options.h"
#include "ui/SaveChoice.h"
#include "ui/ControlIcon.h"
#include "ui/ControlLabel.h"
#include "ui/Text.h"

namespace pr {

TitleScreen* TitleScreen::ME = nullptr;
pl::LoadingLogoAnim* TitleScreen::loading = nullptr;

namespace {

constexpr rt::Int CD_MOVE_LOCK = libs::Cooldown::key(u"moveLock");
constexpr rt::Int CD_FAST = libs::Cooldown::key(u"fast");
constexpr rt::Int CD_CLOUD_SYNC = libs::Cooldown::key(u"cloudSync");
constexpr char16_t TITLE_ATLAS[] = u"atlas/titleScreen.atlas";
constexpr char16_t SFX_CLICK[] = u"sfx/ui/menu_click1.wav";
constexpr char16_t SFX_SELECT[] = u"sfx/ui/menu_select.wav";
constexpr char16_t SFX_ERROR[] = u"sfx/ui/menu_error2.wav";
constexpr char16_t SFX_BACK[] = u"sfx/ui/menu_back.wav";
constexpr char16_t SFX_START[] = u"sfx/ui/menu_start.wav";
constexpr rt::Int DISABLED_COLOR = 0x919792;
constexpr rt::Int BUILD_COLOR = 0x7A817B;

rt::Int trunc(rt::Float v) { return static_cast<rt::Int>(v); }

rt::String tr(const rt::String& id, rt::DynRecord* vars = nullptr) {
    return Lang::t ? rt::String(Lang::t->get(id, vars)) : id;
}

void playUI(const rt::String& path, rt::Float volume = 1) {
    if (Audio::ME) Audio::ME->playUIEvent(gcore::Res::load(path)->toSound(), volume);
}

rt::Float gui(const rt::String& key) { return Cdb::getGUIFloat(key); }

Options* options() { return Main::ME ? Main::ME->options : nullptr; }

// The height of a sprite's current frame, untrimmed; 0 without one.
rt::Float frameHeight(libs::gfx::slib::HSprite* s) {
    return s && s->frameData ? s->frameData->realHei : 0;
}
rt::Float frameWidth(libs::gfx::slib::HSprite* s) {
    return s && s->frameData ? s->frameData->realWid : 0;
}

}  // namespace

// -- life cycle --

TitleScreen* TitleScreen::construct() {
    hadNetwork = true;
    firstlaunch = false;
    fromMainMenu = false;
    sizeFactorX = sizeFactorY = 1;
    isStreamEnable = false;
    done = false;
    titleScreenBgType = 2;
    Process::construct(nullptr);
    if (!Main::ME || !Main::ME->root) throw rt::Error(u"TitleScreen: the root process has no display root");
    mobileStateInit();

    Main::ME->user = nullptr;  // no profile is loaded on the title screen
    ME = this;
    name = u"TitleScreen";
    createRootInLayers(Main::ME->root, ::Const::ROOT_DP_MAIN);
    // A synchronisation already running when the screen is made shows its icon as soon as there
    // is a root to show it in.
    if (pl::CloudSave::syncInProgress) showLoading();

    controller = Boot::ME->controller->createAccess(u"titleScreen", false);

    wrapper = g2d::Object::create(root);
    libs::gfx::slib::SpriteLib* titleLib = Assets::lib->get(TITLE_ATLAS);
    (void)titleLib;  // taken here so that the library is loaded before the background asks for it
    resetTitleScreen();
    curMenu = 0;
    menuItems = new rt::Array<MenuItem*>();

    mainFlow = g2d::Flow::create(root);
    mainFlow->set_isVertical(true);
    mainFlow->set_horizontalAlign(g2d::FlowAlign::Left);

    logo = libs::gfx::slib::HSprite::create(titleLib, u"logo", 0, mainFlow);
    logo->pivot->setCenterRatio(0, 0);
    logo->smooth = true;

    selection = libs::gfx::slib::HSprite::create(Assets::ui, u"selectLeftRight", 0, mainFlow);
    selection->pivot->setCenterRatio(0, 0);
    g2d::FlowProperties* sp = mainFlow->getProperties(selection);
    sp->set_isAbsolute(true);
    selection->constraintSize(-1, -1);

    menuItemsWrapper = g2d::Flow::create(mainFlow);
    menuItemsWrapper->set_isVertical(true);
    menuItemsWrapper->set_horizontalAlign(g2d::FlowAlign::Left);

    setControlLabel();

    help = ui::Text::create(mainFlow);
    build = ui::Text::create(root);
    build->set_textColor(BUILD_COLOR);

    setMiscTexts();
    mobileUIInit();

    // Started as the custom-game editor ("--customGameEditor" among the program's arguments), the
    // custom game screen opens at once (customModeMenu(true)) instead of the main menu, once the
    // program's arguments reach the game.
    mainMenu();
    onResize();
    return this;
}

void TitleScreen::onDispose() {
    ui::Process::onDispose();
    if (ME == this) ME = nullptr;
    mobileDispose();
    if (controller) {
        controller->dispose();
        controller = nullptr;
    }
    if (titleScreenBg) titleScreenBg->destroy();
}

// -- menus --

void TitleScreen::clearMenu() {
    if (fControlLabel) fControlLabel->set_visible(false);
    menuItemsWrapper->removeChildren();
    menuItemsWrapper->set_needReflow(true);
    for (MenuItem* m : *menuItems) m->t->remove();
    menuItems = new rt::Array<MenuItem*>();
    setSocialInteractive(false);
}

void TitleScreen::mainMenu() {
    isMainMenu = true;
    clearMenu();
    onMobileMainMenuReached();
    TitleScreen* self = this;
    addMenu(tr(MSG_PLAY), [self] {
        self->fromMainMenu = true;
        self->playMenu();
    });
    addMenu(tr(MSG_OPTIONS), [self] { self->showOptions(); });
    if (fControlLabel) fControlLabel->reflow();
    select(0);
}

void TitleScreen::playMenu() {
    isMainMenu = false;
    clearMenu();
    onMobilePlayMenuReached();
    if (!user) user = tool::Save::tryLoad();
    TitleScreen* self = this;
    rt::Int gap = trunc(get_pixelScale() * 9);
    if (tool::Save::canUseCurrent()) {
        bool saved = tool::Save::gameExists();
        if (saved) {
            bool custom = user && user->mainGameData && user->mainGameData->isCustom;
            addMenu(tr(custom ? MSG_CONTINUE_CUSTOM : MSG_CONTINUE), [self] {
                self->checkCloudSync(
                    [self] { self->close([self] { self->launch(LaunchMode::of(LaunchMode::Kind::LoadSave)); }); });
            });
            menuItemsWrapper->addSpacing(gap);
        }
        addMenu(tr(MSG_NEW_GAME), [self, saved] {
            if (saved)
                self->confirmNewGame(false);
            else
                self->startNewGame(false);
        });
        bool customOk = user && user->canPlayCustomGame();
        addMenu(tr(MSG_CUSTOM_GAME), [self] { self->customModeMenu(false); },
                customOk ? rt::String() : tr(MSG_LOCKED_HELP), customOk);
        menuItemsWrapper->addSpacing(gap);
        bool scoringOk = user && user->itemMeta && user->itemMeta->hasPermanentItem(u"ScoringKey");
        addMenu(tr(MSG_SCORING), [self] {
            self->close([self] { self->launch(LaunchMode::of(LaunchMode::Kind::NewScoringGame)); });
        }, scoringOk ? rt::String() : tr(MSG_LOCKED_HELP), scoringOk);
    } else {
        addMenu(tr(MSG_UNUSABLE_SAVE), [] {}, tr(MSG_UNUSABLE_HELP), true);
    }
    menuItemsWrapper->addSpacing(gap);
    Options* o = options();
    rt::Int slot = o && o->curSlot ? *o->curSlot : 0;
    auto* nameVars = new rt::DynRecord();
    nameVars->set(u"_index", rt::Dyn(slot + 1));
    auto* entryVars = new rt::DynRecord();
    entryVars->set(u"_name", rt::Dyn(tr(MSG_SLOT_NAME, nameVars)));
    addMenu(tr(MSG_SLOT_ENTRY, entryVars), [self] { self->saveMenu(); });
    if (fControlLabel) {
        fControlLabel->set_visible(true);
        fControlLabel->reflow();
    }
    select(0);
}

TitleScreen::MenuItem* TitleScreen::addMenu(const rt::String& label, rt::Fn<void()> cb, const rt::String& helpText,
                                            bool enable, rt::Int color) {
    ui::Text* t = ui::Text::create(menuItemsWrapper, false, true);
    t->set_text(label);
    t->set_textColor(enable ? color : DISABLED_COLOR);
    rt::Float tw = t->get_scaleX() * t->get_textWidth();
    rt::Float th = t->get_scaleY() * t->get_textHeight();
    rt::Float w = trunc(tw) * 1.2;
    rt::Float h = trunc(th) * 1.5;
    g2d::Interactive* inter = g2d::Interactive::create(w, h, t);
    inter->set_x((w - tw) * -0.5);
    inter->set_y((h - th) * -0.5);
    auto* item = new MenuItem();
    item->t = t;
    item->inter = inter;
    item->cb = cb;
    item->isEnable = enable;
    item->help = helpText;
    menuItems->push(item);
    TitleScreen* self = this;
    inter->onPush = [self, item](gcore::Event*) { self->onItemPush(item); };
    inter->onRelease = [self, item](gcore::Event*) { self->onItemRelease(item); };
    return item;
}

void TitleScreen::select(rt::Int index) {
    rt::Int n = menuItems->length();
    if (n == 0) return;
    if (index == n)
        index = 0;
    else if (index < 0)
        index = n - 1;
    rt::Int previous = curMenu;
    curMenu = index;
    if (curMenu >= n || !(*menuItems)[curMenu]) {
        select(0);
        return;
    }
    if (curMenu != previous) playUI(SFX_CLICK, 0.5);
    MenuItem* cur = (*menuItems)[curMenu];
    bool hasHelp = !cur->help.isNull() && cur->help.length() > 0;
    help->set_visible(hasHelp);
    if (hasHelp) help->set_text(cur->help);

    rt::Float ps = get_pixelScale();
    rt::Float H = stageHeight();
    for (MenuItem* m : *menuItems) {
        m->t->onResize();
        rt::Int w = trunc(trunc(m->t->get_scaleX() * m->t->get_textWidth()) * 1.2);
        m->inter->width = std::max(w, trunc(ps * 200));
        rt::Float g = trunc(m->t->get_scaleY() * m->t->get_textHeight()) * 1.5;
        if (g < 0) g = 0;
        // A single entry has no neighbour to keep its touch area from.
        if (n > 1) {
            FontConf* fc = m->t->getFontConf();
            rt::Float M = fc && fc->useLegacyFont ? ps : 1;
            rt::Float l = trunc(0.4 * H / (n - 1)) / M;
            if (g > l) g = l;
        }
        m->inter->height = g;
    }
    calculateVspacing();
    menuItemsWrapper->reflow();
    mainFlow->reflow();

    g2d::col::Point* p = cur->t->localToGlobal(new g2d::col::Point(0, 0));
    p = selection->parent->globalToLocal(p);
    selection->set_x(p->x - trunc(ps * 5));
    selection->set_y(p->y + trunc(cur->t->get_scaleY() * cur->t->get_textHeight()) * 0.5 -
                     frameHeight(selection) * selection->get_scaleY() * 0.5);
}

// -- runs --

void TitleScreen::confirmNewGame(bool custom) {
    TitleScreen* self = this;
    ui::Confirmation::create(this, tr(MSG_NEW_GAME_CONFIRM1) + u"\n\n" + tr(MSG_NEW_GAME_CONFIRM2),
                             [self, custom] { self->startNewGame(custom); }, [] {});
}

void TitleScreen::startNewGame(bool custom) {
    TitleScreen* self = this;
    mobileStartNewGame([self, custom] {
        self->close([self, custom] { self->launch(LaunchMode::NewGame(custom, self->isStreamEnable)); });
    });
}

void TitleScreen::launch(LaunchMode mode) {
    if (Main::ME) Main::ME->launchGame(mode, false, 0.8);
}

void TitleScreen::close(rt::Fn<void()> onEnd) {
    done = true;
    rt::Float ps = get_pixelScale();
    rt::Float cover = 1;
    if (titleScreenBg && titleScreenBg->bg && titleScreenBg->bgWidth() > 0 && titleScreenBg->bgHeight() > 0) {
        rt::Int panPx = trunc(pan * ps);
        cover = std::max((stageWidth() + panPx) / titleScreenBg->bgWidth(),
                         (stageHeight() + panPx) / titleScreenBg->bgHeight());
    }
    TitleScreen* self = this;
    g2d::Object* w = wrapper;
    tw->create_([self] { return self->sizeFactorX; },
                [self, w, cover](rt::Float v) {
                    self->sizeFactorX = v;
                    w->set_scaleX(v * cover);
                    w->set_scaleY(v * cover);
                },
                std::nullopt, sizeFactorX * 1.1, libs::misc::TType::TEaseOut, 2000);
    tw->create_([w] { return w->get_x(); }, [w](rt::Float v) { w->set_x(v); }, std::nullopt,
                w->get_x() - trunc(ps * 45), libs::misc::TType::TEaseOut, 2000);
    tw->create_([w] { return w->get_y(); }, [w](rt::Float v) { w->set_y(v); }, std::nullopt,
                w->get_y() - trunc(ps * 25), libs::misc::TType::TEaseOut, 2000);

    if (titleScreenBg && titleScreenBg->bg && titleScreenBg->bg->rawTile) {
        g2d::Bitmap* flash = g2d::Bitmap::create(titleScreenBg->bg->rawTile->clone(), root);
        flash->color->set(1, 1, 1, 1);
        flash->set_scaleX(wrapper->get_scaleX());
        flash->set_scaleY(wrapper->get_scaleX());
        flash->set_x(wrapper->get_x());
        flash->set_y(wrapper->get_y());
        flash->blendMode = g2d::BlendMode::Add;
        tw->create(static_cast<g2d::Object*>(flash), &g2d::Object::alpha, 0.7, 0, std::nullopt, 600);
    }
    auto fade = [this](g2d::Object* o, rt::Float ms) {
        if (o) tw->create(o, &g2d::Object::alpha, std::nullopt, 0, std::nullopt, ms);
    };
    fade(logo, 600);
    fade(selection, 300);
    for (MenuItem* m : *menuItems) fade(m->t, 600);
    fade(fControlLabel, 600);
    fade(help, 600);

    delayer->addS(u"end", onEnd, 0.3);
    controller->manualLock = true;
    if (Audio::ME) Audio::ME->stopMusic(2.0);
    playUI(SFX_START);
    pl::CloudSave::onSyncChanged = [](bool) {};
}

// -- sub-menus --

namespace {

// What the custom game screen asks of the title screen: the slot's profile, and the call back
// when it is left.
class CustomGameOpener : public rt::Object, public ui::CustomGame::Opener {
public:
    explicit CustomGameOpener(TitleScreen* ts) : ts(ts) {}
    CustomGameData::Profile* user() override { return ts->user; }
    void onLeavingCustomGameMenu(bool startRun) override { ts->onLeavingCustomGameMenu(startRun); }
    TitleScreen* ts;
};

}  // namespace

void TitleScreen::customModeMenu(bool forMod) {
    mainFlow->set_visible(false);
    ui::CustomGame::create(new CustomGameOpener(this), forMod);
    blur();
}

void TitleScreen::showOptions() {
    // The options screen calls onLeavingOptionsMenu when it closes.
    ui::Options::create(nullptr, std::nullopt, false);
    blur();
    clearMenu();
}

void TitleScreen::saveMenu() {
    auto* opener = new ui::SaveChoice::Opener();
    TitleScreen* self = this;
    opener->saveMenu = [self] { self->saveMenu(); };
    opener->onLeavingSubMenu = [self](rt::Fn<void()> next) { self->onLeavingSubMenu(next); };
    opener->playMenu = [self] { self->playMenu(); };
    ui::SaveChoice::create(opener);
    blur();
}

void TitleScreen::onLeavingSubMenu(rt::Fn<void()> next) {
    controller->manualLock = true;
    tool::ControllerAccess* c = controller;
    delayer->addS(u"unlockDelay", [c] { c->manualLock = false; }, 0.16);
    mainFlow->set_visible(true);
    user = nullptr;
    unblur();
    if (next)
        next();
    else
        mainMenu();
}

void TitleScreen::onLeavingSaveMenu() {
    TitleScreen* self = this;
    onLeavingSubMenu([self] { self->playMenu(); });
}

void TitleScreen::onLeavingCustomGameMenu(bool start) {
    unblur();
    if (start) {
        if (tool::Save::gameExists())
            confirmNewGame(true);
        else
            startNewGame(true);
    } else {
        playMenu();
        setMiscTexts();
    }
}

void TitleScreen::onLeavingOptionsMenu() {
    unblur();
    mainMenu();
    setMiscTexts();
    setSocialInteractive(true);
    setControlLabel();
}

// -- confirmations --

void TitleScreen::confirmExit() {
    ui::Confirmation::create(this, tr(MSG_EXIT_CONFIRM), [] { Boot::exit(); }, [] {});
}

void TitleScreen::checkCloudSync(rt::Fn<void()> next) {
    if (pl::CloudSave::syncInProgress)
        confirmIgnoreCloudSync(next);
    else
        next();
}

void TitleScreen::confirmIgnoreCloudSync(rt::Fn<void()> next, rt::Fn<void()> onCancel) {
    ui::Confirmation::create(this, tr(MSG_CLOUD_SYNC_CONFIRM), next, onCancel ? onCancel : rt::Fn<void()>([] {}));
}

// -- blur --

void TitleScreen::blur(std::optional<rt::Float> first, std::optional<rt::Float> gain) {
    ui::Process::blur(first.value_or(6), gain.value_or(1));
    mainFlow->set_visible(false);
    if (fControlLabel) fControlLabel->set_visible(false);
    if (titleScreenBg) titleScreenBg->blur(first.value_or(6), gain.value_or(1));
}

void TitleScreen::unblur() {
    ui::Process::unblur();
    mainFlow->set_visible(true);
    if (fControlLabel) fControlLabel->set_visible(!isMainMenu);
    if (titleScreenBg) titleScreenBg->unblur();
}

// -- background and music --

bool TitleScreen::getTitleScreenType(std::optional<rt::Int> type) {
    Options* o = options();
    rt::Int t = type ? *type : (o ? o->titleScreen : 0);
    return t == 1;
}

void TitleScreen::resetTitleScreen() {
    Options* o = options();
    setTitleScreen(o && o->titleScreen == 1 ? 1 : 0);
}

void TitleScreen::setTitleScreen(rt::Int type) { initTitleScreen(Assets::lib->get(TITLE_ATLAS), type); }

void TitleScreen::initTitleScreen(libs::gfx::slib::SpriteLib* lib, rt::Int type) {
    // Every content pack is present: both types are always allowed.
    if (type == titleScreenBgType && titleScreenBg) return;
    if (titleScreenBg) titleScreenBg->destroy();
    titleScreenBg = TitleScreenBgBase::createForType(type, wrapper, lib);
    titleScreenBgType = type;
    refreshMusic();
}

rt::String TitleScreen::titleMusicId(rt::Int titleScreenType, const rt::String& kind) {
    if (titleScreenType == 1 && (kind == u"Default" || kind == u"Retro")) return u"Purple_Title_Alt";
    return u"VH_Main";
}

void TitleScreen::refreshMusic(std::optional<rt::String> kind) {
    Options* o = options();
    rt::String k;
    if (kind && !kind->isNull())
        k = *kind;
    else if (o && !o->get_musicKind().isNull())
        k = o->get_musicKind();
    else
        k = u"Default";
    Audio* a = Audio::ME;
    if (!a) return;
    a->modalEffectMix = 0;
    a->jingleEffectMix = 0;
    a->timeEffectMix = 0;
    a->musicVolumeOverride = 1;
    a->stopMusic();
    a->setReverb(nullptr);
    a->playMusic(tool::MusicManager::get(titleMusicId(o ? o->titleScreen : 0, k)));
}

// -- texts --

void TitleScreen::setMiscTexts() {
    build->set_text(u"v" + mobile::Utils::getVersion() + u" (" + mobile::Utils::getBuildNumber() + u")");
}

void TitleScreen::setControlLabel() {
    auto* def = new ControlDef();
    def->acts = rt::Array<rt::Int>::of({ACT_CANCEL});
    def->label = tr(MSG_BACK);
    rt::Array<ui::ControlLabel*>* labels = createControlLabel(rt::Array<ControlDef*>::of({def}));
    TitleScreen* self = this;
    for (ui::ControlLabel* cl : *labels) {
        cl->set_enableInteractive(true);
        cl->onRelease = [self](gcore::Event*) {
            if (self->controller->locked()) return;
            playUI(SFX_BACK);
            self->curMenu = 0;
            self->mainMenu();
        };
    }
    fControlLabel->onAfterReflow = [self] { self->placeControlLabel(); };
    fControlLabel->reflow();
}

void TitleScreen::placeControlLabel() {
    rt::Float ps = get_pixelScale();
    fControlLabel->set_x(trunc(0.95 * stageWidth() - fControlLabel->get_outerWidth() - trunc(ps * 5)));
    fControlLabel->set_y(trunc(0.95 * stageHeight() - fControlLabel->get_outerHeight() - trunc(ps * 5)));
}

// -- layout --

rt::Int TitleScreen::vspacingFor(rt::Float totalSpace, rt::Int outer, rt::Int n, rt::Float stageH, rt::Float ps,
                                 rt::Float minUnits) {
    rt::Int cap = trunc(20 * ps);
    rt::Int minGap = trunc(minUnits * ps);
    rt::Int best = trunc((totalSpace - outer) / n);
    rt::Int maxGap = cap;
    // One entry has no gap to share the menu's height with: only the cap bounds it.
    if (n > 1) {
        rt::Int legacyMax = trunc((0.4 * stageH - outer) / (n - 1));
        maxGap = legacyMax < minGap ? cap : std::min(legacyMax, cap);
    }
    // Clamped to [minGap, maxGap], the lower bound winning when the bounds cross.
    return std::max(minGap, std::min(best, maxGap));
}

void TitleScreen::calculateVspacing() {
    rt::Int n = menuItems->length();
    if (n == 0) return;
    menuItemsWrapper->set_verticalSpacing(0);
    menuItemsWrapper->reflow();
    mainFlow->reflow();
    rt::Float ps = get_pixelScale();
    g2d::FlowProperties* hp = mainFlow->getProperties(help);
    rt::Float helpHeight = hp->paddingTop + trunc(help->get_scaleY() * help->get_textHeight()) + hp->paddingBottom;
    rt::Float top = Main::ME->localToGlobal(menuItemsWrapper)->y;
    rt::Float bottom = Main::ME->localToGlobal(build)->y;
    rt::Float totalSpace = bottom - trunc(2 * ps) - mainFlow->paddingBottom - helpHeight - top;
    rt::Int outer = menuItemsWrapper->get_outerHeight();
    menuItemsWrapper->set_verticalSpacing(
        vspacingFor(totalSpace, outer, n, stageHeight(), ps, gui(u"ts_spacingVert")));
}

rt::String TitleScreen::dumpMenuItemsWrapper() {
    g2d::Flow* f = menuItemsWrapper;
    rt::String s = u"VSpacing Debug - dumping menuItemsWrapper :\n";
    s = s + u"  pos " + rt::String::ofFloat(f->get_x()) + u", " + rt::String::ofFloat(f->get_y()) + u" outer " +
        rt::String::ofInt(f->get_outerWidth()) + u" x " + rt::String::ofInt(f->get_outerHeight()) + u" padding " +
        rt::String::ofInt(f->paddingTop) + u"/" + rt::String::ofInt(f->paddingBottom) + u" vspacing " +
        rt::String::ofInt(f->verticalSpacing) + u"\n";
    for (rt::Int i = 0; i < f->numChildren(); i++) {
        g2d::Object* c = f->getChildAt(i);
        g2d::FlowProperties* p = f->getProperties(c);
        s = s + u"  child " + rt::String::ofInt(i) + u": absolute " + (p->isAbsolute ? rt::String(u"yes") : rt::String(u"no")) +
            u" padding " + rt::String::ofInt(p->paddingTop) + u"/" + rt::String::ofInt(p->paddingBottom);
        for (MenuItem* m : *menuItems) {
            if (m->t != c) continue;
            s = s + u" text \"" + m->t->text + u"\" " + rt::String::ofInt(m->t->get_textWidth()) + u" x " +
                rt::String::ofInt(m->t->get_textHeight()) + u" scale " + rt::String::ofFloat(m->t->get_scaleX()) +
                u" touch " + rt::String::ofFloat(m->inter->width) + u" x " + rt::String::ofFloat(m->inter->height) +
                u" enabled " + (m->isEnable ? rt::String(u"yes") : rt::String(u"no")) + u" help " + (m->help.isNull() ? rt::String(u"-") : m->help);
        }
        s = s + u"\n";
    }
    return s;
}

void TitleScreen::onResize() {
    if (done) return;
    if (fControlLabel) fControlLabel->reflow();
    pan = gui(u"ts_panValue");
    if (!titleScreenBg || !titleScreenBg->bg) return;
    rt::Float ps = get_pixelScale();
    rt::Float W = stageWidth(), H = stageHeight();
    rt::Float tileW = titleScreenBg->bgWidth(), tileH = titleScreenBg->bgHeight();
    if (titleScreenBg->front) titleScreenBg->front->set_y(tileH);
    rt::Int panPx = trunc(pan * ps);
    rt::Float s = tileW > 0 && tileH > 0 ? std::max((W + panPx) / tileW, (H + panPx) / tileH) : 1;
    wrapper->set_scaleX(sizeFactorX * s);
    wrapper->set_scaleY(sizeFactorY * s);
    logo->set_scaleX(ps * 0.5);
    logo->set_scaleY(ps * 0.5);
    selection->set_scaleX(ps * 1.5);
    selection->set_scaleY(ps * 1.5);
    rt::Int inset = mobile::Utils::getSafeAreaInsets(mobile::Utils::isLandscapeLeft());
    mainFlow->set_x(std::max(gui(u"ts_offsetMenuX") * 0.01 * W, static_cast<rt::Float>(trunc(ps * (inset + 5)))));
    mainFlow->set_y(gui(u"ts_offsetMenuY") * 0.01 * H);
    g2d::FlowProperties* lp = mainFlow->getProperties(logo);
    lp->paddingLeft = trunc(ps * -23);
    lp->paddingBottom = trunc(gui(u"ts_paddingLogoMenu") * ps);
    mainFlow->getProperties(help)->paddingTop = trunc(ps * 10);
    mainFlow->set_needReflow(true);
    titleScreenBg->onResize();
    help->maxWidthWanted = frameWidth(logo) * logo->get_scaleX() - trunc(ps * 20);
    help->onResize();
    build->set_x(trunc(ps * 12));
    build->set_y(H - (build->get_textHeight() + (mobile::Utils::hasNotch() ? trunc(ps * 24) : trunc(ps * 4))));
    select(curMenu);
}

// -- per frame --

void TitleScreen::step(rt::Int to) {
    select(to);
    cd->setS(CD_MOVE_LOCK, cd->has(CD_FAST) ? 0.06 : 0.2);
    cd->setS(CD_FAST, 0.3);
}

void TitleScreen::validateCurrent() {
    MenuItem* m = (*menuItems)[curMenu];
    if (m->isEnable) {
        playUI(SFX_SELECT);
        if (m->cb) m->cb();
    } else {
        playUI(SFX_ERROR);
    }
}

void TitleScreen::update() {
    mobileUpdate();
    rt::Int n = menuItems->length();
    bool downHeld = controller->isDown(ACT_DOWN);
    bool upHeld = controller->isDown(ACT_UP);
    if (n > 0) {
        if (curMenu < n - 1) {
            if (downHeld && !cd->has(CD_MOVE_LOCK)) step(curMenu + 1);
        } else if (controller->isPressed(ACT_DOWN)) {
            step(curMenu + 1);
        }
        if (curMenu > 0) {
            if (upHeld && !cd->has(CD_MOVE_LOCK)) step(curMenu - 1);
        } else if (controller->isPressed(ACT_UP)) {
            step(curMenu - 1);
        }
    }
    if (!downHeld && !upHeld) cd->unset(CD_FAST);

    mobileControlsUpdate();
    if (controller->isPressed(ACT_CANCEL) && fControlLabel && fControlLabel->visible) {
        playUI(SFX_BACK);
        curMenu = 0;
        mainMenu();
    } else if (controller->isPressed(ACT_VALIDATE) && menuItems->length() > 0) {
        validateCurrent();
    }
    selection->set_visible(menuItems->length() > 0);
}

void TitleScreen::postUpdate() {
    libs::gfx::slib::SpriteLib::TMOD = tmod;
    if (titleScreenBg && !titleScreenBg->isDisposed()) titleScreenBg->updateTitleScreen();
    if (done) return;
    selection->alpha = 0.8 + 0.2 * std::cos(ftime * 0.1 * gui(u"co_blinkCursorSpeed"));
    wrapper->set_x(std::cos(ftime / 50) * (pan / 2) - pan / 2);
    rt::Float tileH = titleScreenBg ? titleScreenBg->bgHeight() : 0;
    rt::Float s = 1;
    if (titleScreenBg && titleScreenBg->bgWidth() > 0 && tileH > 0) {
        rt::Int panPx = trunc(pan * get_pixelScale());
        s = std::max((stageWidth() + panPx) / titleScreenBg->bgWidth(), (stageHeight() + panPx) / tileH);
    }
    wrapper->set_y(pan / 2 + (stageHeight() - s * tileH) + std::sin(ftime / 42) * (pan / 2));
}

void TitleScreen::onItemPush(MenuItem* item) {
    item->t->alpha = 0.5;
    if (controller->locked()) return;
    rt::Int i = menuItems->indexOf(item);
    if (i >= 0) select(i);
}

void TitleScreen::onItemRelease(MenuItem* item) {
    item->t->alpha = 1;
    if (controller->locked()) return;
    rt::Int i = menuItems->indexOf(item);
    if (i >= 0 && i == curMenu) validateCurrent();
}

// -- touch edition --

void TitleScreen::mobileStateInit() {
    Options* o = options();
    if (o && o->lowRes) pl::RenderScaler::scale = 0.5;
    firstlaunch = !Main::ME || !Main::ME->user;
    TitleScreen* self = this;
    pl::CloudSave::onSyncChanged = [self](bool on) { self->updateCloudSyncIcon(on); };
}

void TitleScreen::mobileUIInit() {
    rt::Float ps = get_pixelScale();
    // The platform game service's screens are written in the game's small font.
    if (platform::ViewController* vc = platform::ViewController::root) {
        vc->font = Assets::font12;
        vc->scale = ps;
    }
    rt::Float W = stageWidth(), H = stageHeight();
    pl::MobileRes::MiscImages* misc = pl::MobileRes::Misc();
    auto signedIn = [] { return mobile::Social::isSignedIn; };
    achIcon = pl::ui::FadingIconButton::create(misc->achievementsIconApple->toTile(), root);
    achIcon->initVisuals(0x4295B0, std::nullopt, std::nullopt, ps * 0.5, 0.97 * W, 0.03 * H);
    achIcon->initButton(ControlAction::UI_SWAP_ALT, [](gcore::Event*) { openAchievements(); }, signedIn);
    leaderIcon = pl::ui::FadingIconButton::create(misc->leaderboardIconApple->toTile(), root);
    leaderIcon->initVisuals(0x4295B0, std::nullopt, std::nullopt, ps * 0.5, 0.97 * W,
                            0.03 * H + achIcon->get_scaleY() * achIcon->tile->height * 1.5);
    TitleScreen* self = this;
    leaderIcon->initButton(ControlAction::UI_SWAP, [self](gcore::Event*) { self->openLeaderboards(); }, signedIn);
}

void TitleScreen::openAchievements() {
    if (mobile::Social::isSignedIn) mobile::Social::showAchievements();
}

void TitleScreen::openLeaderboards() {
    if (mobile::Utils::getOSVersion() < 14) {
        ui::Confirmation::create(this, tr(u"474034376aca854a4d976508be56797561a6c7e3"), [] {});
        return;
    }
    if (mobile::Social::isSignedIn) mobile::Social::showLeaderBoards();
}

void TitleScreen::setSocialInteractive(bool on) {
    if (achIcon && achIcon->inter) achIcon->inter->set_visible(on);
    if (leaderIcon && leaderIcon->inter) leaderIcon->inter->set_visible(on);
}

void TitleScreen::setSocialVisibility(bool on) {
    if (achIcon) achIcon->setVisible(on);
    if (leaderIcon) leaderIcon->setVisible(on);
}

void TitleScreen::onMobileMainMenuReached() {
    setSocialVisibility(true);
    setSocialInteractive(true);
    if (!firstlaunch && pl::Rating::checkForRating()) pl::RatingPopup::create(this);
    if (mobile::Social::_initialized) return;
    mobile::Cloud::DISABLE_ENCODING = true;
    TitleScreen* self = this;
    mobile::Social::onAuthenticatedChange = [self](bool signedIn) { self->onSignedInChange(signedIn); };
    mobile::Social::init([self](bool ok, bool authenticate) {
        if (!ok) {
            ui::Confirmation::create(self, tr(MSG_SIGN_IN_FAILED), [] {});
            rt::Trace::write(u"Failed to sign-in automatically. Try again manually from the title screen.");
        } else if (authenticate) {
            mobile::Social::isSigningIn = true;
            mobile::Social::authenticate();
        }
    });
}

void TitleScreen::onSignedInChange(bool signedIn) {
    if (!signedIn) return;
    TitleScreen* self = this;
    bool ready = mobile::Cloud::init(
        [self](bool ok) {
            if (ok) {
                self->startCloudSync();
            } else {
                ui::Confirmation::create(self, tr(MSG_CLOUD_FAILED), [] {});
                rt::Trace::write(u"Failed to retrieve cloud saves. Please check your network and try again.");
            }
        },
        true);
    if (ready) startCloudSync();
}

void TitleScreen::startCloudSync() {
    pl::CloudSave::synchroniseCloud([] {
        if (Main::ME) Main::ME->cd->setS(CD_CLOUD_SYNC, 60);
    });
}

void TitleScreen::onMobilePlayMenuReached() {
    setSocialVisibility(false);
    if (fromMainMenu && Main::ME && !Main::ME->cd->has(CD_CLOUD_SYNC)) startCloudSync();
    fromMainMenu = false;
}

void TitleScreen::mobileStartNewGame(rt::Fn<void()> go) {
    TitleScreen* self = this;
    rt::Fn<void()> start = [self, go] {
        if (pl::TouchController::lastKnownControllerCount > 0) {
            if (Options* o = options()) o->setupAutoMode(false, true);
            go();
        } else {
            pl::ui::ChooseModePopUp::create(self, nullptr, go);
        }
    };
    if (pl::CloudSave::syncInProgress)
        confirmIgnoreCloudSync(start);
    else
        start();
}

void TitleScreen::updateCloudSyncIcon(bool on) {
    if (on)
        showLoading();
    else
        hideLoading();
}

void TitleScreen::showLoading() {
    if (loading) {
        loading->show();
        return;
    }
    if (!root) return;
    loading = pl::LoadingLogoAnim::create(root);
    loading->set_x(0.98 * stageWidth() - loading->loadingFlow->get_outerWidth());
    loading->set_y(0.94 * stageHeight() - loading->loadingFlow->get_outerHeight());
    loading->show();
}

void TitleScreen::hideLoading(bool instant) {
    if (loading) loading->hide(instant);
}

void TitleScreen::mobileUpdate() {
    if (pl::CloudSave::syncOccured && !isMainMenu) {
        pl::CloudSave::syncOccured = false;
        playMenu();
    }
    // A change of network availability rebuilds the main menu, keeping its current entry, once
    // the platform layer reports that availability.
    for (pl::ui::FadingIconButton* b : {achIcon, leaderIcon}) {
        if (!b) continue;
        b->update();
        if (b->ctrlIcon) b->ctrlIcon->alpha = 0.75 * b->alpha;
    }
}

void TitleScreen::mobileControlsUpdate() {
    if (controller->locked() || !isMainMenu) return;
    if (controller->isPressed(ACT_CANCEL)) confirmExit();
    // The pad's two extra menu buttons open the platform's achievements and leaderboards views.
    if (controller->isPressed(ControlAction::UI_SWAP_ALT)) openAchievements();
    if (controller->isPressed(ControlAction::UI_SWAP)) openLeaderboards();
}

void TitleScreen::mobileDispose() {
    if (platform::ViewController::root) platform::ViewController::root->dismiss();
    for (pl::ui::FadingIconButton* b : {achIcon, leaderIcon})
        if (b) b->remove();
    achIcon = leaderIcon = nullptr;
    if (loading) {
        loading->remove();
        loading = nullptr;
    }
}

void TitleScreen::mobileClose() { pl::CloudSave::onSyncChanged = [](bool) {}; }

}  // namespace pr
