#include "FoodKind.h"

namespace {

const char16_t* const CODES[] = {u"rand", u"carn", u"vege", u"mons", u"frui", u"mrwk", u"bagu", u"half", u"chee"};

}  // namespace

rt::String foodKindOpt(FoodKind kind) { return rt::String::fromUnits(CODES[static_cast<int>(kind)]); }

std::optional<FoodKind> foodKindOfOpt(const rt::String& code) {
    for (int i = 0; i < 9; i++)
        if (code == rt::String::fromUnits(CODES[i])) return static_cast<FoodKind>(i);
    return std::nullopt;
}
