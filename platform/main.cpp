// The desktop program's entry: the launcher prepares the run, then the program initialisation
// starts the game and runs the main loop. An input script names the game's actions; the game's
// own tables say which they are and which key each is bound to.
#include "ControlAction.h"
#include "ProgramInit.h"
#include "platform/InputScript.h"
#include "platform/Launcher.h"
#include "rt/Gc.h"
#include "tool/Controller.h"

int main(int argc, char** argv) {
    rt::init();  // the hooks below live in the collected heap
    platform::InputScript::actionNamed = [](const rt::String& name) { return ControlAction::byName(name); };
    platform::InputScript::actionName = [](rt::Int action) { return ControlAction::nameOf(action); };
    platform::InputScript::keyOfAction = [](rt::Int action) -> rt::Int {
        rt::Array<tool::Controller*>* all = tool::Controller::ALL;
        return all && all->length() > 0 ? (*all)[0]->keyOf(action) : -1;
    };
    return platform::Launcher::main(argc, argv, [] { ProgramInit::run(); });
}
