#pragma once
// The few GL queries the platform bridge makes itself: the driver's strings and the info logs
// of the context test, converted from UTF-8.
#include "rt/String.h"
#include "rt/Types.h"

namespace sdl {

class GL {
public:
    // GL_VENDOR (0x1F00), GL_RENDERER (0x1F01), GL_VERSION (0x1F02) or
    // GL_SHADING_LANGUAGE_VERSION (0x8B8C); null when the driver gives none. Any other name
    // throws "Not implemented".
    static rt::String getParameter(rt::Int name);
    static rt::String getShaderInfoLog(rt::UInt shader);
    static rt::String getProgramInfoLog(rt::UInt program);
};

}  // namespace sdl
