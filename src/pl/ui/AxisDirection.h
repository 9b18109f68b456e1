#pragma once
// The two axes of the stage: sizes along HORIZONTAL are fractions of its width, along VERTICAL of
// its height.

namespace pl::ui {

enum class AxisDirection { HORIZONTAL, VERTICAL };

}  // namespace pl::ui
