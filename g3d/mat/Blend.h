#pragma once
// Blend factors of a pass.
#include "rt/Types.h"

namespace g3d::mat {

// Constructor order is the index stored in bit sets and state words.
enum class Blend : rt::Int {
    One,
    Zero,
    SrcAlpha,
    SrcColor,
    DstAlpha,
    DstColor,
    OneMinusSrcAlpha,
    OneMinusSrcColor,
    OneMinusDstAlpha,
    OneMinusDstColor,
    ConstantColor,
    ConstantAlpha,
    OneMinusConstantColor,
    OneMinusConstantAlpha,
    SrcAlphaSaturate,
};

}  // namespace g3d::mat
