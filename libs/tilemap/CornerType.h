#pragma once
// Which corner of the single odd cell lies at a corner point.
namespace libs::tilemap {
enum class CornerType { TopLeft, TopRight, BotRight, BotLeft };
}
