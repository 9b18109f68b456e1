#pragma once
// The achievement list of older profiles: the first ACHIEVEMENT_ID_COUNT achievements, with the
// names and the order of achievements::EAchievement. Only read when an older profile is loaded,
// which converts it by name into the profile's own list.
#include <cstdint>

#include "achievements/EAchievement.h"
#include "binser/EnumDecl.h"

// The same positions as achievements::EAchievement, up to ACHIEVEMENT_ID_COUNT - 1.
enum class Achievement_ID : std::uint8_t {};

inline constexpr rt::Int ACHIEVEMENT_ID_COUNT = 106;

inline const ::binser::EnumDecl& vvEnumDecl(Achievement_ID) {
    static const ::binser::EnumDecl decl{u"Achievement_ID", vvEnumDecl(achievements::EAchievement{}).constructors,
                                         ACHIEVEMENT_ID_COUNT};
    return decl;
}
