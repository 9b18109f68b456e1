#include "libs/misc/Lib.h"

#include "g2d/Console.h"
#include "rt/Trace.h"

#include <cmath>

#include "rt/Num.h"
#include "rt/Random.h"

namespace libs::misc {

namespace {

bool drawOdd() { return (rt::Random::int32() & 1) != 0; }

}  // namespace

rt::Float Lib::rnd(rt::Float min, rt::Float max, bool randSign) {
    rt::Float x = (max - min) * rt::Random::float01() + min;
    if (!randSign) return x;
    return drawOdd() ? x : -x;
}

rt::Int Lib::irnd(rt::Int min, rt::Int max, bool randSign) {
    rt::Int x = min;
    if (max - min >= 0) x = min + rt::imod(rt::Random::int32() & 0x3FFFFFFF, max - min + 1);
    if (!randSign) return x;
    return drawOdd() ? x : -x;
}

rt::Float Lib::distance(rt::Float ax, rt::Float ay, rt::Float bx, rt::Float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

void Lib::redirectTracesToH2dConsole(g2d::Console* console) {
    rt::Trace::output = [console](const rt::String& line) { console->log(line); };
}

}  // namespace libs::misc
