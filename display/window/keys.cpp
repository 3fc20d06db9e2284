#include "display/window/keys.h"

#include "display/terminal/keydecode.h"
#include "pc/cp437.h"

namespace display {

namespace {

// The SDL keys of the cursor and editing block, the function keys and the
// keypad (without Num Lock), and the key each is on a PC keyboard.
struct BlockKey {
    SDL_Keycode sdl;
    ExtendedKey key;
    bool keypad;
};

constexpr BlockKey BlockKeys[] = {
    {SDLK_UP, ExtendedKey::Up, false},       {SDLK_DOWN, ExtendedKey::Down, false},
    {SDLK_LEFT, ExtendedKey::Left, false},   {SDLK_RIGHT, ExtendedKey::Right, false},
    {SDLK_HOME, ExtendedKey::Home, false},   {SDLK_END, ExtendedKey::End, false},
    {SDLK_PAGEUP, ExtendedKey::PgUp, false}, {SDLK_PAGEDOWN, ExtendedKey::PgDn, false},
    {SDLK_INSERT, ExtendedKey::Ins, false},  {SDLK_DELETE, ExtendedKey::Del, false},
    {SDLK_F1, ExtendedKey::F1, false},       {SDLK_F2, ExtendedKey::F2, false},
    {SDLK_F3, ExtendedKey::F3, false},       {SDLK_F4, ExtendedKey::F4, false},
    {SDLK_F5, ExtendedKey::F5, false},       {SDLK_F6, ExtendedKey::F6, false},
    {SDLK_F7, ExtendedKey::F7, false},       {SDLK_F8, ExtendedKey::F8, false},
    {SDLK_F9, ExtendedKey::F9, false},       {SDLK_F10, ExtendedKey::F10, false},
    {SDLK_F11, ExtendedKey::F11, false},     {SDLK_F12, ExtendedKey::F12, false},
    {SDLK_KP_8, ExtendedKey::Up, true},      {SDLK_KP_2, ExtendedKey::Down, true},
    {SDLK_KP_4, ExtendedKey::Left, true},    {SDLK_KP_6, ExtendedKey::Right, true},
    {SDLK_KP_7, ExtendedKey::Home, true},    {SDLK_KP_1, ExtendedKey::End, true},
    {SDLK_KP_9, ExtendedKey::PgUp, true},    {SDLK_KP_3, ExtendedKey::PgDn, true},
    {SDLK_KP_0, ExtendedKey::Ins, true},     {SDLK_KP_PERIOD, ExtendedKey::Del, true},
    {SDLK_KP_5, ExtendedKey::Centre, true},
};

// Keys that are one ASCII control byte on the PC.
struct ByteKey {
    SDL_Keycode sdl;
    uint8_t byte;
};

constexpr ByteKey ByteKeys[] = {
    {SDLK_RETURN, '\r'}, {SDLK_KP_ENTER, '\r'},  {SDLK_TAB, '\t'},
    {SDLK_ESCAPE, 0x1B}, {SDLK_BACKSPACE, 0x08},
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
        const ExtendedKeyScans& scans = ExtendedKeyTable[static_cast<int>(b.key)];
        uint8_t scan = scans.plain;
        if (alt && scans.alt)
            scan = scans.alt;
        else if (ctrl && scans.ctrl)
            scan = scans.ctrl;
        else if (shift && !(b.keypad && numLock) &&
                 scans.shift)  // on the keypad Shift undid Num Lock
            scan = scans.shift;
        if (scan == 0) return false;
        out = {0, scan};
        return true;
    }
    if (key == SDLK_TAB && shift && !ctrl && !alt) {
        out = {0, 0x0F};
        return true;
    }
    for (const ByteKey& b : ByteKeys) {
        if (b.sdl != key) continue;
        out = alt ? AltKeyPair(b.byte) : PlainKeyPair(b.byte);
        if (out.ch == 0 && out.scan == 0) out = PlainKeyPair(b.byte);
        return true;
    }
    // Ctrl and Alt with a letter, a digit or a sign: the key itself, since
    // such a key types no text (or text the PC would not see).
    if ((ctrl || alt) && key > 0 && key < 0x80) {
        auto byte = static_cast<uint8_t>(key);
        if (alt) {
            out = AltKeyPair(byte);
            return out.ch != 0 || out.scan != 0;
        }
        if (byte >= 'a' && byte <= 'z') {
            out = PlainKeyPair(static_cast<uint8_t>(byte - 'a' + 1));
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
            if (c >= 0x20 && c != 0x7F) pairs.push_back(PlainKeyPair(static_cast<uint8_t>(c)));
            continue;
        }
        int byte = pc::UnicodeToCp437(c);
        if (byte >= 0x80) pairs.push_back({static_cast<uint8_t>(byte), 0});
    }
    return pairs;
}

}  // namespace display
