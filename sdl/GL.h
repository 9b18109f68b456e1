#pragma once
// The OpenGL ES 3.0 calls of the engine, one thin wrapper per GL call, so that no file above
// the platform bridge includes the GL headers (whose macros clash with names of the engine,
// such as the pixel formats named after GL constants). Enumerations and object names cross as
// plain integers; a location or attribute GL does not know is -1.
//
// Every wrapper reports its own name to `onCall` when one is installed: tests count the calls
// the driver makes (a state it should not re-send shows up as an extra call). The wrappers that
// create and delete GL objects keep a tally of the objects alive (`live`): what the driver holds,
// seen from below the engine's own accounting, so that a GL object made every frame and never
// deleted shows up even when it bypasses the memory manager.
#include <cstdint>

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

    // -- call tracing --
    // Called with the wrapper's name ("texParameteri") before each GL call; null: no tracing.
    static inline void (*onCall)(const char* name) = nullptr;

    // GL objects created through these wrappers and not deleted yet, by kind. Deleting name 0
    // (which GL ignores) counts nothing.
    struct Live {
        rt::Int buffers = 0;
        rt::Int textures = 0;
        rt::Int renderbuffers = 0;
        rt::Int framebuffers = 0;
        rt::Int vertexArrays = 0;
        rt::Int shaders = 0;
        rt::Int programs = 0;
        rt::Int fences = 0;
        rt::Int total() const {
            return buffers + textures + renderbuffers + framebuffers + vertexArrays + shaders + programs + fences;
        }
    };
    static Live live;

    // -- errors and sync --
    static rt::Int getError();
    // Drops every pending error.
    static void clearErrors();
    static void finish();
    // Sends the queued commands to the GPU without waiting for them.
    static void flush();
    // A fence after every command issued so far; null when GL refuses it.
    static void* fenceSync();
    // Waits up to timeoutNs for the fence, flushing first: GL_ALREADY_SIGNALED (0x911A) or
    // GL_CONDITION_SATISFIED (0x911C) once the GPU has passed it, GL_TIMEOUT_EXPIRED (0x911B),
    // or GL_WAIT_FAILED (0x911D) when the wait cannot happen (a lost context).
    static rt::Int clientWaitSync(void* fence, std::uint64_t timeoutNs);
    static void deleteSync(void* fence);
    static void pixelStorei(rt::Int pname, rt::Int value);

    // -- shaders and programs --
    static rt::UInt createShader(rt::Int type);
    static void shaderSource(rt::UInt shader, const rt::String& source);
    static void compileShader(rt::UInt shader);
    static rt::Int getShaderParameter(rt::UInt shader, rt::Int pname);
    static void deleteShader(rt::UInt shader);
    static rt::UInt createProgram();
    static void deleteProgram(rt::UInt program);
    static void attachShader(rt::UInt program, rt::UInt shader);
    static void linkProgram(rt::UInt program);
    static rt::Int getProgramParameter(rt::UInt program, rt::Int pname);
    static void useProgram(rt::UInt program);
    static rt::Int getAttribLocation(rt::UInt program, const rt::String& name);
    static rt::Int getUniformLocation(rt::UInt program, const rt::String& name);
    // GL_INVALID_INDEX (0xFFFFFFFF) when the program has no such block.
    static rt::UInt getUniformBlockIndex(rt::UInt program, const rt::String& name);
    static void uniformBlockBinding(rt::UInt program, rt::UInt blockIndex, rt::UInt binding);
    static void uniform1i(rt::Int location, rt::Int v);
    // count: number of vec4 values.
    static void uniform4fv(rt::Int location, rt::Int count, const float* values);

    // -- vertex arrays and attributes --
    static rt::UInt createVertexArray();
    static void bindVertexArray(rt::UInt va);
    static void enableVertexAttribArray(rt::UInt index);
    static void disableVertexAttribArray(rt::UInt index);
    // stride and offset in bytes.
    static void vertexAttribPointer(rt::UInt index, rt::Int size, rt::Int type, bool normalized, rt::Int stride,
                                    rt::Int offset);
    static void vertexAttribDivisor(rt::UInt index, rt::UInt divisor);

    // -- buffers --
    static rt::UInt createBuffer();
    static void deleteBuffer(rt::UInt buffer);
    static void bindBuffer(rt::Int target, rt::UInt buffer);
    static void bindBufferBase(rt::Int target, rt::UInt index, rt::UInt buffer);
    // Storage of `bytes` bytes, no data.
    static void bufferDataSize(rt::Int target, rt::Int bytes, rt::Int usage);
    // Null when GL refuses the mapping.
    static void* mapBufferRange(rt::Int target, rt::Int offset, rt::Int length, rt::Int access);
    static bool unmapBuffer(rt::Int target);

    // -- render state --
    static void enable(rt::Int cap);
    static void disable(rt::Int cap);
    static void cullFace(rt::Int face);
    static void blendFunc(rt::Int src, rt::Int dst);
    static void blendFuncSeparate(rt::Int src, rt::Int dst, rt::Int alphaSrc, rt::Int alphaDst);
    static void blendEquation(rt::Int mode);
    static void blendEquationSeparate(rt::Int mode, rt::Int alphaMode);
    static void depthMask(bool write);
    static void depthFunc(rt::Int func);
    static void colorMask(bool r, bool g, bool b, bool a);
    static void stencilOpSeparate(rt::Int face, rt::Int stencilFail, rt::Int depthFail, rt::Int pass);
    static void stencilFuncSeparate(rt::Int face, rt::Int func, rt::Int ref, rt::UInt mask);
    static void stencilMaskSeparate(rt::Int face, rt::UInt mask);
    static void viewport(rt::Int x, rt::Int y, rt::Int width, rt::Int height);
    static void scissor(rt::Int x, rt::Int y, rt::Int width, rt::Int height);

    // -- clearing and drawing --
    static void clearColor(float r, float g, float b, float a);
    static void clearDepthf(float depth);
    static void clearStencil(rt::Int s);
    static void clear(rt::Int mask);
    // offset: byte offset into the bound element array buffer.
    static void drawElements(rt::Int mode, rt::Int count, rt::Int type, rt::Int offset);

    // -- textures --
    static rt::UInt createTexture();
    static void deleteTexture(rt::UInt texture);
    static void activeTexture(rt::Int unit);
    static void bindTexture(rt::Int target, rt::UInt texture);
    static void texParameteri(rt::Int target, rt::Int pname, rt::Int value);
    static void texImage2D(rt::Int target, rt::Int level, rt::Int internalFormat, rt::Int width, rt::Int height,
                           rt::Int border, rt::Int format, rt::Int type, const void* pixels);
    static void texImage3D(rt::Int target, rt::Int level, rt::Int internalFormat, rt::Int width, rt::Int height,
                           rt::Int depth, rt::Int border, rt::Int format, rt::Int type, const void* pixels);
    static void compressedTexImage2D(rt::Int target, rt::Int level, rt::Int internalFormat, rt::Int width,
                                     rt::Int height, rt::Int border, rt::Int bytes, const void* data);
    static void generateMipmap(rt::Int target);

    // -- framebuffers and renderbuffers --
    static rt::UInt createFramebuffer();
    static void bindFramebuffer(rt::Int target, rt::UInt framebuffer);
    static void framebufferTexture2D(rt::Int target, rt::Int attachment, rt::Int texTarget, rt::UInt texture,
                                     rt::Int level);
    static void framebufferTextureLayer(rt::Int target, rt::Int attachment, rt::UInt texture, rt::Int level,
                                        rt::Int layer);
    static void framebufferRenderbuffer(rt::Int target, rt::Int attachment, rt::Int rbTarget, rt::UInt renderbuffer);
    static void drawBuffers(rt::Int count, const rt::Int* buffers);
    static rt::UInt createRenderbuffer();
    static void deleteRenderbuffer(rt::UInt renderbuffer);
    static void bindRenderbuffer(rt::Int target, rt::UInt renderbuffer);
    static void renderbufferStorage(rt::Int target, rt::Int format, rt::Int width, rt::Int height);
    static void readPixels(rt::Int x, rt::Int y, rt::Int width, rt::Int height, rt::Int format, rt::Int type,
                           void* pixels);
};

}  // namespace sdl
