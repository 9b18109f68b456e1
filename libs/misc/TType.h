#pragma once
// The easing curves of tweens, in their fixed order.
namespace libs::misc {

enum class TType {
    TLinear,
    TLoop,          // goes out and comes back to the start value
    TLoopEaseIn,
    TLoopEaseOut,
    TEase,          // the default
    TEaseIn,
    TEaseOut,
    TBurn,
    TBurnIn,
    TBurnOut,
    TZigZag,
    TRand,          // linear, but advances on about a third of the updates
    TShake,         // the curve is an amplitude: random values between start and start + d × curve
    TShakeBoth,     // same, either side of the start value
    TJump,
    TElasticEnd,
    TElasticStart,
    TElasticBoth,
    TBackOut,
};

}  // namespace libs::misc
