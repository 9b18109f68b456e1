#include "Main.h"

#include "Audio.h"
#include "Options.h"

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
