#pragma once
// The sections of the settings screens, in their fixed order. The options menu shows S_Main to
// S_Touch; the assisted-mode screen shows AM_Main and AM_Tuto. S_Mods stands for the pages of
// installed modifications, which no entry of the menu opens.
namespace ui {

enum class OptionsSection {
    S_Main,
    S_Gamepad,
    S_GamepadRebind,
    S_Keyboard,
    S_KeyboardRebind,
    S_Video,
    S_Accessibility,
    S_Sound,
    S_Lang,
    S_Food,
    S_Music,
    S_SfxVol,
    S_SfxAdv,
    S_Mods,
    S_GP,
    S_Credits,
    S_Stream,
    S_Touch,
    AM_Main,
    AM_Tuto,
};

}  // namespace ui
