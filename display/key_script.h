// The headless backend's input script (LUMI_KEYS): key names, quoted texts,
// mouse tokens, waits and snapshots, each turned into the BIOS key pairs or
// mouse actions it stands for and placed on the virtual clock.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

namespace display {

// A key name of the script and the BIOS pair it types (the keyboard
// table's, pc/bios_keys.h).
struct NamedKey {
    std::string_view name;
    uint8_t ch;
    uint8_t scan;
};
std::span<const NamedKey> NamedKeys();

// The keyboard table's scan codes for the 128 ASCII characters (0: none).
std::span<const uint8_t, 128> AsciiScanCodes();

// Mouse buttons as the script names them, with the driver's button number.
struct NamedButton {
    std::string_view name;
    int button;
};
std::span<const NamedButton> NamedButtons();

// The pair a character of a quoted text types: ASCII with its scan code,
// anything else as its CP437 byte with scan code 0. False when code page
// 437 has no such character.
bool KeyPairForChar(char32_t c, pc::KeyPair& pair);

// Spacing of the script on the virtual clock, in milliseconds.
inline constexpr int64_t TokenGapMs = 50;
inline constexpr int64_t ClickHoldMs = 100;
inline constexpr int64_t ExhaustedAfterMs = 10000;

enum class ScriptEventKind { Keys, MouseMove, MouseButton, Snap };

// One thing the script does, due atMs after start-up.
struct ScriptEvent {
    int64_t atMs = 0;
    ScriptEventKind kind = ScriptEventKind::Keys;
    std::vector<pc::KeyPair> keys;  // Keys
    int dx = 0, dy = 0;             // MouseMove, in text cells
    int button = 0;                 // MouseButton
    bool down = false;              // MouseButton
    std::string name;               // Snap
};

struct KeyScript {
    std::vector<ScriptEvent> events;  // in delivery order
    // When the script is used up: the last event, plus any trailing waits.
    int64_t endMs = 0;
};

// Reads a script. False, with a message naming the token, when a token is
// not one the script knows.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error);

// Keys of the script not in the BIOS buffer yet: a text longer than the
// buffer goes in as the program makes room.
using PendingKeys = std::deque<pc::KeyPair>;

// Hands an event's keys, motion or button to the PC, as every scripted
// host does. False for a snapshot, which is the host's own to take.
bool DeliverToPc(const ScriptEvent& event, PendingKeys& pending);
// Moves what the buffer has room for into it, in order.
void PushPendingKeys(PendingKeys& pending);

}  // namespace display
