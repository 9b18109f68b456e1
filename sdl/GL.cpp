#include "sdl/GL.h"

#include <GLES3/gl3.h>

#include "rt/Error.h"
#include "rt/Gc.h"

namespace sdl {

rt::String GL::getParameter(rt::Int name) {
    switch (name) {
        case GL_VENDOR:
        case GL_RENDERER:
        case GL_VERSION:
        case GL_SHADING_LANGUAGE_VERSION: {
            const GLubyte* s = glGetString(static_cast<GLenum>(name));
            return s ? rt::String::fromUtf8(reinterpret_cast<const char*>(s)) : rt::String();
        }
        default: throw rt::Error(u"Not implemented");
    }
}

rt::String GL::getShaderInfoLog(rt::UInt shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return rt::String::empty();
    auto* text = static_cast<char*>(rt::gcAllocAtomic(static_cast<std::size_t>(length) + 1));
    glGetShaderInfoLog(shader, length, nullptr, text);
    return rt::String::fromUtf8(text);
}

rt::String GL::getProgramInfoLog(rt::UInt program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return rt::String::empty();
    auto* text = static_cast<char*>(rt::gcAllocAtomic(static_cast<std::size_t>(length) + 1));
    glGetProgramInfoLog(program, length, nullptr, text);
    return rt::String::fromUtf8(text);
}

}  // namespace sdl
