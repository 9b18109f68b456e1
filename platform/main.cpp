// The desktop program's entry: the launcher prepares the run, then the program initialisation
// starts the game and runs the main loop.
#include "ProgramInit.h"
#include "platform/Launcher.h"

int main(int argc, char** argv) { return platform::Launcher::main(argc, argv, [] { ProgramInit::run(); }); }
