#pragma once
// The fuzz targets' common entry: each target defines LLVMFuzzerTestOneInput (so libFuzzer can
// drive it when the tree is built with clang) and the seeds it starts from.
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Valid inputs of the target's format, made in code.
std::vector<std::vector<uint8_t>> fuzzSeeds();
