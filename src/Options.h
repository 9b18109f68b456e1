#pragma once
// Every setting the player can change: volumes and sound priorities, display and accessibility,
// the language, the assisted mode, the touch-control mode and the input mappings. They live in
// one JSON file of the save directory, "vh_options.json", written only on this device and never
// mirrored to the cloud. The file is read leniently: the options start from their defaults and
// each known key fills its field when its value fits; anything else is dropped.
//
// Input mappings: each mapping object is a record from an action's key ("jump", "ui_prev") to an
// array of up to three nullable codes, pad inputs in a pad mapping, keys in a key mapping. The
// controller's bindings are rebuilt from a built-in default table (adjusted by the roles of the
// sticks and the d-pad) by every `apply`, the stored pad mappings overriding single pad inputs.
#include <optional>

#include "AssistModeData.h"
#include "FoodKind.h"
#include "SfxPrioPreset.h"
#include "rt/Array.h"
#include "rt/Dyn.h"
#include "rt/Object.h"
#include "rt/String.h"
#include "rt/Types.h"

class Options : public rt::Object {
public:
    // -- life cycle --
    Options();
    // The options of the file (its defaults when there is none or it cannot be read), with the
    // migrations of older files done; rewrites the file when something was repaired.
    static Options* load();
    static Options* loadAndApply(std::optional<bool> skipLang = std::nullopt);
    // Deletes the file and puts fresh options in place, keeping the installation id.
    static void reset();

    // -- file --
    // Stamps the build date and writes the file (tab-indented JSON, one key per field).
    void save();
    // The record that `save` writes.
    rt::DynRecord* toJson();

    // -- applying to the running program --
    // The language (unless skipped), the controller's bindings, the volumes, the window mode and
    // the frame rate cap.
    void apply(std::optional<bool> skipLang = std::nullopt);
    // Makes the chosen language current, or the device's when none is chosen.
    void applyLang();
    // The master volume into the sound manager and every volume option into the audio's channel
    // groups (at once: a running fade of a group is dropped); all silent while `mute` is on.
    void applyVolumes();
    void saveAndApply();
    // Sets a new installation id unless one is set; true when it did.
    bool genUniqId();
    // Every touch layout back to the game's own, and the touch settings to their defaults.
    void resetTouchControls(bool save = true);
    // Switches the automatic assisted mode of the touch controls.
    void setupAutoMode(bool autoMode, bool save = false);

    // -- properties --
    // The id of the `musicPack` row whose folder is `musicFolder`; "Default" (and that row's
    // folder) when no row has it.
    rt::String get_musicKind();
    void set_musicKind(const rt::String& kind);
    // The food kind of the `foodKind` code, Carnivorous for an unknown code.
    FoodKind get_foodKindEnum() const;
    // The colour of an item tier, with the player's overrides.
    rt::Int getTierColor(const rt::String& tierId) const;

    // -- input mappings: the objects of the profile being edited --
    rt::DynRecord* get_gamepad();
    void set_gamepad(rt::DynRecord* m);
    rt::DynRecord* get_keyboard();
    void set_keyboard(rt::DynRecord* m);
    rt::DynArray* getKeyFromPadMapping(rt::Int action);
    rt::DynArray* getKeysFromKeyMapping(rt::Int action);
    // The key of the first in-game action whose pad array holds the pad input; null when none.
    rt::String getPadMapping(rt::Int padCode);
    // The key of the first restrained keyboard action whose key array holds the key.
    rt::String getKeyMapping(rt::Int keyCode);
    // Binds a pad input to an action; in the normal profile an in-game action that held the
    // input takes the action's former array (the two swap).
    void setPadMapping(rt::Int action, rt::Int padCode);
    // Puts a key in one slot of an action (none clears the slot); in the normal profile a
    // restrained action that held the key gets the slot's former key in its place.
    void setKeyMapping(rt::Int action, rt::Int slot, std::optional<rt::Int> keyCode);
    void resetKeyMapping();
    void resetPadMapping();
    std::optional<rt::Int> getTouchMapping(rt::Int action);

    // -- input mappings: the controller --
    // Writes the bindings of both profiles into the application's controller, then empties the
    // key mappings and mirrors the controller's pad bindings into the pad mappings. `forced`
    // leaves every stick and d-pad direction unbound (the legacy migration).
    void configController(bool forced = false);
    void configControllerMobile(bool forced);
    void resetSticksMapping();
    // Frees the four directions of a stick or the d-pad (up, down, left, right) from in-game
    // actions when that control moves or aims (role 0 or 1).
    void resetStickMapping(rt::Int role, const rt::Int* codes);
    void ctrlBind(rt::Int action, std::optional<rt::Int> padA, std::optional<rt::Int> padB,
                  std::optional<rt::Int> padC, std::optional<rt::Int> first, std::optional<rt::Int> second,
                  std::optional<rt::Int> third);
    // The pad bindings of one profile of the controller as a mapping object: each action's key
    // gets [padA, padB, padC], unbound inputs as null.
    static void dumpControllerConfig(rt::DynRecord* target, bool normal);

    // -- keys --
    // The default letters are written for an "azerty" keyboard; this gives the letter at the same
    // place on the keyboard layout in use.
    static rt::Int convKey(rt::Int code);
    // The name shown for a key: digits, letters and function keys as themselves, the named keys
    // and mouse buttons by their name in the current language, "?" for any other code.
    static rt::String keyName(rt::Int code);

    // The fields, in declaration order, by name: the options file has exactly these keys.
    template <class V>
    void visitFields(V& v);

    // -- fields --
    bool gamepadRumble = false;
    bool isEditingCustomBindings = false;
    rt::DynRecord* gamepad_normal = nullptr;
    rt::DynRecord* gamepad_custom = nullptr;
    rt::Float leftStickDeadzone = 0.3;
    rt::Int longActivateBind = 0;
    rt::Int diveAttackBind = 0;
    rt::Int lstickFunction = 0;  // 0 movement, 1 camera and map, 2 none
    rt::Int rstickFunction = 1;
    rt::Int dpadFunction = 2;  // 0 movement, 1 camera and map, 2 shortcut buttons
    bool captureMouse = true;
    rt::DynRecord* keyboard_normal = nullptr;
    rt::DynRecord* keyboard_custom = nullptr;
    bool holdToAttack = false;
    bool holdToJump = false;
    bool pressToggleShield = false;
    bool holdToDodge = false;
    bool stopDodgeOnCliff = false;
    rt::Int timerPermanent = 0;
    bool controlTuto = true;
    bool showDodgeCd = false;
    bool enemyAnnounce = true;
    bool offScreenAnnounceOff = false;
    rt::Float attackAnnounceScale = 1.0;
    bool enableChroma = true;
    bool disableLoreRooms = false;
    bool skipCinematics = false;
    bool disableSlowMo = false;
    bool showModsUI = false;
    rt::DynRecord* modsLocalPath = nullptr;
    bool ignoreModAutoInstall = false;
    rt::Int displayMode = 2;  // 0 windowed, 1 and 3 full screen, 2 full-screen desktop
    bool vsync = true;
    bool synergyFeedback = true;
    rt::String font = u"classic";
    bool hideCursePopup = false;
    rt::Float hudAlpha = 1.0;
    rt::Float hudSize = 1.0;
    bool backpackNextToWeapon = false;
    rt::Float backpackAlpha = 1.0;
    bool hideControls = false;
    bool critFeedback = true;
    bool showLifeAsPct = false;
    bool showKillCount = true;
    bool displayMilliseconds = false;
    bool displaySeed = false;
    bool mute = false;
    rt::Float masterVolume = 1.0;
    rt::Float sfxVolume = 0.8;
    rt::Float musicVolume = 0.8;
    rt::Float ambientVolume = 0.8;
    bool playShopMusic = true;
    bool playElevatorMusic = true;
    rt::String musicFolder = u"default";
    rt::Float sfxActVolume = 1.0;
    rt::Float sfxEnmVolume = 1.0;
    rt::Float sfxEnvVolume = 1.0;
    rt::Float sfxHeroVolume = 1.0;
    rt::Float sfxInterVolume = 1.0;
    rt::Float sfxNpcVolume = 1.0;
    rt::Float sfxWeapVolume = 1.0;
    rt::Array<SfxPrioPreset*>* sfxPrioPresets = nullptr;  // two presets
    rt::Int sfxPrioPresetId = 0;
    rt::Int sfxThreshold = -1;  // -1: every effect category gets the effects' priority
    rt::Int sfxThresholdId = 0;
    bool lightFlashes = true;
    bool screenShakes = true;
    rt::Float particleLimiterValue = 1.0;
    rt::Int particleLimiterPass = 1;
    rt::Int particleLimiterBlock = 0;
    bool noBlood = true;
    bool backgroundDarkenerShow = false;
    rt::Int backgroundDarkenerColor = 0x808080;
    rt::Float backgroundDarkenerAlpha = 0.5;
    bool altFakeBlackWalls = false;
    bool outlineHero = false;
    rt::Int outlineHeroColor = 0;
    bool outlineMobs = false;
    rt::Int outlineMobsColor = 0;
    bool outlineNPCs = false;
    rt::Int outlineNPCsColor = 0;
    bool outlineProjectiles = false;
    rt::Int outlineProjectilesColor = 0;
    bool outlineActives = false;
    rt::Int outlineActivesColor = 0;
    bool outlineSecrets = false;
    rt::Int outlineSecretsColor = 0xFF0000;
    bool tierIcons = false;
    bool doOverrideBrutalityColor = false;
    rt::Int overrideBrutalityColor = 0xF26C6C;
    bool doOverrideTacticColor = false;
    rt::Int overrideTacticColor = 0xB886F7;
    bool doOverrideSurvivalColor = false;
    rt::Int overrideSurvivalColor = 0x36F087;
    rt::Float itemDescTextScale = 1.0;
    rt::Float itemNameTextScale = 1.0;
    rt::Float dialogueTextScale = 1.0;
    rt::String lang;  // null: the platform's language
    rt::String foodKind = u"carn";
    bool useTwitch = false;
    bool twitchNewVoteSystem = true;
    bool twitchChicken = true;
    bool twitchFreeChicken = true;
    bool twitchChickenSpeak = true;
    bool twitchLevelsMods = true;
    bool twitchCommunityScroll = true;
    bool twitchChest = true;
    bool twitchSecretTip = true;
    bool twitchTalismanAffix = true;
    bool twitchCommentary = true;
    bool twitchLevelSuggestion = true;
    bool twitchUIIsOnRight = true;
    bool twitchBoss = true;
    std::optional<rt::Int> curSlot;
    rt::String version;  // build date of the program that last saved the file
    rt::String uniqId;   // installation id
    rt::DynRecord* debug = nullptr;
    AssistModeData* assistMode = nullptr;
    AssistModeData* savedAssistMode = nullptr;
    rt::Int titleScreen = 2;
    bool connectSocial = true;
    bool lock30fps = false;
    rt::Int fpsLock = 60;
    bool retroCompatDone_U29 = false;
    rt::Float renderScaleFactor = 1.0;
    bool lowRes = false;
    bool customControls = false;
    bool customControlsSwipe = false;
    bool pendingAutoHitConfirm = false;
    rt::Int inputMode = 20;  // older touch-mode bit set
    bool swipeDodge = false;
    bool floatingPad = false;

    // -- class values --
    static const rt::String FILE;
    static const rt::String LEGACY_FILE;
    // The actions among which a pad input is bound to one action only.
    static constexpr rt::Int inGameAction[] = {0, 36, 1, 2, 3, 4, 5, 6, 35, 7, 28, 8, 9};
    // The actions among which a key is bound to one action only.
    static constexpr rt::Int keyboardRestrainedMultibindActions[] = {2, 3, 4, 5};
    static rt::String _keepUniqId;  // the id `reset` carries over to the new options
    static rt::String keyLayout;    // detected on first use by convKey
};

template <class V>
void Options::visitFields(V& v) {
    v(u"gamepadRumble", gamepadRumble);
    v(u"isEditingCustomBindings", isEditingCustomBindings);
    v(u"gamepad_normal", gamepad_normal);
    v(u"gamepad_custom", gamepad_custom);
    v(u"leftStickDeadzone", leftStickDeadzone);
    v(u"longActivateBind", longActivateBind);
    v(u"diveAttackBind", diveAttackBind);
    v(u"lstickFunction", lstickFunction);
    v(u"rstickFunction", rstickFunction);
    v(u"dpadFunction", dpadFunction);
    v(u"captureMouse", captureMouse);
    v(u"keyboard_normal", keyboard_normal);
    v(u"keyboard_custom", keyboard_custom);
    v(u"holdToAttack", holdToAttack);
    v(u"holdToJump", holdToJump);
    v(u"pressToggleShield", pressToggleShield);
    v(u"holdToDodge", holdToDodge);
    v(u"stopDodgeOnCliff", stopDodgeOnCliff);
    v(u"timerPermanent", timerPermanent);
    v(u"controlTuto", controlTuto);
    v(u"showDodgeCd", showDodgeCd);
    v(u"enemyAnnounce", enemyAnnounce);
    v(u"offScreenAnnounceOff", offScreenAnnounceOff);
    v(u"attackAnnounceScale", attackAnnounceScale);
    v(u"enableChroma", enableChroma);
    v(u"disableLoreRooms", disableLoreRooms);
    v(u"skipCinematics", skipCinematics);
    v(u"disableSlowMo", disableSlowMo);
    v(u"showModsUI", showModsUI);
    v(u"modsLocalPath", modsLocalPath);
    v(u"ignoreModAutoInstall", ignoreModAutoInstall);
    v(u"displayMode", displayMode);
    v(u"vsync", vsync);
    v(u"synergyFeedback", synergyFeedback);
    v(u"font", font);
    v(u"hideCursePopup", hideCursePopup);
    v(u"hudAlpha", hudAlpha);
    v(u"hudSize", hudSize);
    v(u"backpackNextToWeapon", backpackNextToWeapon);
    v(u"backpackAlpha", backpackAlpha);
    v(u"hideControls", hideControls);
    v(u"critFeedback", critFeedback);
    v(u"showLifeAsPct", showLifeAsPct);
    v(u"showKillCount", showKillCount);
    v(u"displayMilliseconds", displayMilliseconds);
    v(u"displaySeed", displaySeed);
    v(u"mute", mute);
    v(u"masterVolume", masterVolume);
    v(u"sfxVolume", sfxVolume);
    v(u"musicVolume", musicVolume);
    v(u"ambientVolume", ambientVolume);
    v(u"playShopMusic", playShopMusic);
    v(u"playElevatorMusic", playElevatorMusic);
    v(u"musicFolder", musicFolder);
    v(u"sfxActVolume", sfxActVolume);
    v(u"sfxEnmVolume", sfxEnmVolume);
    v(u"sfxEnvVolume", sfxEnvVolume);
    v(u"sfxHeroVolume", sfxHeroVolume);
    v(u"sfxInterVolume", sfxInterVolume);
    v(u"sfxNpcVolume", sfxNpcVolume);
    v(u"sfxWeapVolume", sfxWeapVolume);
    v(u"sfxPrioPresets", sfxPrioPresets);
    v(u"sfxPrioPresetId", sfxPrioPresetId);
    v(u"sfxThreshold", sfxThreshold);
    v(u"sfxThresholdId", sfxThresholdId);
    v(u"lightFlashes", lightFlashes);
    v(u"screenShakes", screenShakes);
    v(u"particleLimiterValue", particleLimiterValue);
    v(u"particleLimiterPass", particleLimiterPass);
    v(u"particleLimiterBlock", particleLimiterBlock);
    v(u"noBlood", noBlood);
    v(u"backgroundDarkenerShow", backgroundDarkenerShow);
    v(u"backgroundDarkenerColor", backgroundDarkenerColor);
    v(u"backgroundDarkenerAlpha", backgroundDarkenerAlpha);
    v(u"altFakeBlackWalls", altFakeBlackWalls);
    v(u"outlineHero", outlineHero);
    v(u"outlineHeroColor", outlineHeroColor);
    v(u"outlineMobs", outlineMobs);
    v(u"outlineMobsColor", outlineMobsColor);
    v(u"outlineNPCs", outlineNPCs);
    v(u"outlineNPCsColor", outlineNPCsColor);
    v(u"outlineProjectiles", outlineProjectiles);
    v(u"outlineProjectilesColor", outlineProjectilesColor);
    v(u"outlineActives", outlineActives);
    v(u"outlineActivesColor", outlineActivesColor);
    v(u"outlineSecrets", outlineSecrets);
    v(u"outlineSecretsColor", outlineSecretsColor);
    v(u"tierIcons", tierIcons);
    v(u"doOverrideBrutalityColor", doOverrideBrutalityColor);
    v(u"overrideBrutalityColor", overrideBrutalityColor);
    v(u"doOverrideTacticColor", doOverrideTacticColor);
    v(u"overrideTacticColor", overrideTacticColor);
    v(u"doOverrideSurvivalColor", doOverrideSurvivalColor);
    v(u"overrideSurvivalColor", overrideSurvivalColor);
    v(u"itemDescTextScale", itemDescTextScale);
    v(u"itemNameTextScale", itemNameTextScale);
    v(u"dialogueTextScale", dialogueTextScale);
    v(u"lang", lang);
    v(u"foodKind", foodKind);
    v(u"useTwitch", useTwitch);
    v(u"twitchNewVoteSystem", twitchNewVoteSystem);
    v(u"twitchChicken", twitchChicken);
    v(u"twitchFreeChicken", twitchFreeChicken);
    v(u"twitchChickenSpeak", twitchChickenSpeak);
    v(u"twitchLevelsMods", twitchLevelsMods);
    v(u"twitchCommunityScroll", twitchCommunityScroll);
    v(u"twitchChest", twitchChest);
    v(u"twitchSecretTip", twitchSecretTip);
    v(u"twitchTalismanAffix", twitchTalismanAffix);
    v(u"twitchCommentary", twitchCommentary);
    v(u"twitchLevelSuggestion", twitchLevelSuggestion);
    v(u"twitchUIIsOnRight", twitchUIIsOnRight);
    v(u"twitchBoss", twitchBoss);
    v(u"curSlot", curSlot);
    v(u"version", version);
    v(u"uniqId", uniqId);
    v(u"debug", debug);
    v(u"assistMode", assistMode);
    v(u"savedAssistMode", savedAssistMode);
    v(u"titleScreen", titleScreen);
    v(u"connectSocial", connectSocial);
    v(u"lock30fps", lock30fps);
    v(u"fpsLock", fpsLock);
    v(u"retroCompatDone_U29", retroCompatDone_U29);
    v(u"renderScaleFactor", renderScaleFactor);
    v(u"lowRes", lowRes);
    v(u"customControls", customControls);
    v(u"customControlsSwipe", customControlsSwipe);
    v(u"pendingAutoHitConfirm", pendingAutoHitConfirm);
    v(u"inputMode", inputMode);
    v(u"swipeDodge", swipeDodge);
    v(u"floatingPad", floatingPad);
}
