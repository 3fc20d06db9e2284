#include "display/window/keys.h"

#include "pc/bios_keys.h"
#include "pc/cp437.h"

namespace display {

namespace {

using pc::BiosKeyNamed;

// The SDL keys of the cursor and editing block, the function keys and the
// keypad (without Num Lock), and the key each is on a PC keyboard.
struct BlockKey {
    SDL_Keycode sdl;
    const pc::BiosKey& key;
    bool keypad;
};

constexpr BlockKey BlockKeys[] = {
    {SDLK_UP, BiosKeyNamed("Up"), false},       {SDLK_DOWN, BiosKeyNamed("Down"), false},
    {SDLK_LEFT, BiosKeyNamed("Left"), false},   {SDLK_RIGHT, BiosKeyNamed("Right"), false},
    {SDLK_HOME, BiosKeyNamed("Home"), false},   {SDLK_END, BiosKeyNamed("End"), false},
    {SDLK_PAGEUP, BiosKeyNamed("PgUp"), false}, {SDLK_PAGEDOWN, BiosKeyNamed("PgDn"), false},
    {SDLK_INSERT, BiosKeyNamed("Ins"), false},  {SDLK_DELETE, BiosKeyNamed("Del"), false},
    {SDLK_F1, BiosKeyNamed("F1"), false},       {SDLK_F2, BiosKeyNamed("F2"), false},
    {SDLK_F3, BiosKeyNamed("F3"), false},       {SDLK_F4, BiosKeyNamed("F4"), false},
    {SDLK_F5, BiosKeyNamed("F5"), false},       {SDLK_F6, BiosKeyNamed("F6"), false},
    {SDLK_F7, BiosKeyNamed("F7"), false},       {SDLK_F8, BiosKeyNamed("F8"), false},
    {SDLK_F9, BiosKeyNamed("F9"), false},       {SDLK_F10, BiosKeyNamed("F10"), false},
    {SDLK_F11, BiosKeyNamed("F11"), false},     {SDLK_F12, BiosKeyNamed("F12"), false},
    {SDLK_KP_8, BiosKeyNamed("Up"), true},      {SDLK_KP_2, BiosKeyNamed("Down"), true},
    {SDLK_KP_4, BiosKeyNamed("Left"), true},    {SDLK_KP_6, BiosKeyNamed("Right"), true},
    {SDLK_KP_7, BiosKeyNamed("Home"), true},    {SDLK_KP_1, BiosKeyNamed("End"), true},
    {SDLK_KP_9, BiosKeyNamed("PgUp"), true},    {SDLK_KP_3, BiosKeyNamed("PgDn"), true},
    {SDLK_KP_0, BiosKeyNamed("Ins"), true},     {SDLK_KP_PERIOD, BiosKeyNamed("Del"), true},
    {SDLK_KP_5, BiosKeyNamed("Centre"), true},
};

// Keys that are one ASCII control byte on the PC.
struct ByteKey {
    SDL_Keycode sdl;
    const pc::BiosKey& key;
};

constexpr ByteKey ByteKeys[] = {
    {SDLK_RETURN, BiosKeyNamed("Enter")},
    {SDLK_KP_ENTER, BiosKeyNamed("Enter")},
    {SDLK_TAB, BiosKeyNamed("Tab")},
    {SDLK_ESCAPE, BiosKeyNamed("Esc")},
    {SDLK_BACKSPACE, BiosKeyNamed("Backspace")},
};

}  // namespace

bool IsFullScreenToggle(SDL_Keycode key, uint16_t modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

bool WindowKeyPair(SDL_Keycode key, uint16_t modifiers, pc::KeyPair& out) {
    bool shift = modifiers & KMOD_SHIFT, ctrl = modifiers & KMOD_CTRL, alt = modifiers & KMOD_ALT,
         numLock = modifiers & KMOD_NUM;
    for (const BlockKey& b : BlockKeys) {
        if (b.sdl != key) continue;
        // With Num Lock (and no Shift to undo it) the keypad types digits.
        if (b.keypad && numLock != shift) return false;
        // On the keypad Shift undid Num Lock.
        out = pc::BiosKeyPair(b.key,
                              {.shift = shift && !(b.keypad && numLock), .ctrl = ctrl, .alt = alt});
        return true;
    }
    if (key == SDLK_TAB && shift && !ctrl && !alt) {
        out = BiosKeyNamed("Tab").shift;
        return true;
    }
    for (const ByteKey& b : ByteKeys) {
        if (b.sdl != key) continue;
        out = pc::BiosKeyPair(b.key, {.alt = alt});
        return true;
    }
    // Ctrl and Alt with a letter, a digit or a sign: the key itself, since
    // such a key types no text (or text the PC would not see).
    if ((ctrl || alt) && key > 0 && key < 0x80) {
        auto byte = static_cast<uint8_t>(key);
        if (alt) {
            out = pc::AltAsciiKeyPair(byte);
            return out.ch != 0 || out.scan != 0;
        }
        if (byte >= 'a' && byte <= 'z') {
            out = pc::AsciiKeyPair(static_cast<uint8_t>(byte - 'a' + 1));
            return true;
        }
        return false;
    }
    return false;
}

std::vector<pc::KeyPair> TextKeyPairs(std::string_view utf8) {
    std::vector<pc::KeyPair> pairs;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = pc::NextUtf8(utf8, i);
        if (c < 0x80) {
            if (c >= 0x20 && c != 0x7F) pairs.push_back(pc::AsciiKeyPair(static_cast<uint8_t>(c)));
            continue;
        }
        int byte = pc::UnicodeToCp437(c);
        if (byte >= 0x80) pairs.push_back({static_cast<uint8_t>(byte), 0});
    }
    return pairs;
}

}  // namespace display
