#include "display/web/keys.h"

#include "pc/cp437.h"

namespace display {

namespace {

using pc::BiosKeyNamed;

// The places of keys (KeyboardEvent.code) that are not a letter or digit,
// and the PC key on each.
struct PlaceKey {
    std::string_view code;
    const pc::BiosKey& key;
};

constexpr PlaceKey PlaceKeys[] = {
    {"Enter", BiosKeyNamed("Enter")},
    {"NumpadEnter", BiosKeyNamed("Enter")},
    {"Escape", BiosKeyNamed("Esc")},
    {"Tab", BiosKeyNamed("Tab")},
    {"Backspace", BiosKeyNamed("Backspace")},
    {"Space", BiosKeyNamed("Space")},
    {"ArrowUp", BiosKeyNamed("Up")},
    {"ArrowDown", BiosKeyNamed("Down")},
    {"ArrowLeft", BiosKeyNamed("Left")},
    {"ArrowRight", BiosKeyNamed("Right")},
    {"Home", BiosKeyNamed("Home")},
    {"End", BiosKeyNamed("End")},
    {"PageUp", BiosKeyNamed("PgUp")},
    {"PageDown", BiosKeyNamed("PgDn")},
    {"Insert", BiosKeyNamed("Ins")},
    {"Delete", BiosKeyNamed("Del")},
    {"F1", BiosKeyNamed("F1")},
    {"F2", BiosKeyNamed("F2")},
    {"F3", BiosKeyNamed("F3")},
    {"F4", BiosKeyNamed("F4")},
    {"F5", BiosKeyNamed("F5")},
    {"F6", BiosKeyNamed("F6")},
    {"F7", BiosKeyNamed("F7")},
    {"F8", BiosKeyNamed("F8")},
    {"F9", BiosKeyNamed("F9")},
    {"F10", BiosKeyNamed("F10")},
    {"F11", BiosKeyNamed("F11")},
    {"F12", BiosKeyNamed("F12")},
    {"Minus", BiosKeyNamed("-")},
    {"Equal", BiosKeyNamed("=")},
    {"BracketLeft", BiosKeyNamed("[")},
    {"BracketRight", BiosKeyNamed("]")},
    {"Semicolon", BiosKeyNamed(";")},
    {"Quote", BiosKeyNamed("'")},
    {"Backquote", BiosKeyNamed("`")},
    {"Backslash", BiosKeyNamed("\\")},
    {"Comma", BiosKeyNamed(",")},
    {"Period", BiosKeyNamed(".")},
    {"Slash", BiosKeyNamed("/")},
};

// The keypad without Num Lock: the editing block's keys. With Num Lock the
// page's key is a digit, typed as text.
constexpr PlaceKey KeypadKeys[] = {
    {"Numpad8", BiosKeyNamed("Up")},     {"Numpad2", BiosKeyNamed("Down")},
    {"Numpad4", BiosKeyNamed("Left")},   {"Numpad6", BiosKeyNamed("Right")},
    {"Numpad7", BiosKeyNamed("Home")},   {"Numpad1", BiosKeyNamed("End")},
    {"Numpad9", BiosKeyNamed("PgUp")},   {"Numpad3", BiosKeyNamed("PgDn")},
    {"Numpad0", BiosKeyNamed("Ins")},    {"NumpadDecimal", BiosKeyNamed("Del")},
    {"Numpad5", BiosKeyNamed("Centre")},
};

// "KeyA" and "Digit1" name the key "A" and "1" of the table.
const pc::BiosKey* KeyAtPlace(std::string_view code, std::string_view key) {
    for (std::string_view prefix : {"Key", "Digit"})
        if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix)
            return pc::FindBiosKey(code.substr(prefix.size()));
    for (const PlaceKey& place : PlaceKeys)
        if (place.code == code) return &place.key;
    // A keypad key names its editing key unless it typed a digit or a point.
    bool typed = key.size() == 1 && key != "Enter";
    for (const PlaceKey& place : KeypadKeys)
        if (place.code == code && !typed) return &place.key;
    return nullptr;
}

// The one character of a key's text, as a Unicode scalar; -1 when the
// text is a name ("Shift", "Dead") or more than one character.
int32_t TypedCharacter(std::string_view key) {
    if (key.empty()) return -1;
    auto b = static_cast<uint8_t>(key[0]);
    int length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || static_cast<int>(key.size()) != length) return -1;
    if (length == 1) return b;
    int32_t c = b & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) c = c << 6 | (static_cast<uint8_t>(key[i]) & 0x3F);
    return c;
}

}  // namespace

bool WebKeyPair(std::string_view code, std::string_view key, pc::ShiftKeys held, pc::KeyPair& out) {
    // A dead key waits for the letter it accents, which comes as its own
    // key; an input method's keys are its own.
    for (std::string_view pending : {"Dead", "Process", "Compose", "Unidentified"})
        if (key == pending) return false;
    const int32_t typed = TypedCharacter(key);
    const pc::BiosKey* bios = KeyAtPlace(code, key);
    if (typed >= 0x20 && typed != 0x7F && !held.ctrl && !held.alt) {
        // Text: ASCII with its key's scan code, the rest its CP437 code.
        if (typed < 0x80) {
            out = {static_cast<uint8_t>(typed), pc::AsciiScanCodes()[typed]};
            return true;
        }
        int code437 = pc::UnicodeToCp437(static_cast<char32_t>(typed));
        if (code437 < 0) return false;
        out = {static_cast<uint8_t>(code437), 0};
        return true;
    }
    if (!bios) return false;
    out = pc::BiosKeyPair(*bios, held);
    return out.scan != 0 || out.ch != 0;
}

}  // namespace display
