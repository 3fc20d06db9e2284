// One run of the picker: list the logo directory's pictures, draw one that
// is not the logo, copy it over the logo, delete the listing.
#pragma once

#include <cstdint>
#include <random>

#include "logopick/picker_paths.h"

namespace logopick {

// The block the picker reads the logo and the picked picture in to see
// that the COPY made one the copy of the other.
inline constexpr int CompareBlockBytes = 1024;

// A uniform number in 0 .. count - 1 from a generator seeded once per run.
struct PickerRandom {
    std::mt19937 generator;
    void Seed(uint32_t seed) { generator.seed(seed); }
    int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(generator); }
};

// The seed from the time of day, hundredths included.
uint32_t TimeOfDaySeed();

// Everything after the paths are settled; the debug setting is USERID
// exactly "DEBUG". False when the interpreter ran but could not write the
// picker's files: no listing to read after the DIR, or a logo that is not
// the picked picture after the COPY (the interpreter's message is its own).
bool PickAndCopy(const PickerPaths& paths, PickerRandom& random);

// The whole run, as the program entry calls it. A run whose listing or logo
// could not be written ends as an input/output failure the picker did not
// handle: the run-time error report, exit code 5 (access denied).
void RunPicker();

}  // namespace logopick
