#pragma once
// A saveable process with nothing of its own to save. The game never makes one, but the class
// keeps its place in the save format, so that every class after it keeps its index.
#include "binser/Serializable.h"
#include "libs/Process.h"

class Stats : public libs::Process, public binser::Serializable {
    VV_SERIALIZABLE
public:
    // -- life cycle --
    // A new process under `parent` (a root without one), with a fresh object id.
    static Stats* create(libs::Process* parent) { return (new Stats())->construct(parent); }

    template <class V>
    void visitFields(V& v);

protected:
    Stats* construct(libs::Process* parent) {
        Process::construct(parent);
        return this;
    }
};
