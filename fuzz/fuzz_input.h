// What the fuzz targets share: the input read as a stream of choices (0
// past its end), and a property failure that says which property broke.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

struct Input {
    const uint8_t* bytes;
    size_t left;
    uint8_t Byte() {
        if (left == 0) return 0;
        --left;
        return *bytes++;
    }
    uint32_t Word() { return Byte() | (Byte() << 8); }
    uint32_t Long() { return Word() | (Word() << 16); }
    // The rest of the input as text.
    std::string_view Rest() {
        std::string_view rest(reinterpret_cast<const char*>(bytes), left);
        bytes += left;
        left = 0;
        return rest;
    }
};

// A property of the target does not hold: the fuzzer keeps the input.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Check(bool holds, std::string_view what) {
    if (!holds) Fail(what);
}

}  // namespace fuzz
