#pragma once
// The game's debug console and its flag set. Named flags switch parts of the interface off for
// captures and tests; many widgets test them every frame. A flag is on while its name is in
// `flags`, whatever value is stored with it, and every flag reads as off while there is no
// console at all.
#include "g2d/Console.h"
#include "rt/Map.h"
#include "rt/String.h"

namespace ui {

class Console : public g2d::Console {
public:
    // -- life cycle --
    Console() = default;
    // The engine console with an empty flag set but for HIDE_DEBUG; becomes ME.
    static Console* create(g2d::Font* font, g2d::Object* parent = nullptr) {
        return (new Console())->construct(font, parent);
    }

    // -- flags --
    // On when the console exists and holds the name.
    static bool hasFlag(const rt::String& name) { return ME && ME->flags->exists(name); }
    void setFlag(const rt::String& name) { flags->set(name, true); }
    // Removes the name; storing false would leave the flag on.
    void clearFlag(const rt::String& name) { flags->remove(name); }

    // -- overridden --
    // Leaving the scene ends the console's reign: ME is cleared (when it is this console).
    void onRemove() override;

    static Console* ME;

    static const rt::String HIDE_UI;
    static const rt::String HIDE_DEBUG;
    static const rt::String HIDE_CONSOLE;
    static const rt::String VP;
    static const rt::String SCREENSHOT_MODE;

    rt::Map<rt::String, bool>* flags = nullptr;

protected:
    Console* construct(g2d::Font* font, g2d::Object* parent);
};

}  // namespace ui
