#pragma once
// The side from which a labyrinth node was reached.
namespace tool {

enum class NodeDirection { None, Up, Down, Right, Left };

}  // namespace tool
