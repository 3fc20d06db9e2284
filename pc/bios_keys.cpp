#include "pc/bios_keys.h"

#include <array>
#include <iterator>

namespace pc {

namespace {

constexpr uint8_t AsciiCount = 128;

// For each ASCII character, the key that types it (its place in the table,
// from 1; 0: none) and that key's scan code.
struct AsciiKeys {
    std::array<uint8_t, AsciiCount> place{};
    std::array<uint8_t, AsciiCount> scan{};
};

// Read off the table once, at compile time: a character typed plain is
// that key's before one typed with Shift, and both before Ctrl's.
constexpr AsciiKeys ReadAsciiKeys() {
    AsciiKeys map;
    auto take = [&map](size_t place, KeyPair pair) {
        if (pair.ch == 0 || pair.ch >= AsciiCount || map.place[pair.ch] != 0) return;
        map.place[pair.ch] = static_cast<uint8_t>(place + 1);
        map.scan[pair.ch] = pair.scan;
    };
    for (size_t i = 0; i < std::size(BiosKeys); ++i) take(i, BiosKeys[i].plain);
    for (size_t i = 0; i < std::size(BiosKeys); ++i) take(i, BiosKeys[i].shift);
    for (size_t i = 0; i < std::size(BiosKeys); ++i) take(i, BiosKeys[i].ctrl);
    return map;
}

constexpr AsciiKeys AsciiKeyMap = ReadAsciiKeys();
static_assert(std::size(BiosKeys) < 256, "a key's place fits a byte");

// The control characters of Ctrl with \ ] 6 and -.
constexpr uint8_t FirstSignControl = 0x1C, LastSignControl = 0x1F;

}  // namespace

std::span<const uint8_t, 128> AsciiScanCodes() {
    return AsciiKeyMap.scan;
}

KeyPair AsciiKeyPair(uint8_t byte) {
    if (byte >= AsciiCount) return {byte, 0};
    return {byte, AsciiKeyMap.scan[byte]};
}

KeyPair AltAsciiKeyPair(uint8_t byte) {
    if (byte >= AsciiCount || (byte >= FirstSignControl && byte <= LastSignControl)) return {};
    uint8_t place = AsciiKeyMap.place[byte];
    if (place == 0) return {};
    return BiosKeyPair(BiosKeys[place - 1], {.alt = true});
}

}  // namespace pc
