// Test entry: the collector must be up before the first test allocates.
#include <gtest/gtest.h>

#include "rt/Gc.h"

int main(int argc, char** argv) {
    rt::init();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
