#pragma once
// The lock of a background door, with its parameter where it has one (the door code gives the
// parameter its meaning). The constructor order and arguments are the saved form.
#include "binser/EnumDecl.h"
#include "rt/Object.h"
#include "rt/Types.h"

namespace level {

class ZDoorType : public rt::Object {
    VV_ENUM_KINDS(u"level.ZDoorType", BossRune, PerfectKills, Timed, Conditional, TumulusAntichamber, CliffEnigma,
                  TrainingArena, PurpleTeleport)

public:
    template <class V>
    void visitArgs(V& v) {
        switch (kind) {
            case Kind::BossRune:
            case Kind::PerfectKills: v(u"n", n); break;
            case Kind::Timed: v(u"t", t); break;
            default: break;
        }
    }

    rt::Int n = 0;  // BossRune, PerfectKills
    double t = 0;   // Timed
};

}  // namespace level
