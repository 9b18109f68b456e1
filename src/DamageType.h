#pragma once
// What kind of harm a hit does: it picks resistances, blink colours and damage numbers.
#include <cstdint>

enum class DamageType : std::uint8_t {
    Physical, PhysicalAffect, Bleed, Poison, Fall, Fire, Electricity, ElectricityOverflow, DarkMatter,
    ExtraDamage, Frost, BleedExplosion,
};
