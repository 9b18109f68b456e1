#pragma once
// How a selector compares the masked value of a cell with its reference.
namespace libs::tilemap {
enum class Compare { Always, Never, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual };
}
