#pragma once
// Where the bank, a special level that can appear during a run, stands in the run's chain of
// levels.
#include "rt/Array.h"
#include "rt/String.h"
#include "rt/Types.h"

namespace tool {

class BankTool {
public:
    static bool hasGeneratedBank();
    // The depth of the level the bank replaced; ask hasGeneratedBank first.
    static rt::Int getBankDepth();
    // The ids of the levels three transitions after the bank's entrance level, in walk order,
    // repeats kept; empty without an entrance.
    static rt::Array<rt::String>* getTransitionsFromBank();
};

}  // namespace tool
