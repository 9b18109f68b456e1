// Sound end to end on a real OpenAL device: opens the sample pack, lets the sound manager start
// over the default device (OpenAL Soft's null output under ALSOFT_DRIVERS=null: it mixes in real
// time and plays nothing aloud), plays a short Ogg sound and the streamed music through the
// main-loop events as the game's frame loop would, and checks that the sound was heard on a
// source and ended on time, and that the music streamed. The process status tells the result.
//
//   sound_demo                   the run above: a device must be found
//   sound_demo --expect-virtual  no device (ALSOFT_DRIVERS names none): the manager must run
//                                virtual, and the sound must still end on time
#include <time.h>

#include <cstdio>
#include <cstring>

#include "gcore/MainLoop.h"
#include "gcore/Res.h"
#include "gcore/res/Any.h"
#include "gcore/res/Sound.h"
#include "gcore/snd/Buffer.h"
#include "gcore/snd/Channel.h"
#include "gcore/snd/Manager.h"
#include "gcore/snd/Source.h"
#include "mobile/FS.h"
#include "mobile/Res.h"
#include "rt/Clock.h"
#include "rt/Error.h"
#include "rt/Gc.h"

namespace {

[[noreturn]] void fail(const char* what) { throw rt::Error(u"sound demo: " + rt::String::fromUtf8(what)); }

// One pass of the frame loop's events, then the rest of a 60th of a second.
void pass() {
    gcore::MainLoop::runPendingEvents();
    timespec t = {0, 16666666};
    nanosleep(&t, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    bool expectVirtual = argc > 1 && std::strcmp(argv[1], "--expect-virtual") == 0;
    try {
        mobile::Res::initPak(mobile::FS::getResourcePath() + u"/res");
        gcore::snd::Manager* manager = gcore::snd::Manager::get();
        if ((manager->driver == nullptr) != expectVirtual)
            fail(expectVirtual ? "a device was found" : "no sound device: run with ALSOFT_DRIVERS=null");

        gcore::res::Sound* boom = gcore::Res::load(u"sfx/env/explode.ogg")->toSound();
        gcore::snd::Channel* c = boom->play();
        rt::Float started = rt::Clock::stamp();
        rt::Float endedAfter = -1;
        c->onEnd = [&endedAfter, started] { endedAfter = rt::Clock::stamp() - started; };
        bool heard = false;
        for (int i = 0; i < 300 && endedAfter < 0; i++) {
            pass();
            if (c->source && !c->isVirtual) heard = true;
        }
        if (endedAfter < 0) fail("the sound never ended");
        if (endedAfter < 0.75 || endedAfter > 2.5) fail("the sound did not end on time");
        if (heard == expectVirtual) fail(heard ? "a source played without a device" : "the sound never had a source");
        if (c->manager) fail("the ended sound kept its channel");

        gcore::res::Sound* music = gcore::Res::load(u"music/sample_loop.ogg")->toSound();
        gcore::snd::Channel* m = music->play(true);
        bool streamed = false;
        for (int i = 0; i < 90; i++) {
            pass();
            if (m->source && !m->source->buffers->isEmpty() && m->source->buffers->first()->isStream) streamed = true;
        }
        if (m->position < 1.0) fail("the music did not move on");
        if (streamed == expectVirtual) fail("the music did not stream as expected");
        music->stop();
        std::printf("sound demo: explode.ogg ended after %.2f s %s; the music reached %.2f s%s\n", endedAfter,
                    heard ? "on a device source" : "virtually", m->position, streamed ? ", streamed" : "");
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
