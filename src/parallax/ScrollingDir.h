#pragma once
// Which way a scrolling parallax layer runs. Only bottom to top is used (the boss arena's rising
// background); the copies move by their own speed whatever the value.
namespace parallax {
enum class ScrollingDir { BottomToTop };
}
