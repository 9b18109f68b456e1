#pragma once
// The game's debug console and its flag set. Named flags switch parts of the interface off for
// captures and tests; many widgets test them every frame. A flag is on while its name is in
// `flags`, whatever value is stored with it, and every flag reads as off while there is no
// console at all.
//
// The console is the engine console drawn above everything on the root process's layers,
// opened only by Ctrl+Shift+F1. It always carries the information, interface and capture
// commands; the cheats and test tools come only when the options hold a debug section. Once
// made, it writes the program's trace output.
#include "g2d/Console.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace ui {

class Console : public g2d::Console {
public:
    // Keys of the opening chord: Ctrl+Shift+F1.
    static constexpr rt::Int KEY_F1 = 112;

    // -- life cycle --
    Console() = default;
    // The console in the font given (the small interface font without one), added to `parent`,
    // else to the root process's layers at the debug depth when there is a root process; becomes
    // ME with HIDE_DEBUG set.
    static Console* create(g2d::Font* font = nullptr, g2d::Object* parent = nullptr) {
        return (new Console())->construct(font, parent);
    }

    // -- flags --
    // On when the console exists and holds the name.
    static bool hasFlag(const rt::String& name) { return ME && ME->flags->exists(name); }
    void setFlag(const rt::String& name) { flags->set(name, true); }
    // Removes the name; storing false would leave the flag on.
    void clearFlag(const rt::String& name) { flags->remove(name); }

    // -- output --
    // An error line that should stay readable. The engine console writes its lines to the
    // standard output and keeps no on-screen log, so there is no display time to lengthen.
    void logError(const rt::String& text);

    // -- flags applied --
    // Windows (and with them tooltips) show their roots only without HIDE_UI; the console
    // shows only without HIDE_UI and HIDE_CONSOLE.
    void updateUIVisibility();
    // Installs the cheat and test commands; only once.
    void activateDebug();

    // -- overridden --
    // Leaving the scene ends the console's reign: ME is cleared (when it is this console).
    void onRemove() override;
    // Ctrl+Shift+F1 opens the hidden console; other key-downs and typed text are not the
    // console's business here; every other event goes to the engine console.
    void onEvent(gcore::Event* e) override;

    static Console* ME;

    static const rt::String HIDE_UI;
    static const rt::String HIDE_DEBUG;
    static const rt::String HIDE_CONSOLE;
    static const rt::String VP;
    static const rt::String SCREENSHOT_MODE;

    rt::Map<rt::String, bool>* flags = nullptr;
    bool debugActive = false;  // activateDebug has run

protected:
    Console* construct(g2d::Font* font, g2d::Object* parent);

private:
    void addPermanentCommands();
    // Turns a capture preset on (all its flags) when its test flag is absent, else off.
    bool togglePreset(const rt::String& testFlag, std::initializer_list<const char16_t*> names);
    void printUIState();
    void printLifeScalingTable();
    void writeMemoryDump();
    rt::String versionLine();
};

}  // namespace ui
