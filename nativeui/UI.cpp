#include "nativeui/UI.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "nativeui/WindowRecord.h"
#include "rt/Array.h"
#include "rt/Error.h"
#include "sdl/Sdl.h"

namespace nativeui {

namespace {

// Background, text, button border, button background, button selected.
const SDL_MessageBoxColorScheme COLOR_SCHEME = {{
    {255, 255, 255},
    {1, 1, 1},
    {150, 150, 150},
    {200, 200, 200},
    {225, 225, 225},
}};

void printBox(const rt::String& title, const rt::String& text) {
    std::fprintf(stderr, "[%s] %s\n", title.utf8(), text.utf8());
    std::fflush(stderr);
}

WindowRecord* rootRecord() {
    if (!UI::root) UI::initRoot();
    return UI::root;
}

}  // namespace

bool UI::headless = false;
bool UI::lastModalShown = false;
rt::Fn<rt::Int(WindowRecord*)> UI::showBox;
WindowRecord* UI::root = nullptr;
WindowRecord* UI::current = nullptr;
rt::Int UI::buttonCounter = 0;

void UI::initRoot() {
    root = new WindowRecord();
    root->sdlWindow = sdl::Sdl::gameWindow;
    current = root;
}

WindowRecord* UI::createLogWindow(const rt::String& title, rt::Int width, rt::Int height) {
    WindowRecord* parent = current ? current : rootRecord();
    auto* r = new WindowRecord();
    r->parent = parent;
    r->boxParent = parent->sdlWindow;
    r->title = title;
    r->width = width;
    r->height = height;
    current = r;
    buttonCounter = 0;
    return r;
}

rt::Int UI::addButton(WindowRecord* record, const rt::String& label, rt::Fn<void()> callback) {
    if (record->buttonLabels->length() >= WindowRecord::MAX_BUTTONS)
        throw rt::Error(u"A message box holds at most 3 buttons");
    rt::Int id = buttonCounter++;
    record->buttonLabels->push(label);
    record->buttonFlags->push(static_cast<rt::UInt>(id));
    record->callbacks->set(id, callback);
    return id;
}

void UI::destroyWindow(WindowRecord* record) {
    WindowRecord* parent = record->parent;
    current = (parent && parent->sdlWindow) ? parent : rootRecord();
    record->callbacks->clear();
    record->sdlWindow = nullptr;
}

rt::Int UI::runModal() {
    WindowRecord* r = current ? current : rootRecord();
    rt::Int id = showBox ? showBox(r) : showWithSdl(r);
    lastModalShown = id >= 0;
    if (id < 0) id = 0;
    rt::Fn<void()> callback = r->callbacks->get(id);
    if (callback) callback();
    return id;
}

rt::Int UI::showWithSdl(WindowRecord* r) {
    if (isHeadless()) {
        printBox(r->title, r->message);
        return -1;
    }
    rt::Int count = r->buttonLabels->length();
    SDL_MessageBoxButtonData buttons[WindowRecord::MAX_BUTTONS] = {};
    for (rt::Int i = 0; i < count; i++) {
        buttons[i].flags = (*r->buttonFlags)[i];
        buttons[i].buttonid = static_cast<int>((*r->buttonFlags)[i]);
        buttons[i].text = (*r->buttonLabels)[i].utf8();
    }
    SDL_MessageBoxData data{};
    data.flags = r->flags;
    data.window = r->boxParent;
    data.title = r->title.utf8();
    data.message = r->message.utf8();
    data.numbuttons = count;
    data.buttons = buttons;
    data.colorScheme = &COLOR_SCHEME;
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) < 0) {
        printBox(r->title, r->message);
        return -1;
    }
    return chosen;
}

rt::Int UI::dialog(const rt::String& title, const rt::String& text, rt::Int flags) {
    if (isHeadless()) {
        printBox(title, text);
        return -1;
    }
    int result = SDL_ShowSimpleMessageBox(dialogStyle(flags), title.utf8(), text.utf8(), rootRecord()->sdlWindow);
    if (result < 0) printBox(title, text);
    return result;
}

rt::UInt UI::dialogStyle(rt::Int flags) {
    if (flags & 2) return SDL_MESSAGEBOX_ERROR;
    if (flags & 1) return SDL_MESSAGEBOX_WARNING;
    return SDL_MESSAGEBOX_INFORMATION;
}

bool UI::isHeadless() {
    if (headless) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver) return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
    // Video not started: a box could only appear on a display the environment names.
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(wayland && *wayland);
}

}  // namespace nativeui
