#pragma once
// The input family the interface speaks to: its prompts and button icons follow the game pad,
// the keyboard or the touch controls, whichever the input controller last saw in use.

namespace tool {

enum class MainMode { MM_Gamepad, MM_Keyboard, MM_Touch };

}  // namespace tool
