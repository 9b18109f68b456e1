#pragma once
// The statistics of one run as older saves recorded them. Nothing is kept in it any more, but
// the class keeps its place in the save format so that those saves still load.
#include "binser/Serializable.h"
#include "rt/Object.h"

namespace _Stats {

class RunStats : public rt::Object, public binser::Serializable {
    VV_SERIALIZABLE
public:
    RunStats() = default;

    template <class V>
    void visitFields(V& v);
};

}  // namespace _Stats
