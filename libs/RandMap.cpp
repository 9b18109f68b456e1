#include "libs/RandMap.h"

#include <cmath>
#include <limits>

#include "rt/Error.h"
#include "rt/Random.h"

namespace libs {

namespace {

constexpr rt::Float PI = 3.141592653589793;

}  // namespace

RandMap::RandMap(rt::Int size, rt::Array<rt::Float>* freqs, rt::Array<rt::Float>* weights,
                 rt::Fn<rt::Float()> rnd) {
    if (freqs->length() != weights->length())
        throw rt::Error(u"freqs & weights must have the same number of elements");
    data = new rt::Array<rt::Float>(size);
    this->freqs = freqs;
    this->weights = weights;
    this->rnd = rnd ? rnd : rt::Fn<rt::Float()>(&rt::Random::float01);
    noises = new rt::Array<rt::Array<rt::Float>*>();
    for (rt::Int i = 0; i < freqs->length(); i++) noises->push(new rt::Array<rt::Float>(size));
    shuffle();
}

void RandMap::shuffle() {
    rt::Int n = data->length();
    if (n == 1) {
        (*data)[0] = rnd();
        return;
    }
    // The order of the operations is kept as is: the same seed must give the same map.
    for (rt::Int i = 0; i < freqs->length(); i++) {
        rt::Float phase = rnd();
        rt::Array<rt::Float>& noise = *(*noises)[i];
        for (rt::Int j = 0; j < n; j++)
            noise[j] = std::sin((phase + phase) * PI + ((2 * PI * (*freqs)[i]) * j) / n);
    }
    for (rt::Int j = 0; j < n; j++) (*data)[j] = 0;
    for (rt::Int i = 0; i < freqs->length(); i++) {
        rt::Float w = (*weights)[i];
        rt::Array<rt::Float>& noise = *(*noises)[i];
        for (rt::Int j = 0; j < n; j++) (*data)[j] = (*data)[j] + w * noise[j];
    }
    // The maximum starts at 0, not at the lowest value: a map below 0 everywhere is spread
    // against 0 rather than stretched to fill 0 .. 1.
    rt::Float min = std::numeric_limits<rt::Float>::infinity();
    rt::Float max = 0;
    for (rt::Float v : *data) {
        if (v > max) max = v;
        if (v < min) min = v;
    }
    rt::Float range = max - min;
    if (range == 0) range = 1;
    for (rt::Float& v : *data) v = (v - min) / range;
}

rt::Float RandMap::getDensityThreshold(rt::Float ratio) {
    rt::Int n = data->length();
    auto* order = new rt::Array<rt::Int>(n);
    for (rt::Int i = 0; i < n; i++) (*order)[i] = i;
    order->sort([this](rt::Int a, rt::Int b) { return sortIndices(a, b); });
    for (rt::Int idx : *order) {
        rt::Float v = (*data)[idx];
        rt::Int count = 0;
        for (rt::Float c : *data)
            if (c >= v) count++;
        if (static_cast<rt::Float>(count) >= static_cast<rt::Float>(n) * ratio) return v;
    }
    return 1;
}

rt::Int RandMap::sortIndices(rt::Int a, rt::Int b) {
    rt::Float va = (*data)[a];
    rt::Float vb = (*data)[b];
    if (va > vb) return -1;
    if (va < vb) return 1;
    return 0;
}

}  // namespace libs
