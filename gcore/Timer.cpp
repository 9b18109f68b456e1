#include "gcore/Timer.h"

#include "rt/Clock.h"

namespace gcore {

rt::Float Timer::wantedFPS = 60.0;
rt::Float Timer::maxDeltaTime = 0.5;
rt::Float Timer::smoothFactor = 0.95;
rt::Float Timer::lastTimeStamp = 0.0;
rt::Float Timer::elapsedTime = 0.0;
rt::Float Timer::dt = 1.0 / 60.0;
rt::Float Timer::currentDT = 1.0 / 60.0;
rt::Int Timer::frameCount = 0;

void Timer::update() {
    frameCount++;
    rt::Float now = rt::Clock::stamp();
    elapsedTime = now - lastTimeStamp;
    lastTimeStamp = now;
    if (elapsedTime < maxDeltaTime)
        currentDT = elapsedTime + smoothFactor * (currentDT - elapsedTime);
    else
        elapsedTime = 1.0 / wantedFPS;
    dt = currentDT;
}

}  // namespace gcore
