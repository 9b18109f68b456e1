#include "Options.h"

#include <cmath>
#include <cstring>

#include "Audio.h"
#include "Boot.h"
#include "ControlAction.h"
#include "Data.h"
#include "Lang.h"
#include "Main.h"
#include "_Options/FieldJson.h"
#include "cdb/Row.h"
#include "g3d/Engine.h"
#include "gcore/snd/ChannelGroup.h"
#include "gcore/snd/Manager.h"
#include "gcore/Window.h"
#include "libs/GitVersion.h"
#include "libs/data/GetText.h"
#include "pl/TouchController.h"
#include "pl/input/InputConfigHandler.h"
#include "pr/Game.h"
#include "pr/TitleScreen.h"
#include "pr/Level.h"
#include "rt/Base64.h"
#include "rt/Bytes.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Json.h"
#include "rt/Random.h"
#include "sdl/Sdl.h"
#include "sdl/Window.h"
#include "tool/Controller.h"
#include "tool/File.h"
#include "tool/LogUtils.h"
#include "ui/ControlIcon.h"
#include "ui/Loading.h"
#include "ui/OptionsBase.h"

const rt::String Options::FILE = u"vh_options.json";
const rt::String Options::LEGACY_FILE = u"options.json";
rt::String Options::_keepUniqId;
rt::String Options::keyLayout;

namespace {

using _Options::FieldJson;

constexpr rt::Int NO_DIR = 29;         // a stick or d-pad slot that does not serve this action
constexpr rt::Int FREED_INPUT = 28;    // what an in-game action bound to a moving stick gets
constexpr rt::Int KEY_A = 65, KEY_D = 68, KEY_E = 69, KEY_F = 70, KEY_H = 72, KEY_I = 73, KEY_J = 74,
                  KEY_K = 75, KEY_L = 76, KEY_O = 79, KEY_Q = 81, KEY_R = 82, KEY_S = 83, KEY_U = 85,
                  KEY_V = 86, KEY_W = 87, KEY_X = 88, KEY_Y = 89, KEY_Z = 90;

template <std::size_t N>
bool listHas(const rt::Int (&list)[N], rt::Int v) {
    for (rt::Int x : list)
        if (x == v) return true;
    return false;
}

bool arrayHas(const rt::DynArray* a, rt::Int code) {
    if (!a) return false;
    for (const rt::Dyn& e : *a)
        if (e.isNumber() && e == rt::Dyn(code)) return true;
    return false;
}

// The value of a mapping object as an array; null for anything else.
rt::DynArray* arrayOf(const rt::Dyn& v) { return v.kind() == rt::Dyn::Kind::Array ? v.asArray() : nullptr; }

tool::Controller* controller() {
    if (!Boot::ME || !Boot::ME->controller) rt::throwNull(u"No input controller to configure");
    return Boot::ME->controller;
}

// Applies the keys of a parsed options file; "displayMode" goes last so that it wins over the
// older "fullscreen" wherever the two stand.
void applyFileKeys(Options* o, rt::DynRecord* file) {
    rt::Dyn displayMode;
    bool hasDisplayMode = false;
    auto applyOne = [o](const rt::String& key, const rt::Dyn& value) {
        try {
            FieldJson::applyKey(o, key, value);
        } catch (const rt::Error& e) {
            tool::LogUtils::logWarning(u"Options: " + key + u" skipped: " + e.message());
        }
    };
    for (const auto& e : *file) {
        if (e.key == u"displayMode") {
            hasDisplayMode = true;
            displayMode = e.value;
        } else if (e.key == u"fullscreen") {
            bool off = e.value.kind() == rt::Dyn::Kind::Bool && !e.value.asBool();
            o->displayMode = off ? 0 : 2;
        } else {
            applyOne(e.key, e.value);
        }
    }
    if (hasDisplayMode) applyOne(u"displayMode", displayMode);
}

// Reads an options file into o: nothing of a file that cannot be read or parsed is used. Answers
// the version the file was written by (null when it says none), before a save stamps a new one.
rt::String readFile(Options* o, const rt::String& name) {
    rt::Bytes* bytes = tool::File::getBytes(name);
    if (bytes) {
        rt::Dyn parsed;
        try {
            parsed = rt::Json::parse(bytes->view());
        } catch (const rt::Error& e) {
            tool::LogUtils::logWarning(u"Options file " + name + u" is not valid JSON: " + e.message());
        }
        if (parsed.kind() == rt::Dyn::Kind::Record) applyFileKeys(o, parsed.asRecord());
    }
    rt::String written = o->version;
    if (o->genUniqId()) o->save();
    return written;
}

// A file of an older program: its page-up and page-down defaults of the menus leave. The file's
// own version decides, not the stamp of a save made while loading it (a file without an
// installation id is saved before this step).
void migrateKeys(Options* o, const rt::String& fileVersion) {
    if (!fileVersion.isNull() && !(fileVersion < rt::String(u"2017-07-25"))) return;
    rt::DynRecord* keys = o->get_keyboard();
    struct Entry {
        const char16_t* key;
        rt::Int code;
    };
    for (Entry en : {Entry{u"ui_prev", 33}, Entry{u"ui_next", 34}}) {
        rt::String key = rt::String::fromUnits(en.key);
        rt::DynArray* a = arrayOf(keys->get(key));
        if (a && a->length() >= 1 && a->first() == rt::Dyn(en.code) && (a->length() < 2 || (*a)[1].isNull()))
            keys->set(key, rt::Dyn());
    }
}

// The older touch-mode bit set becomes the swipe, floating-pad and automatic-mode settings, once.
void migrateTouchMode(Options* o) {
    if (o->retroCompatDone_U29) return;
    if (o->pendingAutoHitConfirm && o->assistMode) {
        o->assistMode->pendingAutoHitConfirm = true;
        o->pendingAutoHitConfirm = false;
    }
    auto bit = [o](int n) { return (o->inputMode & (1 << n)) != 0; };
    enum { AUTO, ORIG_SWIPE, ORIG_FPAD, AUTO_SWIPE, AUTO_FPAD };
    bool autoMode = bit(AUTO);
    o->swipeDodge = autoMode ? bit(AUTO_SWIPE) : bit(ORIG_SWIPE);
    o->floatingPad = autoMode ? bit(AUTO_FPAD) : bit(ORIG_FPAD);
    o->assistMode->modeAuto = autoMode;
    if (autoMode) o->assistMode->enabled = true;
    o->retroCompatDone_U29 = true;
}

// Values from 1.0 up to (not including) 2.0 were a scale step of older versions: back to 1.0.
bool repairHudValue(rt::Float& v) {
    if (!(std::abs(std::trunc(v) - 1) < 0.01)) return false;
    v = 1.0;
    return true;
}

// The message id of the name of a key or mouse button that the catalogue names; null for the
// keys shown as their own character. An English word that names other things too (Left, End,
// Escape...) has its own source text with the key's context, so a translator can tell them apart.
const char16_t* keyNameId(rt::Int code) {
    switch (code) {
        case 0: return u"7e57e4a6bdd86c49ee25584446737d81d02db0e9";  // Left Click
        case 1: return u"bc4085c9eeca738e5e6caf5c953f90c3627708d0";  // Right Click
        case 2: return u"e8b6b19ebf7491c0cdb5a306ddd3bc88a0911bdb";  // Middle Click
        case 3: return u"e5d93b49f138108e73899c063d797c414a902597";  // Mouse Button 4
        case 4: return u"056b3bc98792010367c5afae60918eaa30303d62";  // Mouse Button 5
        case 8: return u"88d130a66de8e5db01660642d9f23e1f0eef97dd";  // Backspace
        case 9: return u"2e3367ff7cff5c21fc4c0e9a85c10b0f3c9a4c1e";  // Tab
        case 13: return u"c38ecf91cf20ba176f73900faf9ddb808bc0a518";  // Enter
        case 16: return u"469d5b183fdc0d59e41a51e61529cdd95274ba7c";  // Shift
        case 17: return u"dd6a02a553da4cb247f914011dd67c37487ec082";  // Ctrl
        case 18: return u"e30eff925100b7c3e119ed678e39009e962455b0";  // Alt
        case 27: return u"706d190382891588adf197576e95377d7aba1eb2";  // Escape
        case 32: return u"bb8340a8a9b6adfe0654f6834b990af82db32071";  // Space
        case 33: return u"5c77b5722c41b6f199f92efb5977aba4430b61c9";  // Page Up
        case 34: return u"eebe8b4d277848e1ec370986e82d2178731c6293";  // Page Down
        case 35: return u"e0dae1425df3771003fee54e1b6164316cabc87b";  // End
        case 36: return u"1639abdae2343e472c94527e9e0dd37b79f4b15f";  // Home
        case 37: return u"bbe4b6b69f15e2a2a984d30078e1c422e1802b1b";  // Left
        case 38: return u"cf268d8c6f781cc54513a8bf8764613536092ac1";  // Up
        case 39: return u"e4d6789be6f988852f232bf4245fae3bbbde1201";  // Right
        case 40: return u"85b37c8ca1d0a1b2f1a0c724cf3b5ee498560660";  // Down
        case 45: return u"6e1413b5a0a2d829e329bcc837048b2dd96f549b";  // Insert
        case 46: return u"da0680f4c6aebd6cc90c6028cbfd23e7e50c409a";  // Delete
        case 96: return u"1dfeac16172864d72cd288d88d718c679b16192b";  // Numpad 0
        case 97: return u"df719b98c33e1e3b5bd23a6b10c06fc86345e370";  // Numpad 1
        case 98: return u"5369565ec892e4d927d11e6bda1736bbd25d7071";  // Numpad 2
        case 99: return u"46eccea6987a65b2a0c43de46dcac0b992f4eb17";  // Numpad 3
        case 100: return u"8d1d91af94a817d03904c0ffe890c285cd04a281";  // Numpad 4
        case 101: return u"abe492e7e49edf3a71ae9608f1705120b69c79ec";  // Numpad 5
        case 102: return u"17b34fdb4e757ab89fba8303914b38116524382c";  // Numpad 6
        case 103: return u"7f1b8fb149c4bdd97bfbe45f25ec132c6331169b";  // Numpad 7
        case 104: return u"af2d015ea8aa8e81ba6b6486df0681ba854df370";  // Numpad 8
        case 105: return u"cf1a1db8991e4b87d5278601744c6ffbd2556392";  // Numpad 9
        case 106: return u"2954de240823de6b8b8830b9c1a615575e45798e";  // Numpad *
        case 107: return u"64bb518c59e9890f75c0f3357a66293be4082e8c";  // Numpad +
        case 108: return u"c9f675776ad0ac944bc3e5d84c842dac21309c73";  // Numpad Enter
        case 109: return u"0a9c5b62c3aa13bf1d10e061810a012b1dfb7599";  // Numpad -
        case 110: return u"674f802b744cce9124091eb5bf768bf1a597897c";  // Numpad .
        case 111: return u"1e6f82a999676728514999a6d208d6fe19ad5dca";  // Numpad /
        case 272: return u"494064e70529e54389ad678d759801779c5c72df";  // Left Shift
        case 273: return u"d5eea28930c613ce50b0d344d405924a29603056";  // Left Ctrl
        case 274: return u"c689a8e45c1c59efab92c7e7aa90defed54fa770";  // Left Alt
        case 528: return u"26a36a6dade2691e3015aa638d067c6da3454201";  // Right Shift
        case 529: return u"c797b60a5e53a126dd21fda9e81bb9ecd52be2fa";  // Right Ctrl
        case 530: return u"cdd21f785881085857a64aca62332db8fcc994e4";  // Right Alt
        default: return nullptr;
    }
}

}  // namespace

// -- life cycle --

Options::Options()
    : sfxPrioPresets(rt::Array<SfxPrioPreset*>::of({new SfxPrioPreset(), new SfxPrioPreset()})),
      assistMode(new AssistModeData()),
      savedAssistMode(new AssistModeData()) {}

Options* Options::load() {
    auto* o = new Options();
    rt::String fileVersion;
    if (tool::File::exists(FILE)) {
        fileVersion = readFile(o, FILE);
        if (tool::File::exists(LEGACY_FILE)) tool::File::delete_(LEGACY_FILE);
    } else if (tool::File::exists(LEGACY_FILE)) {
        fileVersion = readFile(o, LEGACY_FILE);
        o->configController(true);
        o->save();
        tool::File::delete_(LEGACY_FILE);
    } else {
        o->genUniqId();
        o->save();
    }

    if (o->foodKind.isNull()) o->foodKind = foodKindOpt(FoodKind::Carnivorous);
    if (o->musicFolder.isNull()) o->set_musicKind(u"Default");
    if (!o->curSlot) o->curSlot = 0;
    if (!o->modsLocalPath) o->modsLocalPath = new rt::DynRecord();
    if (!o->assistMode) o->assistMode = new AssistModeData();
    if (!o->savedAssistMode) o->savedAssistMode = new AssistModeData();
    if (o->titleScreen == 2) o->titleScreen = 1;
    o->debug = nullptr;
    migrateKeys(o, fileVersion);
    migrateTouchMode(o);
    bool repaired = repairHudValue(o->hudAlpha);
    repaired = repairHudValue(o->hudSize) || repaired;
    bool hadRumble = o->gamepadRumble;
    o->gamepadRumble = false;
    if (repaired || hadRumble) o->save();
    return o;
}

Options* Options::loadAndApply(std::optional<bool> skipLang) {
    Options* o = load();
    o->apply(skipLang);
    return o;
}

void Options::reset() {
    if (Main::ME && Main::ME->options) _keepUniqId = Main::ME->options->uniqId;
    tool::File::delete_(FILE);
    Options* o = loadAndApply();
    if (Main::ME) Main::ME->options = o;
    o->resetTouchControls();
}

// -- file --

void Options::save() {
    version = libs::GitVersion::BUILD_DATE;
    rt::String text = rt::Json::stringify(rt::Dyn(toJson()), u"\t");
    tool::File::saveBytes(FILE, rt::Bytes::ofText(text), true);
}

rt::DynRecord* Options::toJson() { return FieldJson::write(this); }

// -- applying --

void Options::apply(std::optional<bool> skipLang) {
    if (!skipLang.value_or(false)) applyLang();
    configController();
    applyVolumes();
    // A game between two main levels (the old ones disposed, the next not made yet) has none.
    if (pr::Game::ME && pr::Game::ME->curLevel) pr::Game::ME->curLevel->onApplyOptions();
    if (gcore::Window* w = gcore::Window::getInstance()) {
        static constexpr rt::Int MODES[] = {2, 1, 2, 3};
        w->fullScreenMode = displayMode >= 0 && displayMode <= 3 ? MODES[displayMode] : displayMode;
    }
    if (g3d::Engine::CURRENT) g3d::Engine::CURRENT->set_fullScreen(displayMode != 0);
    sdl::Window::setFrameRateLimit(fpsLock > 0 ? fpsLock : 0);
    // The bindings may have changed: every control icon shows its action's new key.
    ui::ControlIcon::syncAll();
    if (pr::TitleScreen::ME) pr::TitleScreen::ME->setTitleScreen(titleScreen);
}

void Options::applyLang() {
    if (!lang.isNull())
        Lang::set(lang);
    else
        Lang::setDefault();
    // The loading screen's word is built once; it follows the language from here.
    if (Main::ME && Main::ME->loading) Main::ME->loading->addText();
}

void Options::applyVolumes() {
    gcore::snd::Manager::get()->masterVolume = mute ? 0 : masterVolume;
    Audio* a = Audio::ME;
    if (!a) return;
    // Setting a group's volume also drops its running fade.
    rt::Float b = 0;  // what the effect categories are relative to
    if (mute) {
        for (gcore::snd::ChannelGroup* g :
             {a->musicChanGroup, a->jingleChanGroup, a->uiChanGroup, a->sfxChanGroup, a->ambientChanGroup})
            g->set_volume(0);
    } else {
        a->musicChanGroup->set_volume(musicVolume);
        a->jingleChanGroup->set_volume(sfxVolume);
        a->sfxChanGroup->set_volume(sfxVolume);
        a->uiChanGroup->set_volume(sfxVolume);
        a->ambientChanGroup->set_volume(ambientVolume);
        b = sfxVolume;
    }
    a->sfxActiveChanGroup->set_volume(sfxActVolume * b);
    a->sfxEnmChanGroup->set_volume(sfxEnmVolume * b);
    a->sfxEnvChanGroup->set_volume(sfxEnvVolume * b);
    a->sfxHeroChanGroup->set_volume(sfxHeroVolume * b);
    a->sfxInterChanGroup->set_volume(sfxInterVolume * b);
    a->sfxNpcChanGroup->set_volume(sfxNpcVolume * b);
    a->sfxWeaponChanGroup->set_volume(sfxWeapVolume * b);
}

void Options::saveAndApply() {
    save();
    apply();
}

bool Options::genUniqId() {
    if (!uniqId.isNull()) return false;
    if (!_keepUniqId.isNull()) {
        uniqId = _keepUniqId;
        return true;
    }
    rt::Bytes* b = rt::Bytes::alloc(20);
    // Whole seconds, in milliseconds, through a 32-bit float: only its bits matter.
    float stamp = static_cast<float>(std::floor(rt::Clock::nowMs() / 1000.0) * 1000.0);
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof stamp);
    std::memcpy(&bits, &stamp, sizeof bits);
    b->setInt32(0, static_cast<rt::Int>(bits));
    for (rt::Int i = 4; i < 20; i++) b->set(i, static_cast<std::uint8_t>(rt::Random::int32() & 0xFF));
    uniqId = rt::Base64::encode(b).replace(u"=", rt::String::empty());
    return true;
}

void Options::resetTouchControls(bool save) {
    pl::input::InputConfigHandler::resetLayouts();
    customControls = false;
    customControlsSwipe = false;
    swipeDodge = false;
    floatingPad = true;
    if (save) this->save();
}

void Options::setupAutoMode(bool autoMode, bool save) {
    if (assistMode->modeAuto == autoMode) return;
    assistMode->modeAuto = autoMode;
    if (autoMode && pl::TouchController::lastKnownControllerCount <= 0) assistMode->enabled = true;
    if (save) this->save();
    // While a game runs (Main.user.game) with no controller connected, the touch HUD rebuilds
    // itself for the new mode here; there is no touch HUD yet.
}

// -- properties --

rt::String Options::get_musicKind() {
    if (Data::musicPack)
        for (rt::DynRecord* row : *Data::musicPack->byIndex)
            if (cdb::Row::getString(row, u"folderName") == musicFolder) return cdb::Row::getString(row, u"id");
    set_musicKind(u"Default");
    return u"Default";
}

void Options::set_musicKind(const rt::String& kind) {
    rt::DynRecord* row = Data::musicPack ? Data::musicPack->resolve(kind, true) : nullptr;
    if (row)
        musicFolder = cdb::Row::getString(row, u"folderName");
    else if (kind == u"Default")
        musicFolder = u"default";  // before the database is loaded: the default pack's folder
}

FoodKind Options::get_foodKindEnum() const {
    return foodKindOfOpt(foodKind).value_or(FoodKind::Carnivorous);
}

rt::Int Options::getTierColor(const rt::String& tierId) const {
    if (tierId.isNull()) return 0xDFDAB8;
    if (tierId == u"Brutality" && doOverrideBrutalityColor) return overrideBrutalityColor;
    if (tierId == u"Survival" && doOverrideSurvivalColor) return overrideSurvivalColor;
    if (tierId == u"Tactic" && doOverrideTacticColor) return overrideTacticColor;
    return cdb::Row::getInt(Data::tier->resolve(tierId), u"color");
}

// -- input mappings --

rt::DynRecord* Options::get_gamepad() {
    rt::DynRecord*& m = isEditingCustomBindings ? gamepad_custom : gamepad_normal;
    if (!m) m = new rt::DynRecord();
    return m;
}

void Options::set_gamepad(rt::DynRecord* m) { (isEditingCustomBindings ? gamepad_custom : gamepad_normal) = m; }

rt::DynRecord* Options::get_keyboard() {
    rt::DynRecord*& m = isEditingCustomBindings ? keyboard_custom : keyboard_normal;
    if (!m) m = new rt::DynRecord();
    return m;
}

void Options::set_keyboard(rt::DynRecord* m) { (isEditingCustomBindings ? keyboard_custom : keyboard_normal) = m; }

rt::DynArray* Options::getKeyFromPadMapping(rt::Int action) {
    return arrayOf(get_gamepad()->get(ControlAction::keyOf(action)));
}

rt::DynArray* Options::getKeysFromKeyMapping(rt::Int action) {
    return arrayOf(get_keyboard()->get(ControlAction::keyOf(action)));
}

rt::String Options::getPadMapping(rt::Int padCode) {
    for (rt::Int a : inGameAction)
        if (arrayHas(getKeyFromPadMapping(a), padCode)) return ControlAction::keyOf(a);
    return rt::String();
}

rt::String Options::getKeyMapping(rt::Int keyCode) {
    for (rt::Int a : keyboardRestrainedMultibindActions)
        if (arrayHas(getKeysFromKeyMapping(a), keyCode)) return ControlAction::keyOf(a);
    return rt::String();
}

void Options::setPadMapping(rt::Int action, rt::Int padCode) {
    rt::DynArray* old = getKeyFromPadMapping(action);
    if (!isEditingCustomBindings && listHas(inGameAction, action)) {
        rt::String other = getPadMapping(padCode);
        if (!other.isNull()) {
            get_gamepad()->set(other, rt::Dyn(old));
            ui::OptionsBase::shouldUpdateEveryWidget = true;
        }
    }
    get_gamepad()->set(ControlAction::keyOf(action), rt::Dyn(rt::DynArray::of({rt::Dyn(padCode)})));
}

void Options::setKeyMapping(rt::Int action, rt::Int slot, std::optional<rt::Int> key) {
    rt::DynArray* arr = getKeysFromKeyMapping(action);
    if (!arr) arr = new rt::DynArray();
    rt::Dyn prev = arr->get(slot);
    if (!key) {
        arr->set(slot, rt::Dyn());
        get_keyboard()->set(ControlAction::keyOf(action), rt::Dyn(arr));
        return;
    }
    rt::Int keyCode = *key;
    if (!isEditingCustomBindings && listHas(keyboardRestrainedMultibindActions, action)) {
        rt::String other = getKeyMapping(keyCode);
        if (!other.isNull()) {
            rt::DynArray* otherArr = arrayOf(get_keyboard()->get(other));
            for (rt::Int i = 0; i < otherArr->length(); i++)
                if ((*otherArr)[i].isNumber() && (*otherArr)[i] == rt::Dyn(keyCode)) {
                    (*otherArr)[i] = prev;
                    break;
                }
            get_keyboard()->set(other, rt::Dyn(otherArr));
            ui::OptionsBase::shouldUpdateEveryWidget = true;
        }
    }
    arr->set(slot, rt::Dyn(keyCode));
    get_keyboard()->set(ControlAction::keyOf(action), rt::Dyn(arr));
}

void Options::resetKeyMapping() { set_keyboard(nullptr); }

void Options::resetPadMapping() { set_gamepad(nullptr); }

std::optional<rt::Int> Options::getTouchMapping(rt::Int action) { return pl::TouchController::getTouchMapping(action); }

// -- the controller --

void Options::configController(bool forced) {
    resetSticksMapping();
    configControllerMobile(forced);
    keyboard_normal = new rt::DynRecord();
    gamepad_normal = new rt::DynRecord();
    dumpControllerConfig(gamepad_normal, true);
    keyboard_custom = new rt::DynRecord();
    gamepad_custom = new rt::DynRecord();
    dumpControllerConfig(gamepad_custom, false);
}

void Options::resetSticksMapping() {
    resetStickMapping(lstickFunction, ui::OptionsBase::LSTICK_PAD_KEYS);
    resetStickMapping(rstickFunction, ui::OptionsBase::RSTICK_PAD_KEYS);
    resetStickMapping(dpadFunction, ui::OptionsBase::DPAD_PAD_KEYS);
}

void Options::resetStickMapping(rt::Int role, const rt::Int* codes) {
    if (role == 2) return;
    for (rt::Int i = 0; i < 4; i++) {
        rt::String action = getPadMapping(codes[i]);
        if (!action.isNull())
            get_gamepad()->set(action, rt::Dyn(rt::DynArray::of({rt::Dyn(FREED_INPUT), rt::Dyn(), rt::Dyn()})));
    }
}

void Options::configControllerMobile(bool forced) {
    // Each control's directions in the order up, left, down, right.
    struct Control {
        rt::Int role;
        rt::Int codes[4];
    };
    const Control controls[3] = {{lstickFunction, {21, 17, 20, 18}},
                                 {rstickFunction, {27, 23, 26, 24}},
                                 {dpadFunction, {12, 14, 13, 15}}};
    rt::Int move[3][4], cam[3][4];
    for (int c = 0; c < 3; c++)
        for (int d = 0; d < 4; d++) {
            move[c][d] = controls[c].role == 0 && !forced ? controls[c].codes[d] : NO_DIR;
            cam[c][d] = controls[c].role == 1 && !forced ? controls[c].codes[d] : NO_DIR;
        }
    static constexpr rt::Int SHORTCUTS[4] = {12, 14, 15, 3};
    static constexpr rt::Int NO_SHORTCUTS[4] = {11, 5, 4, 11};
    const rt::Int* s = dpadFunction == 2 && !forced ? SHORTCUTS : NO_SHORTCUTS;
    enum { UP, LEFT, DOWN, RIGHT };
    const std::optional<rt::Int> none;
    auto k = convKey;
    using A = ControlAction;

    ctrlBind(A::JUMP, 0, none, none, 32, k(KEY_Z), 38);
    ctrlBind(A::DODGE, 1, none, none, 16, 17, none);
    ctrlBind(A::MAIN_WEAPON, 2, none, none, 0, 49, none);
    ctrlBind(A::SIDE_WEAPON, 3, none, none, 1, 50, none);
    ctrlBind(A::RIGHT_SKILL, 7, none, none, k(KEY_E), 4, 51);
    ctrlBind(A::LEFT_SKILL, 6, none, none, k(KEY_A), 3, 52);
    ctrlBind(A::ACTIVATE, 9, none, none, k(KEY_R), none, none);
    ctrlBind(A::HEAL, 8, none, none, k(KEY_F), k(KEY_H), 2);
    ctrlBind(A::UP, move[0][UP], move[1][UP], move[2][UP], k(KEY_Z), 38, none);
    ctrlBind(A::LEFT, move[0][LEFT], move[1][LEFT], move[2][LEFT], k(KEY_Q), 37, none);
    ctrlBind(A::DOWN, move[0][DOWN], move[1][DOWN], move[2][DOWN], k(KEY_S), 40, none);
    ctrlBind(A::RIGHT, move[0][RIGHT], move[1][RIGHT], move[2][RIGHT], k(KEY_D), 39, none);
    ctrlBind(A::CAM_UP, cam[0][UP], cam[1][UP], cam[2][UP], k(KEY_I), none, none);
    ctrlBind(A::CAM_LEFT, cam[0][LEFT], cam[1][LEFT], cam[2][LEFT], k(KEY_J), none, none);
    ctrlBind(A::CAM_DOWN, cam[0][DOWN], cam[1][DOWN], cam[2][DOWN], k(KEY_K), none, none);
    ctrlBind(A::CAM_RIGHT, cam[0][RIGHT], cam[1][RIGHT], cam[2][RIGHT], k(KEY_L), none, none);
    ctrlBind(A::MENU_SECONDARY, 2, none, none, 9, k(KEY_A), none);
    ctrlBind(A::VALIDATE, 0, none, none, 32, 13, none);
    ctrlBind(A::CANCEL, 1, none, none, 27, none, none);
    ctrlBind(A::MAP_ZOOM_IN, 7, none, none, k(KEY_O), 107, none);
    ctrlBind(A::MAP_ZOOM_OUT, 6, none, none, k(KEY_U), 109, none);
    ctrlBind(A::MAP_UP, cam[0][UP], cam[1][UP], cam[2][UP], k(KEY_I), 104, none);
    ctrlBind(A::MAP_LEFT, cam[0][LEFT], cam[1][LEFT], cam[2][LEFT], k(KEY_J), 100, none);
    ctrlBind(A::MAP_DOWN, cam[0][DOWN], cam[1][DOWN], cam[2][DOWN], k(KEY_K), 98, none);
    ctrlBind(A::MAP_RIGHT, cam[0][RIGHT], cam[1][RIGHT], cam[2][RIGHT], k(KEY_L), 102, none);
    ctrlBind(A::MAP_SWITCH, 2, none, none, k(KEY_A), none, none);
    ctrlBind(A::UI_SWAP, 2, none, none, k(KEY_X), none, none);
    ctrlBind(A::UI_SWAP_ALT, 3, none, none, k(KEY_Y), none, none);
    ctrlBind(A::UI_PREV, 6, 8, none, k(KEY_A), 33, none);
    ctrlBind(A::UI_NEXT, 7, 9, none, k(KEY_E), 34, none);
    ctrlBind(A::UI_SWAP_BP, 9, none, none, k(KEY_R), none, none);
    ctrlBind(A::LONG_ACTIVATE, 28, none, none, none, none, none);
    ctrlBind(A::DIVE_ATTACK, 28, none, none, none, none, none);
    ctrlBind(A::HOMUNCULUS, s[0], none, none, k(KEY_V), 2, none);
    ctrlBind(A::MENU, s[1], none, none, 27, none, none);
    ctrlBind(A::MAP, s[2], none, none, 9, none, none);
    ctrlBind(A::MAP_FOCUS, s[3], none, none, k(KEY_H), 96, none);
}

void Options::ctrlBind(rt::Int action, std::optional<rt::Int> padA, std::optional<rt::Int> padB,
                       std::optional<rt::Int> padC, std::optional<rt::Int> first, std::optional<rt::Int> second,
                       std::optional<rt::Int> third) {
    rt::String key = ControlAction::keyOf(action);
    std::optional<rt::Int> touch = pl::TouchController::getTouchMapping(action);
    for (bool normal : {true, false}) {
        std::optional<rt::Int> pads[3] = {padA, padB, padC};
        // A stored pad input replaces a default slot, except on a direction the control in
        // that slot does not serve (29 on either side).
        rt::DynRecord* mapping = normal ? gamepad_normal : gamepad_custom;
        rt::DynArray* stored = mapping ? arrayOf(mapping->get(key)) : nullptr;
        if (stored)
            for (rt::Int k = 0; k < 3 && k < stored->length(); k++) {
                rt::Dyn e = (*stored)[k];
                if (e.kind() == rt::Dyn::Kind::Int && e.asInt() != NO_DIR && pads[k] != NO_DIR) pads[k] = e.asInt();
            }
        controller()->bind(action, pads[0], pads[1], pads[2], first, second, third, normal, touch);
    }
}

void Options::dumpControllerConfig(rt::DynRecord* target, bool normal) {
    tool::Controller* c = controller();
    tool::BindingProfiles* b = normal ? c->normalBindings : c->customBindings;
    auto slot = [](rt::Array<rt::Int>* a, rt::Int i) {
        if (i >= a->length()) return rt::Dyn(0);
        rt::Int v = (*a)[i];
        return v < 0 ? rt::Dyn() : rt::Dyn(v);
    };
    for (rt::Int i = 0; i < ControlAction::LENGTH; i++)
        target->set(ControlAction::keyOf(i),
                    rt::Dyn(rt::DynArray::of({slot(b->padA, i), slot(b->padB, i), slot(b->padC, i)})));
}

// -- keys --

rt::Int Options::convKey(rt::Int code) {
    if (keyLayout.isNull()) keyLayout = sdl::Sdl::detectKeyboardLayout();
    if (keyLayout == u"azerty") return code;
    if (keyLayout == u"qwertz") {
        switch (code) {
            case KEY_Q: return KEY_A;
            case KEY_A: return KEY_Q;
            case KEY_W: return KEY_Y;
            case KEY_Y: return KEY_Z;
            case KEY_Z: return KEY_W;
            default: return code;
        }
    }
    if (keyLayout == u"qzerty") {
        if (code == KEY_Q) return KEY_A;
        if (code == KEY_A) return KEY_Q;
        return code;
    }
    switch (code) {
        case KEY_A: return KEY_Q;
        case KEY_Q: return KEY_A;
        case KEY_W: return KEY_Z;
        case KEY_Z: return KEY_W;
        default: return code;
    }
}

rt::String Options::keyName(rt::Int code) {
    if (code >= 48 && code <= 57) return rt::String::fromCharCode(code);
    if (code >= 65 && code <= 90) return rt::String::fromCharCode(code);
    if (code >= 112 && code <= 123) return u"F" + rt::String::ofInt(code - 111);
    if (const char16_t* id = keyNameId(code)) {
        if (!Lang::t) rt::throwNull(u"No language catalogue loaded");
        rt::String msg = rt::String::fromUnits(id);
        return Lang::t->get(msg, nullptr, msg);
    }
    return u"?";
}
