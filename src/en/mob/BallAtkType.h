#pragma once
// The three ball throws of the survival boss: straight ahead, from above, and diagonal.
namespace en::mob {

enum class BallAtkType { Front, Top, Diagonal };

}  // namespace en::mob
