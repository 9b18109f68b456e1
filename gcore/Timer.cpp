#include "gcore/Timer.h"

#include "rt/Clock.h"

namespace gcore {

rt::Float Timer::wantedFPS = 60;
rt::Float Timer::maxDeltaTime = 0.5;
rt::Float Timer::smoothFactor = 0.95;
rt::Float Timer::lastTimeStamp = rt::Clock::stamp();
rt::Float Timer::elapsedTime = 0;
rt::Int Timer::frameCount = 0;
rt::Float Timer::dt = 1 / 60.0;
rt::Float Timer::currentDT = 1 / 60.0;

void Timer::update() {
    frameCount++;
    rt::Float now = rt::Clock::stamp();
    elapsedTime = now - lastTimeStamp;
    lastTimeStamp = now;
    if (elapsedTime < maxDeltaTime)
        currentDT = elapsedTime + smoothFactor * (currentDT - elapsedTime);
    else
        elapsedTime = 1 / wantedFPS;
    dt = currentDT;
}

rt::Float Timer::fps() { return 1 / currentDT; }

void Timer::skip() { lastTimeStamp = rt::Clock::stamp(); }

void Timer::reset() {
    lastTimeStamp = rt::Clock::stamp();
    currentDT = dt = 1 / wantedFPS;
}

}  // namespace gcore
