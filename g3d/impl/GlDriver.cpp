#include "g3d/impl/GlDriver.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "g3d/Vector.h"
#include "gcore/MainLoop.h"
#include "rt/Bytes.h"
#include "sdl/Window.h"

namespace g3d::impl {

GlDriver::GlDriver(sdl::Window* window, rt::Int antiAlias) : window(window), antiAlias(antiAlias) {}

void GlDriver::init(rt::Fn<void(bool)> onCreate, bool forceSoftware) {
    gcore::MainLoop::delay([onCreate] { onCreate(false); }, 1);
}

bool GlDriver::isDisposed() { return !window || !window->glctx; }

void GlDriver::begin(rt::Int frameNumber) {
    frame = frameNumber;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
}

void GlDriver::clear(Vector* color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) {
    GLbitfield mask = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(static_cast<GLfloat>(color->x), static_cast<GLfloat>(color->y), static_cast<GLfloat>(color->z),
                     static_cast<GLfloat>(color->w));
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepthf(static_cast<GLfloat>(*depth));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        glStencilMask(0xFF);
        glClearStencil(*stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask) glClear(mask);
}

void GlDriver::end() {}

void GlDriver::present() {
    if (window) window->present();
}

void GlDriver::resize(rt::Int w, rt::Int h) {
    width = w;
    height = h;
    glViewport(0, 0, w, h);
}

rt::Bytes* GlDriver::captureRenderBuffer(rt::Int w, rt::Int h) {
    rt::Int stride = w * 4;
    rt::Bytes* raw = rt::Bytes::alloc(stride * h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw->data());
    // GL's rows start at the bottom.
    rt::Bytes* out = rt::Bytes::alloc(stride * h);
    for (rt::Int y = 0; y < h; y++) std::memcpy(out->data() + y * stride, raw->data() + (h - 1 - y) * stride, stride);
    return out;
}

}  // namespace g3d::impl
