#pragma once
// The root process of the game. So far it holds what the options need: the options in force and
// the audio, made in this order when the root process is created, and the loading screen.
#include "libs/Process.h"

class Audio;
class Options;
namespace ui {
class Loading;
}

class Main : public libs::Process {
public:
    // -- life cycle --
    // The root process: loads and applies the options (the language comes later, with the
    // assets), then makes the audio under itself.
    static Main* create();

    static Main* ME;

    // The interface pixel scale follows the window's size.
    void onResize() override;

    Options* options = nullptr;
    Audio* audio = nullptr;
    rt::Float pixelScale = 1;  // screen pixels per design unit of the UI
    ui::Loading* loading = nullptr;  // the loading screen, for the program's whole life once made

protected:
    Main* construct();
};
