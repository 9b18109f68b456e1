#pragma once
// A displayed, localised text. At run time it is a plain string; its one operator, add, is the
// string's own concatenation (a + b).
#include "rt/String.h"

namespace libs::data {

using LocaleString = rt::String;

}  // namespace libs::data
