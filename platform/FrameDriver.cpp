#include "platform/FrameDriver.h"

#include <SDL.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

#include "g3d/Engine.h"
#include "g3d/impl/Driver.h"
#include "g3d/impl/MemoryManager.h"
#include "gcore/MainEvent.h"
#include "gcore/MainLoop.h"
#include "gcore/System.h"
#include "platform/InputScript.h"
#include "platform/Screenshot.h"
#include "rt/Bytes.h"
#include "rt/File.h"
#include "rt/Gc.h"
#include "sdl/GL.h"

namespace platform {

namespace {

// Seconds on the machine's own monotonic clock: a headless run's game clock is driven by the
// launcher and says nothing about how long a pass really took.
rt::Float machineSeconds() {
    return std::chrono::duration<rt::Float>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Resident memory of the process now and at its peak, in KiB; 0 where the system does not say.
void residentKb(long& now, long& peak) {
    now = peak = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        long size = 0, resident = 0;
        if (std::fscanf(f, "%ld %ld", &size, &resident) == 2) now = resident * (sysconf(_SC_PAGESIZE) / 1024);
        std::fclose(f);
    }
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
        std::fclose(f);
    }
}

}  // namespace

const char* const FrameDriver::REPORT_HEADER =
    "frame,rss_kb,peak_rss_kb,gc_heap_kb,gc_used_kb,vertex_buffers,index_buffers,textures,targets,depth_buffers,"
    "buffer_bytes,texture_bytes,target_bytes,gl_objects,ms_per_frame";

FrameDriver* FrameDriver::install(rt::Int frames, rt::String screenshot, rt::String memoryReport) {
    auto* d = new FrameDriver();
    d->frames = frames;
    d->screenshot = screenshot;
    d->memoryReport = memoryReport;
    if (!memoryReport.isNull()) rt::File::saveText(memoryReport, rt::String::fromUtf8(REPORT_HEADER) + u"\n");
    d->reportTime = machineSeconds();
    FrameDriver* self = d;
    d->wrapper = [self] {
        self->inner();
        self->afterFrame();
    };
    // The lowest priority: after every other event of the pass, right before the frame.
    gcore::MainLoop::add([self] { self->watch(); }, std::numeric_limits<rt::Int>::min())->isBlocking = false;
    return d;
}

void FrameDriver::watch() {
    // Before the pass reads its events: the events of the pass about to run.
    if (script) script->feed(count + 1);
    rt::Fn<void()> current = gcore::System::getCurrentLoop();
    if (current.isNull() || current == wrapper) return;
    inner = current;
    gcore::System::setLoop(wrapper);
}

void FrameDriver::afterFrame() {
    count++;
    if (!memoryReport.isNull() && (count % REPORT_EVERY == 0 || count == frames)) report();
    if (frames < 0 || count != frames) return;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    // The frame is drawn and not yet presented: its pixels are still in the back buffer.
    if (!screenshot.isNull() && engine && engine->ready) {
        rt::Bytes* pixels = engine->driver->captureRenderBuffer(engine->width, engine->height);
        Screenshot::save(screenshot, pixels, engine->width, engine->height);
    }
    std::printf("quitting after %d frames\n", static_cast<int>(count));
    std::fflush(stdout);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void FrameDriver::report() {
    long rss = 0, peak = 0;
    residentKb(rss, peak);
    g3d::impl::MemoryManager::Stats gpu;
    g3d::Engine* engine = g3d::Engine::CURRENT;
    if (engine && engine->mem) gpu = engine->mem->stats();
    rt::Float now = machineSeconds();
    rt::Float ms = count > reportCount ? (now - reportTime) * 1000 / static_cast<rt::Float>(count - reportCount) : 0;
    reportTime = now;
    reportCount = count;
    char line[256];
    std::snprintf(line, sizeof line, "%d,%ld,%ld,%ld,%ld,%d,%d,%d,%d,%d,%.0f,%.0f,%.0f,%d,%.3f\n", static_cast<int>(count), rss, peak,
                 static_cast<long>(rt::heapSize() / 1024), static_cast<long>(rt::heapBytesInUse() / 1024),
                 static_cast<int>(gpu.vertexBuffers),
                 static_cast<int>(gpu.indexBuffers), static_cast<int>(gpu.textures), static_cast<int>(gpu.targets),
                 static_cast<int>(gpu.depthBuffers), gpu.bufferBytes, gpu.textureBytes, gpu.targetBytes,
                 static_cast<int>(sdl::GL::live.total()), ms);
    rt::File::appendBytes(memoryReport, rt::Bytes::ofText(rt::String::fromUtf8(line)));
}

}  // namespace platform
