#include "g3d/Engine.h"

#include "g3d/Buffer.h"
#include "g3d/Indexes.h"
#include "g3d/impl/GlDriver.h"
#include "g3d/impl/ManagedBuffer.h"
#include "g3d/impl/MemoryManager.h"
#include "g3d/mat/Texture.h"
#include "gcore/System.h"
#include "gcore/Timer.h"
#include "gcore/Window.h"
#include "rt/Clock.h"
#include "rt/Error.h"

namespace g3d {

Engine::Engine(bool hardware, rt::Int antiAlias)
    : Engine(createDriver(gcore::Window::getInstance(), antiAlias), hardware, antiAlias) {}

Engine::Engine(impl::Driver* driver, bool hardware, rt::Int antiAlias)
    : driver(driver), hardware(hardware), antiAlias(antiAlias) {
    fullScreen = !gcore::System::getValue(gcore::SystemValue::IsWindowed);
    window = gcore::Window::getInstance();
    if (window) window->addResizeEvent(rt::Fn<void()>::bind(this, &Engine::onWindowResize));
    lastTime = rt::Clock::stamp();
    CURRENT = this;
}

impl::Driver* Engine::createDriver(gcore::Window* window, rt::Int antiAlias) {
    return new impl::GlDriver(window ? window->window : nullptr, antiAlias);
}

void Engine::init() { driver->init(rt::Fn<void(bool)>::bind(this, &Engine::onCreate), !hardware); }

void Engine::onCreate(bool disposed) {
    CURRENT = this;
    if (autoResize && window) {
        width = window->windowWidth;
        height = window->windowHeight;
    }
    if (disposed && mem) {
        mem->onContextLost();
    } else {
        // Index buffers made by init find the manager through CURRENT: publish it first.
        mem = new impl::MemoryManager(driver);
        mem->init();
    }
    hardware = driver->hasFeature(impl::Feature::HardwareAccelerated);
    driver->setDebug(debug);
    set_fullScreen(fullScreen);
    resize(width, height);
    if (disposed)
        onContextLost();
    else
        onReady();
    ready = true;
}

void Engine::onWindowResize() {
    if (!autoResize || driver->isDisposed()) return;
    if (window && (window->windowWidth != width || window->windowHeight != height))
        resize(window->windowWidth, window->windowHeight);
    onResized();
}

void Engine::set_fullScreen(bool v) {
    fullScreen = v;
    if (mem && window && gcore::System::getValue(gcore::SystemValue::IsWindowed)) window->setFullScreen(v);
}

void Engine::resize(rt::Int w, rt::Int h) {
    width = w < 32 ? 32 : w;
    height = h < 32 ? 32 : h;
    if (!driver->isDisposed()) driver->resize(width, height);
}

void Engine::set_debug(bool d) {
    debug = d;
    driver->setDebug(d);
}

bool Engine::begin() {
    if (driver->isDisposed()) return false;
    drawCalls = drawTriangles = shaderSwitches = 0;
    // Entries a previous frame left pushed go back to the pool.
    while (targetStack) {
        TargetTmp* e = targetStack;
        targetStack = e->next;
        e->t = nullptr;
        e->next = targetTmp;
        targetTmp = e;
    }
    // A target left bound by the previous frame is released at the first drawing operation.
    needFlushTarget = currentTargetTex != nullptr;
    driver->begin(gcore::Timer::frameCount);
    if (backgroundColor) clear(*backgroundColor, 1.0, 0);
    return true;
}

void Engine::end() { driver->end(); }

void Engine::measureFps() {
    rt::Float now = rt::Clock::stamp();
    rt::Float dt = now - lastTime;
    lastTime = now;
    if (dt <= 0) return;
    rt::Float cur = 1.0 / dt;
    if (cur > realFps * 2) cur = realFps * 2;
    if (cur < realFps * 0.5) cur = realFps * 0.5;
    rt::Float f = dt * 2;
    if (f > 0.3) f = 0.3;
    realFps = realFps * (1 - f) + cur * f;
}

mat::Texture* Engine::getCurrentTarget() const { return targetStack ? targetStack->t : nullptr; }

void Engine::pushTarget(mat::Texture* tex, rt::Int layer, rt::Int mipLevel) {
    TargetTmp* e = targetTmp;
    if (e) {
        targetTmp = e->next;
        e->t = tex;
        e->next = targetStack;
        e->layer = layer;
        e->mipLevel = mipLevel;
    } else {
        e = new TargetTmp(tex, targetStack, layer, mipLevel);
    }
    targetStack = e;
    updateNeedFlush();
}

void Engine::pushTargets(rt::Array<mat::Texture*>* textures) {
    if (!nullTexture) nullTexture = new mat::Texture(1, 1, {mat::TextureFlags::NoAlloc});
    pushTarget(nullTexture);
    driver->setRenderTargets(textures);
    currentTargetTex = nullTexture;
    currentTargetLayer = 0;
    currentTargetMip = 0;
    needFlushTarget = false;
}

void Engine::popTarget() {
    TargetTmp* e = targetStack;
    if (!e) throw rt::Error(u"popTarget() with no matching pushTarget()");
    targetStack = e->next;
    updateNeedFlush();
    e->t = nullptr;
    e->next = targetTmp;
    targetTmp = e;
}

void Engine::updateNeedFlush() {
    TargetTmp* t = targetStack;
    if (!t)
        needFlushTarget = currentTargetTex != nullptr;
    else
        needFlushTarget =
            !(t->t == currentTargetTex && t->layer == currentTargetLayer && t->mipLevel == currentTargetMip);
}

void Engine::doFlushTarget() {
    TargetTmp* t = targetStack;
    if (!t) {
        driver->setRenderTarget(nullptr);
        currentTargetTex = nullptr;
    } else {
        driver->setRenderTarget(t->t, t->layer, t->mipLevel);
        currentTargetTex = t->t;
        currentTargetLayer = t->layer;
        currentTargetMip = t->mipLevel;
    }
    needFlushTarget = false;
}

void Engine::clear(std::optional<rt::Int> color, std::optional<rt::Float> depth, std::optional<rt::Int> stencil) {
    if (color) {
        rt::Int c = *color;
        tmpVector->set(((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                       (static_cast<rt::UInt>(c) >> 24) / 255.0);
    }
    flushTarget();
    driver->clear(color ? tmpVector : nullptr, depth, stencil);
}

void Engine::setRenderZone(rt::Int x, rt::Int y, rt::Int width, rt::Int height) {
    flushTarget();
    driver->setRenderZone(x, y, width, height);
}

bool Engine::selectShader(gsl::RuntimeShader* shader) {
    flushTarget();
    if (!driver->selectShader(shader)) return false;
    shaderSwitches++;
    return true;
}

void Engine::selectMaterial(mat::Pass* pass) { driver->selectMaterial(pass); }

void Engine::uploadShaderBuffers(shader::Buffers* buffers, rt::Int which) { driver->uploadShaderBuffers(buffers, which); }

bool Engine::selectBuffer(Buffer* buf) {
    if (!buf->buffer || !buf->buffer->vbuf) return false;
    flushTarget();
    driver->selectBuffer(buf);
    return true;
}

void Engine::renderBuffer(Buffer* b, Indexes* indexes, rt::Int vertPerTri, rt::Int startTri, rt::Int drawTri) {
    if (indexes->isDisposed()) return;
    for (; b; b = b->next) {
        rt::Int ntri = b->vertices / vertPerTri;
        rt::Int pos;
        if (startTri > 0) {
            if (startTri >= ntri) {
                startTri -= ntri;
                continue;
            }
            pos = startTri + b->position / vertPerTri;
            ntri -= startTri;
            startTri = 0;
        } else {
            pos = b->position / vertPerTri;
        }
        if (drawTri >= 0) {
            if (drawTri == 0) return;
            if (drawTri < ntri) {
                ntri = drawTri;
                drawTri = 0;
            } else {
                drawTri -= ntri;
            }
        }
        if (ntri >= 1 && selectBuffer(b)) {
            driver->draw(indexes->ibuf, pos * 3, ntri);
            drawTriangles += ntri;
            drawCalls++;
        }
    }
}

void Engine::renderIndexed(Buffer* b, Indexes* indexes, rt::Int startTri, rt::Int drawTri) {
    if (b->next) throw rt::Error(u"Buffer is split");
    if (indexes->isDisposed()) return;
    if (drawTri < 0) drawTri = indexes->count / 3 - startTri;
    if (drawTri > 0 && selectBuffer(b)) {
        driver->draw(indexes->ibuf, startTri * 3, drawTri);
        drawTriangles += drawTri;
        drawCalls++;
    }
}

}  // namespace g3d
