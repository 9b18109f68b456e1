#pragma once
// The front screen: the animated title picture (a background process of its own) in a swaying
// container, the game logo with a vertical text menu under it, a help line for the current entry,
// the build text in the bottom left corner and a back hint in the bottom right corner.
//
// Two menus: the main menu (play, options) and the play menu (continue, new game, custom game,
// scoring mode, save slot), whose entries follow the current save slot's profile. Continuing or
// starting a run plays the exit sequence (zoom, flash, fades) and hands the launch mode to the
// root process, which replaces this screen by the game; the game reads the save itself.
//
// The touch edition adds the cloud-synchronisation icon, the confirmation before starting while a
// synchronisation runs, the control-mode choice before a new run when no pad is connected, the
// platform sign-in and the store-rating prompt.
#include <optional>

#include "LaunchMode.h"
#include "rt/Array.h"
#include "rt/Fn.h"
#include "rt/String.h"
#include "ui/Process.h"

class User;
namespace g2d {
class Flow;
class Interactive;
class Object;
}  // namespace g2d
namespace libs::gfx::slib {
class HSprite;
class SpriteLib;
}  // namespace libs::gfx::slib
namespace pl {
class LoadingLogoAnim;
namespace ui {
class FadingIconButton;
}
}  // namespace pl
namespace tool {
class ControllerAccess;
}
namespace ui {
class Text;
}

namespace pr {

class TitleScreenBgBase;

class TitleScreen : public ui::Process {
public:
    // One entry of the menu shown.
    struct MenuItem : rt::Object {
        ui::Text* t = nullptr;             // the entry's text, in menuItemsWrapper
        g2d::Interactive* inter = nullptr; // its touch area, a child of t
        rt::Fn<void()> cb;                 // its action
        bool isEnable = true;              // false: greyed, choosing it only plays the error sound
        rt::String help;                   // shown under the menu while current; null for none
    };

    // -- controller actions read here --
    static constexpr rt::Int ACT_UP = 10;
    static constexpr rt::Int ACT_DOWN = 12;
    static constexpr rt::Int ACT_VALIDATE = 14;
    static constexpr rt::Int ACT_CANCEL = 16;
    static constexpr rt::Int ACT_UI_SWAP = 20;
    static constexpr rt::Int ACT_UI_SWAP_ALT = 21;

    // -- life cycle --
    // Builds the screen over the root process (which must exist) and shows the main menu. The
    // profile the root process held is dropped: none is loaded on the title screen.
    static TitleScreen* create() { return (new TitleScreen())->construct(); }

    // -- menus --
    void mainMenu();
    void playMenu();
    // Empties the menu: texts, gaps and entries.
    void clearMenu();
    // Appends an entry (see MenuItem); an entry that is not enabled shows greyed.
    MenuItem* addMenu(const rt::String& label, rt::Fn<void()> cb, const rt::String& help = rt::String(),
                      bool enable = true, rt::Int color = 0xFFFFFF);
    // Makes index the current entry: one past the end wraps to the first, below 0 to the last.
    // Remeasures the touch areas, spaces the menu and places the cursor.
    void select(rt::Int index);

    // -- runs --
    // Asks before starting over a saved run; validating starts it.
    void confirmNewGame(bool custom);
    // Through the touch edition's checks (cloud synchronisation, control mode), then the exit
    // sequence and the launch of a new run.
    void startNewGame(bool custom);
    // The exit sequence: onEnd runs 0.3 s after it starts; input stays locked from here on.
    void close(rt::Fn<void()> onEnd);
    // The launch itself: the root process changes to the game, this screen fading with it.
    void launch(LaunchMode mode);

    // -- sub-menus and their return calls --
    void customModeMenu(bool forMod);
    void showOptions();
    void saveMenu();
    // Unlocks the input 0.16 s later, forgets the profile (the next menu reads the chosen slot),
    // unblurs and shows next, or the main menu.
    void onLeavingSubMenu(rt::Fn<void()> next = nullptr);
    void onLeavingSaveMenu();
    void onLeavingCustomGameMenu(bool start);
    void onLeavingOptionsMenu();

    // -- confirmations --
    void confirmExit();
    // next at once, or after a confirmation while a cloud synchronisation runs.
    void checkCloudSync(rt::Fn<void()> next);
    void confirmIgnoreCloudSync(rt::Fn<void()> next, rt::Fn<void()> onCancel = nullptr);

    // -- blur --
    void blur(std::optional<rt::Float> first = std::nullopt, std::optional<rt::Float> gain = std::nullopt) override;
    void unblur() override;

    // -- background and music --
    // Whether type (or the options' title-screen type when absent) is the licensed pack's.
    bool getTitleScreenType(std::optional<rt::Int> type = std::nullopt);
    // The background of the options' title-screen type.
    void resetTitleScreen();
    void setTitleScreen(rt::Int type);
    // Replaces the background by one of type, then restarts the music; nothing when that type is
    // already shown.
    void initTitleScreen(libs::gfx::slib::SpriteLib* lib, rt::Int type = 0);
    // Restarts the title music for a music kind (absent: the options' kind, else "Default").
    static void refreshMusic(std::optional<rt::String> kind = std::nullopt);
    // The music id the title plays for a title-screen type and a music kind.
    static rt::String titleMusicId(rt::Int titleScreenType, const rt::String& kind);

    // -- texts --
    void setMiscTexts();
    void setControlLabel();

    // -- layout --
    void calculateVspacing();
    // The spacing rule on its own: the gap between entries for the free height totalSpace, the
    // menu's outer height at no spacing, n entries, the stage height and pixel scale, and the
    // smallest gap in units of the pixel scale.
    static rt::Int vspacingFor(rt::Float totalSpace, rt::Int outer, rt::Int n, rt::Float stageH, rt::Float ps,
                               rt::Float minUnits);
    // A multi-line description of the menu flow and its entries, for debugging.
    rt::String dumpMenuItemsWrapper();

    // -- touch edition --
    void mobileStateInit();
    void mobileUIInit();
    // The platform game service's screens, from the buttons and the pad: achievements while
    // signed in; leaderboards while signed in on a system of version 14 or later (an older
    // system gets a notice instead).
    static void openAchievements();
    void openLeaderboards();
    void onMobileMainMenuReached();
    void onMobilePlayMenuReached();
    void mobileStartNewGame(rt::Fn<void()> go);
    void mobileUpdate();
    void mobileControlsUpdate();
    void setSocialInteractive(bool on);
    void setSocialVisibility(bool on);
    void updateCloudSyncIcon(bool on);
    void showLoading();
    void hideLoading(bool instant = false);
    void mobileDispose();
    void mobileClose();
    void clearMobileMenus() { setSocialInteractive(false); }
    void mobileMainMenu() {}
    void mobileOnResize() {}

    // -- overridden --
    void update() override;
    void postUpdate() override;
    void onResize() override;
    void onDispose() override;

    // -- fields --
    tool::ControllerAccess* controller = nullptr;
    g2d::Object* wrapper = nullptr;
    TitleScreenBgBase* titleScreenBg = nullptr;
    rt::Int titleScreenBgType = 2;  // 0 classic, 1 licensed pack, 2 none yet
    libs::gfx::slib::HSprite* logo = nullptr;
    ui::Text* build = nullptr;
    g2d::Flow* mainFlow = nullptr;
    g2d::Flow* menuItemsWrapper = nullptr;
    ui::Text* help = nullptr;
    rt::Array<MenuItem*>* menuItems = new rt::Array<MenuItem*>();
    libs::gfx::slib::HSprite* selection = nullptr;
    rt::Int curMenu = 0;
    bool done = false;
    User* user = nullptr;  // the current slot's profile, loaded for the play menu
    bool isMainMenu = true;
    bool isStreamEnable = false;
    rt::Float sizeFactorX = 1;
    rt::Float sizeFactorY = 1;
    rt::Float pan = 0;
    bool hadNetwork = true;
    bool firstlaunch = false;
    bool fromMainMenu = false;
    pl::ui::FadingIconButton* achIcon = nullptr;
    pl::ui::FadingIconButton* leaderIcon = nullptr;

    static TitleScreen* ME;
    static pl::LoadingLogoAnim* loading;

    // -- message ids --
    static constexpr char16_t MSG_PLAY[] = u"9639d4d6c54ea2aba9d353a0079bfb8fb4805819";
    static constexpr char16_t MSG_OPTIONS[] = u"6bf5da9c080bee3a8142586c412aa39971137eee";
    static constexpr char16_t MSG_CONTINUE[] = u"af3f3d9cf06fb52204359b8a8101387d94da4b00";
    static constexpr char16_t MSG_CONTINUE_CUSTOM[] = u"2e35a3a6a1a9486d9b0a123ce37377353a721952";
    static constexpr char16_t MSG_NEW_GAME[] = u"6d457ed5a89df0e4d877586d2c4387d1c5117228";
    static constexpr char16_t MSG_CUSTOM_GAME[] = u"e76a2b06b52554683d11269b8d78f00b5474f611";
    static constexpr char16_t MSG_SCORING[] = u"2fce0181cb4b7214d0df357485a9e589d1ef0233";
    static constexpr char16_t MSG_LOCKED_HELP[] = u"010c05625ecb81411bdfb60737215ccb46bae81c";
    static constexpr char16_t MSG_UNUSABLE_SAVE[] = u"0cce425ce5815ee14beabdbc79c1a23d7a66795e";
    static constexpr char16_t MSG_UNUSABLE_HELP[] = u"f0beb5623bae8b63a54b1611fbded866d9f0fe97";
    static constexpr char16_t MSG_SLOT_NAME[] = u"df67ffbe6baa762fc5bb13591447176f785372ee";
    static constexpr char16_t MSG_SLOT_ENTRY[] = u"6ad526a470dc80a657508f9c5ee7f1fea0792c0c";
    static constexpr char16_t MSG_NEW_GAME_CONFIRM1[] = u"606e615aa469d5fada1f5fcf3c8fac30cb1a1e2d";
    static constexpr char16_t MSG_NEW_GAME_CONFIRM2[] = u"0661f9e875394ecdd2232a07b07ad64f00aa321e";
    static constexpr char16_t MSG_EXIT_CONFIRM[] = u"e8b2a7a72748d224a03083c5067d77b84cde86ff";
    static constexpr char16_t MSG_CLOUD_SYNC_CONFIRM[] = u"ca81b81a4b850042bc095ba692faa9d287081ff0";
    static constexpr char16_t MSG_BACK[] = u"e5befb1f9671ba7f46a3b9b1f13d7833ff0dce91";
    static constexpr char16_t MSG_SIGN_IN_FAILED[] = u"53b59e7a70d3f357071addb72279f14eaa2651df";
    static constexpr char16_t MSG_CLOUD_FAILED[] = u"80c71035a4d69fcee38b60ab0d1154e218d33ab8";

protected:
    TitleScreen* construct();

private:
    void pushItem(MenuItem* item);
    void onItemPush(MenuItem* item);
    void onItemRelease(MenuItem* item);
    void validateCurrent();
    void step(rt::Int to);
    void placeControlLabel();
    void onSignedInChange(bool signedIn);
    void startCloudSync();
};

}  // namespace pr
