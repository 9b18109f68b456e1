// A bounded, repeatable mutation fuzzer for CI: starts from the target's seeds, mutates them with
// a fixed-seed generator (bit flips, boundary integers, cuts, inserts, splices), and feeds every
// input to the target. A crash, a sanitizer report or an input that runs longer than the per-input
// alarm fails the run; rt::Error refusals are the expected outcome for damaged input.
//   fuzz_X [--runs N] [--seconds S] [--seed K] [FILE...]   (files are replayed as they are)
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "Driver.h"
#include "rt/Gc.h"

namespace {

std::vector<uint8_t> current;

void onAlarm(int) {
    std::fprintf(stderr, "fuzz: an input ran past the time limit (%zu bytes); first bytes:", current.size());
    for (size_t i = 0; i < current.size() && i < 64; i++) std::fprintf(stderr, " %02x", current[i]);
    std::fprintf(stderr, "\n");
    _exit(3);
}

void run(const std::vector<uint8_t>& input) {
    current = input;
    alarm(5);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    alarm(0);
}

std::vector<uint8_t> mutate(std::mt19937& rng, const std::vector<std::vector<uint8_t>>& pool) {
    std::vector<uint8_t> v = pool[rng() % pool.size()];
    int steps = 1 + static_cast<int>(rng() % 4);
    static const uint32_t INTERESTING[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 16, 0x10000};
    for (int s = 0; s < steps; s++) {
        switch (rng() % 7) {
            case 0:  // flip a bit
                if (!v.empty()) v[rng() % v.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:  // a random byte
                if (!v.empty()) v[rng() % v.size()] = static_cast<uint8_t>(rng());
                break;
            case 2: {  // a boundary integer, either byte order
                if (v.size() < 4) break;
                uint32_t x = INTERESTING[rng() % (sizeof INTERESTING / sizeof INTERESTING[0])];
                size_t at = rng() % (v.size() - 3);
                bool big = rng() % 2;
                for (int k = 0; k < 4; k++) v[at + k] = static_cast<uint8_t>(big ? x >> (24 - 8 * k) : x >> (8 * k));
                break;
            }
            case 3:  // cut
                if (!v.empty()) v.resize(rng() % v.size());
                break;
            case 4: {  // insert a few bytes
                size_t at = v.empty() ? 0 : rng() % v.size();
                size_t n = 1 + rng() % 8;
                for (size_t k = 0; k < n; k++) v.insert(v.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
                break;
            }
            case 5: {  // delete a range
                if (v.size() < 2) break;
                size_t at = rng() % v.size(), n = 1 + rng() % (v.size() - at);
                v.erase(v.begin() + static_cast<long>(at), v.begin() + static_cast<long>(at + n));
                break;
            }
            default: {  // splice the tail of another seed
                const std::vector<uint8_t>& o = pool[rng() % pool.size()];
                if (o.empty() || v.empty()) break;
                size_t at = rng() % v.size(), from = rng() % o.size();
                v.resize(at);
                v.insert(v.end(), o.begin() + static_cast<long>(from), o.end());
            }
        }
    }
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    rt::init();
    long runs = 20000;
    double seconds = 20;
    unsigned seed = 1;
    std::vector<std::vector<uint8_t>> files;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atol(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            seed = static_cast<unsigned>(std::atol(argv[++i]));
        else {
            std::ifstream f(argv[i], std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
        }
    }
    signal(SIGALRM, onAlarm);
    if (!files.empty()) {
        for (auto& f : files) run(f);
        std::printf("fuzz: replayed %zu inputs\n", files.size());
        return 0;
    }
    std::vector<std::vector<uint8_t>> pool = fuzzSeeds();
    for (auto& s : pool) run(s);
    std::mt19937 rng(seed);
    auto start = std::chrono::steady_clock::now();
    long done = 0;
    for (; done < runs; done++) {
        if (done % 256 == 0) {
            double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (elapsed > seconds) break;
            rt::collect();
        }
        run(mutate(rng, pool));
    }
    std::printf("fuzz: %zu seeds and %ld mutated inputs, no crash\n", pool.size(), done);
    return 0;
}
