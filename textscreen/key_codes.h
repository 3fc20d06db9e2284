// The one-byte key codes of the toolkit: ordinary characters as they are,
// extended keys through the scan-code table, and the six mouse codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/bios_keys.h"

namespace textscreen {

// Scan codes first..last of an extended key become scan + add; every scan
// code outside these ranges is dropped.
struct ScanCodeRange {
    uint8_t first, last, add;
};
inline constexpr ScanCodeRange ScanCodeTable[] = {
    {15, 25, 128},   // Shift-Tab, Alt-Q to Alt-P
    {30, 38, 128},   // Alt-A to Alt-L
    {44, 50, 128},   // Alt-Z to Alt-M
    {59, 68, 128},   // F1 to F10
    {71, 73, 128},   // Home, Up, PgUp
    {75, 75, 128},   // Left
    {77, 77, 128},   // Right
    {79, 127, 128},  // End to Alt-8
    {128, 140, 6},   // Alt-9 to Alt-F12
};

// The key code of an extended key's scan code; false when it is dropped.
constexpr bool TranslateScanCode(uint8_t scan, uint8_t& code) {
    for (const ScanCodeRange& range : ScanCodeTable) {
        if (scan >= range.first && scan <= range.last) {
            code = static_cast<uint8_t>(scan + range.add);
            return true;
        }
    }
    return false;
}

// The code of a key of the keyboard table with those shift keys held: its
// character, or its extended key's code. A key whose code is dropped does
// not compile.
consteval uint8_t KeyCodeOf(std::string_view name, pc::ShiftKeys held = {}) {
    pc::KeyPair pair = pc::BiosKeyPair(pc::BiosKeyNamed(name), held);
    if (pair.ch != 0) return pair.ch;
    uint8_t code = 0;
    if (!TranslateScanCode(pair.scan, code)) throw "the toolkit drops this key";
    return code;
}

// Codes the programs act on.
inline constexpr uint8_t KeyBackspace = KeyCodeOf("Backspace");
inline constexpr uint8_t KeyTab = KeyCodeOf("Tab");
inline constexpr uint8_t KeyEnter = KeyCodeOf("Enter");
inline constexpr uint8_t KeyEsc = KeyCodeOf("Esc");
inline constexpr uint8_t MouseUp = 128;
inline constexpr uint8_t MouseDown = 129;
inline constexpr uint8_t MouseLeft = 130;
inline constexpr uint8_t MouseRight = 131;
inline constexpr uint8_t MouseRightButton = 132;
inline constexpr uint8_t MouseLeftButton = 133;
inline constexpr uint8_t KeyShiftTab = KeyCodeOf("Tab", {.shift = true});
inline constexpr uint8_t KeyAltE = KeyCodeOf("E", {.alt = true});
inline constexpr uint8_t KeyAltT = KeyCodeOf("T", {.alt = true});
inline constexpr uint8_t KeyAltO = KeyCodeOf("O", {.alt = true});
inline constexpr uint8_t KeyAltS = KeyCodeOf("S", {.alt = true});
inline constexpr uint8_t KeyAltD = KeyCodeOf("D", {.alt = true});
inline constexpr uint8_t KeyAltZ = KeyCodeOf("Z", {.alt = true});
inline constexpr uint8_t KeyAltC = KeyCodeOf("C", {.alt = true});
inline constexpr uint8_t KeyAltB = KeyCodeOf("B", {.alt = true});
inline constexpr uint8_t KeyAltN = KeyCodeOf("N", {.alt = true});
inline constexpr uint8_t KeyF1 = KeyCodeOf("F1");
inline constexpr uint8_t KeyF2 = KeyCodeOf("F2");
inline constexpr uint8_t KeyHome = KeyCodeOf("Home");
inline constexpr uint8_t KeyUp = KeyCodeOf("Up");
inline constexpr uint8_t KeyPgUp = KeyCodeOf("PgUp");
inline constexpr uint8_t KeyLeft = KeyCodeOf("Left");
inline constexpr uint8_t KeyRight = KeyCodeOf("Right");
inline constexpr uint8_t KeyEnd = KeyCodeOf("End");
inline constexpr uint8_t KeyDown = KeyCodeOf("Down");
inline constexpr uint8_t KeyPgDn = KeyCodeOf("PgDn");
inline constexpr uint8_t KeyIns = KeyCodeOf("Ins");
inline constexpr uint8_t KeyDel = KeyCodeOf("Del");
inline constexpr uint8_t KeyCtrlEnd = KeyCodeOf("End", {.ctrl = true});
inline constexpr uint8_t KeyCtrlHome = KeyCodeOf("Home", {.ctrl = true});

}  // namespace textscreen
