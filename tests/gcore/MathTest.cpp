#include "gcore/Math.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(gcore_Math, FmtKeepsAboutFourSignificantDigits) {
    struct Case {
        double v, expected;
    };
    for (Case c : {Case{1234.5678, 1234.6}, Case{3.14159265, 3.142}, Case{0.000123456, 0.0001235}, Case{-2.5, -2.5},
                   Case{1e-12, 0}, Case{12345678, 12345678}, Case{0, 0}, Case{-0.00098765, -0.0009876} /* halves round down: + 0.49999 */})
        EXPECT_DOUBLE_EQ(gcore::Math::fmt(c.v), c.expected) << c.v;
    EXPECT_TRUE(std::isnan(gcore::Math::fmt(std::nan(""))));
    EXPECT_EQ(gcore::Math::fmt(-HUGE_VAL), HUGE_VAL);  // the sign is dropped
}
