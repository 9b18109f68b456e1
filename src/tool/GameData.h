#pragma once
// The state of one run that outlives its levels. So far: where the bank stands in the run.
#include "rt/Object.h"
#include "rt/String.h"

namespace tool {

class GameData : public rt::Object {
public:
    rt::String bankEntranceLevel;  // level where the bank's entrance appeared; null when none
    rt::String bankReplacedLevel;  // level whose place the bank took; null when none
};

}  // namespace tool
