#include "Boot.h"

Boot* Boot::ME = nullptr;
