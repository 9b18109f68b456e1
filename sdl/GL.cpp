#include "sdl/GL.h"

#include <GLES3/gl3.h>

#include <cstdint>

#include "rt/Error.h"
#include "rt/Gc.h"

// Reports the wrapper's name to the tracing hook, if any.
#define VV_GL_CALL(name) \
    if (onCall) onCall(name)

namespace sdl {

GL::Live GL::live;

namespace {

GLenum en(rt::Int v) { return static_cast<GLenum>(v); }

}  // namespace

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
    VV_GL_CALL("getShaderInfoLog");
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return rt::String::empty();
    auto* text = static_cast<char*>(rt::gcAllocAtomic(static_cast<std::size_t>(length) + 1));
    glGetShaderInfoLog(shader, length, nullptr, text);
    return rt::String::fromUtf8(text);
}

rt::String GL::getProgramInfoLog(rt::UInt program) {
    VV_GL_CALL("getProgramInfoLog");
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) return rt::String::empty();
    auto* text = static_cast<char*>(rt::gcAllocAtomic(static_cast<std::size_t>(length) + 1));
    glGetProgramInfoLog(program, length, nullptr, text);
    return rt::String::fromUtf8(text);
}

rt::Int GL::getError() {
    VV_GL_CALL("getError");
    return static_cast<rt::Int>(glGetError());
}

void GL::clearErrors() {
    // A context has a handful of error flags at most; a lost context answers its own error forever.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
}

void GL::finish() {
    VV_GL_CALL("finish");
    glFinish();
}

void GL::flush() {
    VV_GL_CALL("flush");
    glFlush();
}

void* GL::fenceSync() {
    VV_GL_CALL("fenceSync");
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (fence) live.fences++;
    return fence;
}

rt::Int GL::clientWaitSync(void* fence, std::uint64_t timeoutNs) {
    VV_GL_CALL("clientWaitSync");
    return static_cast<rt::Int>(glClientWaitSync(static_cast<GLsync>(fence), GL_SYNC_FLUSH_COMMANDS_BIT, timeoutNs));
}

void GL::deleteSync(void* fence) {
    VV_GL_CALL("deleteSync");
    if (!fence) return;
    glDeleteSync(static_cast<GLsync>(fence));
    live.fences--;
}

void GL::pixelStorei(rt::Int pname, rt::Int value) {
    VV_GL_CALL("pixelStorei");
    glPixelStorei(en(pname), value);
}

rt::UInt GL::createShader(rt::Int type) {
    VV_GL_CALL("createShader");
    GLuint shader = glCreateShader(en(type));
    if (shader) live.shaders++;
    return shader;
}

void GL::shaderSource(rt::UInt shader, const rt::String& source) {
    VV_GL_CALL("shaderSource");
    const char* text = source.utf8();
    glShaderSource(shader, 1, &text, nullptr);
}

void GL::compileShader(rt::UInt shader) {
    VV_GL_CALL("compileShader");
    glCompileShader(shader);
}

rt::Int GL::getShaderParameter(rt::UInt shader, rt::Int pname) {
    VV_GL_CALL("getShaderParameter");
    GLint v = 0;
    glGetShaderiv(shader, en(pname), &v);
    return v;
}

void GL::deleteShader(rt::UInt shader) {
    VV_GL_CALL("deleteShader");
    if (!shader) return;
    glDeleteShader(shader);
    live.shaders--;
}

rt::UInt GL::createProgram() {
    VV_GL_CALL("createProgram");
    GLuint program = glCreateProgram();
    if (program) live.programs++;
    return program;
}

void GL::deleteProgram(rt::UInt program) {
    VV_GL_CALL("deleteProgram");
    if (!program) return;
    glDeleteProgram(program);
    live.programs--;
}

void GL::attachShader(rt::UInt program, rt::UInt shader) {
    VV_GL_CALL("attachShader");
    glAttachShader(program, shader);
}

void GL::linkProgram(rt::UInt program) {
    VV_GL_CALL("linkProgram");
    glLinkProgram(program);
}

rt::Int GL::getProgramParameter(rt::UInt program, rt::Int pname) {
    VV_GL_CALL("getProgramParameter");
    GLint v = 0;
    glGetProgramiv(program, en(pname), &v);
    return v;
}

void GL::useProgram(rt::UInt program) {
    VV_GL_CALL("useProgram");
    glUseProgram(program);
}

rt::Int GL::getAttribLocation(rt::UInt program, const rt::String& name) {
    VV_GL_CALL("getAttribLocation");
    return glGetAttribLocation(program, name.utf8());
}

rt::Int GL::getUniformLocation(rt::UInt program, const rt::String& name) {
    VV_GL_CALL("getUniformLocation");
    return glGetUniformLocation(program, name.utf8());
}

rt::UInt GL::getUniformBlockIndex(rt::UInt program, const rt::String& name) {
    VV_GL_CALL("getUniformBlockIndex");
    return glGetUniformBlockIndex(program, name.utf8());
}

void GL::uniformBlockBinding(rt::UInt program, rt::UInt blockIndex, rt::UInt binding) {
    VV_GL_CALL("uniformBlockBinding");
    glUniformBlockBinding(program, blockIndex, binding);
}

void GL::uniform1i(rt::Int location, rt::Int v) {
    VV_GL_CALL("uniform1i");
    glUniform1i(location, v);
}

void GL::uniform4fv(rt::Int location, rt::Int count, const float* values) {
    VV_GL_CALL("uniform4fv");
    glUniform4fv(location, count, values);
}

rt::UInt GL::createVertexArray() {
    VV_GL_CALL("createVertexArray");
    GLuint va = 0;
    glGenVertexArrays(1, &va);
    if (va) live.vertexArrays++;
    return va;
}

void GL::bindVertexArray(rt::UInt va) {
    VV_GL_CALL("bindVertexArray");
    glBindVertexArray(va);
}

void GL::enableVertexAttribArray(rt::UInt index) {
    VV_GL_CALL("enableVertexAttribArray");
    glEnableVertexAttribArray(index);
}

void GL::disableVertexAttribArray(rt::UInt index) {
    VV_GL_CALL("disableVertexAttribArray");
    glDisableVertexAttribArray(index);
}

void GL::vertexAttribPointer(rt::UInt index, rt::Int size, rt::Int type, bool normalized, rt::Int stride,
                             rt::Int offset) {
    VV_GL_CALL("vertexAttribPointer");
    glVertexAttribPointer(index, size, en(type), normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset)));
}

void GL::vertexAttribDivisor(rt::UInt index, rt::UInt divisor) {
    VV_GL_CALL("vertexAttribDivisor");
    glVertexAttribDivisor(index, divisor);
}

rt::UInt GL::createBuffer() {
    VV_GL_CALL("createBuffer");
    GLuint b = 0;
    glGenBuffers(1, &b);
    if (b) live.buffers++;
    return b;
}

void GL::deleteBuffer(rt::UInt buffer) {
    VV_GL_CALL("deleteBuffer");
    if (!buffer) return;
    glDeleteBuffers(1, &buffer);
    live.buffers--;
}

void GL::bindBuffer(rt::Int target, rt::UInt buffer) {
    VV_GL_CALL("bindBuffer");
    glBindBuffer(en(target), buffer);
}

void GL::bindBufferBase(rt::Int target, rt::UInt index, rt::UInt buffer) {
    VV_GL_CALL("bindBufferBase");
    glBindBufferBase(en(target), index, buffer);
}

void GL::bufferDataSize(rt::Int target, rt::Int bytes, rt::Int usage) {
    VV_GL_CALL("bufferData");
    glBufferData(en(target), bytes, nullptr, en(usage));
}

void* GL::mapBufferRange(rt::Int target, rt::Int offset, rt::Int length, rt::Int access) {
    VV_GL_CALL("mapBufferRange");
    return glMapBufferRange(en(target), offset, length, static_cast<GLbitfield>(access));
}

bool GL::unmapBuffer(rt::Int target) {
    VV_GL_CALL("unmapBuffer");
    return glUnmapBuffer(en(target)) == GL_TRUE;
}

void GL::enable(rt::Int cap) {
    VV_GL_CALL("enable");
    glEnable(en(cap));
}

void GL::disable(rt::Int cap) {
    VV_GL_CALL("disable");
    glDisable(en(cap));
}

void GL::cullFace(rt::Int face) {
    VV_GL_CALL("cullFace");
    glCullFace(en(face));
}

void GL::blendFunc(rt::Int src, rt::Int dst) {
    VV_GL_CALL("blendFunc");
    glBlendFunc(en(src), en(dst));
}

void GL::blendFuncSeparate(rt::Int src, rt::Int dst, rt::Int alphaSrc, rt::Int alphaDst) {
    VV_GL_CALL("blendFuncSeparate");
    glBlendFuncSeparate(en(src), en(dst), en(alphaSrc), en(alphaDst));
}

void GL::blendEquation(rt::Int mode) {
    VV_GL_CALL("blendEquation");
    glBlendEquation(en(mode));
}

void GL::blendEquationSeparate(rt::Int mode, rt::Int alphaMode) {
    VV_GL_CALL("blendEquationSeparate");
    glBlendEquationSeparate(en(mode), en(alphaMode));
}

void GL::depthMask(bool write) {
    VV_GL_CALL("depthMask");
    glDepthMask(write ? GL_TRUE : GL_FALSE);
}

void GL::depthFunc(rt::Int func) {
    VV_GL_CALL("depthFunc");
    glDepthFunc(en(func));
}

void GL::colorMask(bool r, bool g, bool b, bool a) {
    VV_GL_CALL("colorMask");
    glColorMask(r ? GL_TRUE : GL_FALSE, g ? GL_TRUE : GL_FALSE, b ? GL_TRUE : GL_FALSE, a ? GL_TRUE : GL_FALSE);
}

void GL::stencilOpSeparate(rt::Int face, rt::Int stencilFail, rt::Int depthFail, rt::Int pass) {
    VV_GL_CALL("stencilOpSeparate");
    glStencilOpSeparate(en(face), en(stencilFail), en(depthFail), en(pass));
}

void GL::stencilFuncSeparate(rt::Int face, rt::Int func, rt::Int ref, rt::UInt mask) {
    VV_GL_CALL("stencilFuncSeparate");
    glStencilFuncSeparate(en(face), en(func), ref, mask);
}

void GL::stencilMaskSeparate(rt::Int face, rt::UInt mask) {
    VV_GL_CALL("stencilMaskSeparate");
    glStencilMaskSeparate(en(face), mask);
}

void GL::viewport(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    VV_GL_CALL("viewport");
    glViewport(x, y, width, height);
}

void GL::scissor(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    VV_GL_CALL("scissor");
    glScissor(x, y, width, height);
}

void GL::clearColor(float r, float g, float b, float a) {
    VV_GL_CALL("clearColor");
    glClearColor(r, g, b, a);
}

void GL::clearDepthf(float depth) {
    VV_GL_CALL("clearDepthf");
    glClearDepthf(depth);
}

void GL::clearStencil(rt::Int s) {
    VV_GL_CALL("clearStencil");
    glClearStencil(s);
}

void GL::clear(rt::Int mask) {
    VV_GL_CALL("clear");
    glClear(static_cast<GLbitfield>(mask));
}

void GL::drawElements(rt::Int mode, rt::Int count, rt::Int type, rt::Int offset) {
    VV_GL_CALL("drawElements");
    glDrawElements(en(mode), count, en(type), reinterpret_cast<const void*>(static_cast<std::intptr_t>(offset)));
}

rt::UInt GL::createTexture() {
    VV_GL_CALL("createTexture");
    GLuint t = 0;
    glGenTextures(1, &t);
    if (t) live.textures++;
    return t;
}

void GL::deleteTexture(rt::UInt texture) {
    VV_GL_CALL("deleteTexture");
    if (!texture) return;
    glDeleteTextures(1, &texture);
    live.textures--;
}

void GL::activeTexture(rt::Int unit) {
    VV_GL_CALL("activeTexture");
    glActiveTexture(en(unit));
}

void GL::bindTexture(rt::Int target, rt::UInt texture) {
    VV_GL_CALL("bindTexture");
    glBindTexture(en(target), texture);
}

void GL::texParameteri(rt::Int target, rt::Int pname, rt::Int value) {
    VV_GL_CALL("texParameteri");
    glTexParameteri(en(target), en(pname), value);
}

void GL::texImage2D(rt::Int target, rt::Int level, rt::Int internalFormat, rt::Int width, rt::Int height,
                    rt::Int border, rt::Int format, rt::Int type, const void* pixels) {
    VV_GL_CALL("texImage2D");
    glTexImage2D(en(target), level, internalFormat, width, height, border, en(format), en(type), pixels);
}

void GL::texImage3D(rt::Int target, rt::Int level, rt::Int internalFormat, rt::Int width, rt::Int height,
                    rt::Int depth, rt::Int border, rt::Int format, rt::Int type, const void* pixels) {
    VV_GL_CALL("texImage3D");
    glTexImage3D(en(target), level, internalFormat, width, height, depth, border, en(format), en(type), pixels);
}

void GL::compressedTexImage2D(rt::Int target, rt::Int level, rt::Int internalFormat, rt::Int width, rt::Int height,
                              rt::Int border, rt::Int bytes, const void* data) {
    VV_GL_CALL("compressedTexImage2D");
    glCompressedTexImage2D(en(target), level, en(internalFormat), width, height, border, bytes, data);
}

void GL::generateMipmap(rt::Int target) {
    VV_GL_CALL("generateMipmap");
    glGenerateMipmap(en(target));
}

rt::UInt GL::createFramebuffer() {
    VV_GL_CALL("createFramebuffer");
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    if (fb) live.framebuffers++;
    return fb;
}

void GL::bindFramebuffer(rt::Int target, rt::UInt framebuffer) {
    VV_GL_CALL("bindFramebuffer");
    glBindFramebuffer(en(target), framebuffer);
}

void GL::framebufferTexture2D(rt::Int target, rt::Int attachment, rt::Int texTarget, rt::UInt texture,
                              rt::Int level) {
    VV_GL_CALL("framebufferTexture2D");
    glFramebufferTexture2D(en(target), en(attachment), en(texTarget), texture, level);
}

void GL::framebufferTextureLayer(rt::Int target, rt::Int attachment, rt::UInt texture, rt::Int level,
                                 rt::Int layer) {
    VV_GL_CALL("framebufferTextureLayer");
    glFramebufferTextureLayer(en(target), en(attachment), texture, level, layer);
}

void GL::framebufferRenderbuffer(rt::Int target, rt::Int attachment, rt::Int rbTarget, rt::UInt renderbuffer) {
    VV_GL_CALL("framebufferRenderbuffer");
    glFramebufferRenderbuffer(en(target), en(attachment), en(rbTarget), renderbuffer);
}

void GL::drawBuffers(rt::Int count, const rt::Int* buffers) {
    VV_GL_CALL("drawBuffers");
    static_assert(sizeof(rt::Int) == sizeof(GLenum));
    glDrawBuffers(count, reinterpret_cast<const GLenum*>(buffers));
}

rt::UInt GL::createRenderbuffer() {
    VV_GL_CALL("createRenderbuffer");
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    if (rb) live.renderbuffers++;
    return rb;
}

void GL::deleteRenderbuffer(rt::UInt renderbuffer) {
    VV_GL_CALL("deleteRenderbuffer");
    if (!renderbuffer) return;
    glDeleteRenderbuffers(1, &renderbuffer);
    live.renderbuffers--;
}

void GL::bindRenderbuffer(rt::Int target, rt::UInt renderbuffer) {
    VV_GL_CALL("bindRenderbuffer");
    glBindRenderbuffer(en(target), renderbuffer);
}

void GL::renderbufferStorage(rt::Int target, rt::Int format, rt::Int width, rt::Int height) {
    VV_GL_CALL("renderbufferStorage");
    glRenderbufferStorage(en(target), en(format), width, height);
}

void GL::readPixels(rt::Int x, rt::Int y, rt::Int width, rt::Int height, rt::Int format, rt::Int type,
                    void* pixels) {
    VV_GL_CALL("readPixels");
    glReadPixels(x, y, width, height, en(format), en(type), pixels);
}

}  // namespace sdl
