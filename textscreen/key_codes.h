// The one-byte key codes of the toolkit: ordinary characters as they are,
// extended keys through the scan-code table, and the six mouse codes.
#pragma once

#include <cstdint>

namespace textscreen {

// Codes the programs act on.
inline constexpr uint8_t KeyBackspace = 8;
inline constexpr uint8_t KeyTab = 9;
inline constexpr uint8_t KeyEnter = 13;
inline constexpr uint8_t KeyEsc = 27;
inline constexpr uint8_t MouseUp = 128;
inline constexpr uint8_t MouseDown = 129;
inline constexpr uint8_t MouseLeft = 130;
inline constexpr uint8_t MouseRight = 131;
inline constexpr uint8_t MouseRightButton = 132;
inline constexpr uint8_t MouseLeftButton = 133;
inline constexpr uint8_t KeyShiftTab = 143;
inline constexpr uint8_t KeyAltE = 146;
inline constexpr uint8_t KeyAltT = 148;
inline constexpr uint8_t KeyAltO = 152;
inline constexpr uint8_t KeyAltS = 159;
inline constexpr uint8_t KeyAltD = 160;
inline constexpr uint8_t KeyAltZ = 172;
inline constexpr uint8_t KeyAltC = 174;
inline constexpr uint8_t KeyAltB = 176;
inline constexpr uint8_t KeyAltN = 177;
inline constexpr uint8_t KeyF1 = 187;
inline constexpr uint8_t KeyF2 = 188;
inline constexpr uint8_t KeyHome = 199;
inline constexpr uint8_t KeyUp = 200;
inline constexpr uint8_t KeyPgUp = 201;
inline constexpr uint8_t KeyLeft = 203;
inline constexpr uint8_t KeyRight = 205;
inline constexpr uint8_t KeyEnd = 207;
inline constexpr uint8_t KeyDown = 208;
inline constexpr uint8_t KeyPgDn = 209;
inline constexpr uint8_t KeyIns = 210;
inline constexpr uint8_t KeyDel = 211;
inline constexpr uint8_t KeyCtrlEnd = 245;
inline constexpr uint8_t KeyCtrlHome = 247;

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
bool TranslateScanCode(uint8_t scan, uint8_t& code);

}  // namespace textscreen
