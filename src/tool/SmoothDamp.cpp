#include "tool/SmoothDamp.h"

#include <cmath>

namespace tool {

rt::Float SmoothDamp::update(rt::Float current, rt::Float target, rt::Float& velocity, rt::Float smoothTime,
                             rt::Float maxSpeed, rt::Float dt) {
    if (smoothTime < 0.0001) smoothTime = 0.0001;  // a NaN fails the test and stays NaN
    rt::Float maxChange = maxSpeed * smoothTime;
    rt::Float change = current - target;
    if (change < -maxChange) change = -maxChange;
    if (change > maxChange) change = maxChange;
    rt::Float omega = 2 / smoothTime;
    rt::Float x = omega * dt;
    // A rational approximation of exp(-x), good enough for the step sizes of a frame.
    rt::Float e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    rt::Float temp = (velocity + omega * change) * dt;
    rt::Float output = (current - change) + (change + temp) * e;
    velocity = (velocity - omega * temp) * e;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (target - target) / dt;
    }
    return output;
}

}  // namespace tool
