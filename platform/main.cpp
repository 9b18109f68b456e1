// The desktop program's entry.
#include "platform/Launcher.h"

int main(int argc, char** argv) { return platform::Launcher::main(argc, argv); }
