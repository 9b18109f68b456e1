#include "Main.h"

Main* Main::ME = nullptr;
