#include "Main.h"

#include "Audio.h"
#include "Options.h"
#include "gcore/Window.h"
#include "ui/Process.h"

Main* Main::ME = nullptr;

// -- life cycle --

Main* Main::create() { return (new Main())->construct(); }

Main* Main::construct() {
    Process::construct(nullptr);
    ME = this;
    name = u"Main";
    options = Options::loadAndApply(true);
    audio = Audio::create(this);
    return this;
}

void Main::onResize() {
    if (gcore::Window* w = gcore::Window::getInstance()) {
        pixelScale = ui::Process::pixelScaleFor(w->get_width(), w->get_height());
    }
}
