// What every fuzz target shares: libFuzzer's entry points and the check that stops on a broken promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// libFuzzer's entry points. A target defines the first; the second only when it needs set-up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// A promise of the reader that the input broke: the run stops here, so that libFuzzer keeps the
// input as a crash and the replay of a corpus fails on it.
inline void expect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
