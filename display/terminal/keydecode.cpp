// Terminal input decoding: xterm, tmux, rxvt and Linux console key
// sequences, SGR and X10 mouse reports, and the terminal's query answers
// (device attributes, window pixels, kitty graphics, XTVERSION, DECRQSS).
#include "display/terminal/keydecode.h"

#include "pc/bios_keys.h"
#include "pc/cp437.h"

namespace display {

namespace {

constexpr uint8_t EscByte = 0x1B;
// A sequence longer than this is garbage, not something still arriving.
constexpr size_t MaxSequence = 64;
constexpr int MaxParams = 8;

using pc::BiosKeyNamed;

// The number in "ESC [ n ~" and the key it names (rxvt's 7 and 8 included).
constexpr struct {
    int number;
    const pc::BiosKey& key;
} TildeKeys[] = {
    {1, BiosKeyNamed("Home")}, {2, BiosKeyNamed("Ins")},  {3, BiosKeyNamed("Del")},
    {4, BiosKeyNamed("End")},  {5, BiosKeyNamed("PgUp")}, {6, BiosKeyNamed("PgDn")},
    {7, BiosKeyNamed("Home")}, {8, BiosKeyNamed("End")},  {11, BiosKeyNamed("F1")},
    {12, BiosKeyNamed("F2")},  {13, BiosKeyNamed("F3")},  {14, BiosKeyNamed("F4")},
    {15, BiosKeyNamed("F5")},  {17, BiosKeyNamed("F6")},  {18, BiosKeyNamed("F7")},
    {19, BiosKeyNamed("F8")},  {20, BiosKeyNamed("F9")},  {21, BiosKeyNamed("F10")},
    {23, BiosKeyNamed("F11")}, {24, BiosKeyNamed("F12")},
};

// The final byte of "ESC [ 1 ; m X" and of "ESC O X" and the key it names.
constexpr struct {
    char final;
    const pc::BiosKey& key;
} LetterKeys[] = {
    {'A', BiosKeyNamed("Up")},     {'B', BiosKeyNamed("Down")},   {'C', BiosKeyNamed("Right")},
    {'D', BiosKeyNamed("Left")},   {'H', BiosKeyNamed("Home")},   {'F', BiosKeyNamed("End")},
    {'E', BiosKeyNamed("Centre")}, {'G', BiosKeyNamed("Centre")}, {'P', BiosKeyNamed("F1")},
    {'Q', BiosKeyNamed("F2")},     {'R', BiosKeyNamed("F3")},     {'S', BiosKeyNamed("F4")},
};

// The keys the Linux console numbers A to E after "ESC [ [".
constexpr const pc::BiosKey* LinuxConsoleKeys[] = {
    &BiosKeyNamed("F1"), &BiosKeyNamed("F2"), &BiosKeyNamed("F3"),
    &BiosKeyNamed("F4"), &BiosKeyNamed("F5"),
};

struct Modifiers {
    bool shift = false, alt = false, ctrl = false;
};

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
Modifiers ModifiersOf(int param) {
    Modifiers m;
    int bits = param > 1 ? param - 1 : 0;
    m.shift = bits & 1;
    m.alt = (bits & 2) || (bits & 8);
    m.ctrl = bits & 4;
    return m;
}

TermInput KeyInput(pc::KeyPair key) {
    TermInput in;
    in.kind = TermInputKind::Key;
    in.key = key;
    return in;
}

TermInput KindInput(TermInputKind kind) {
    TermInput in;
    in.kind = kind;
    return in;
}

TermInput ExtendedInput(const pc::BiosKey& key, Modifiers m) {
    return KeyInput(pc::BiosKeyPair(key, {.shift = m.shift, .ctrl = m.ctrl, .alt = m.alt}));
}

// A key given by its character code and modifiers (CSI u, modifyOtherKeys).
TermInput CodedKeyInput(int code, Modifiers m) {
    if (code == '\t' && m.shift) return KeyInput(BiosKeyNamed("Tab").shift);
    if (code >= 0x80) {
        int byte = pc::UnicodeToCp437(static_cast<char32_t>(code));
        if (byte < 0) return KindInput(TermInputKind::Ignored);
        return KeyInput({static_cast<uint8_t>(byte), 0});
    }
    if (code < 0) return KindInput(TermInputKind::Ignored);
    auto byte = static_cast<uint8_t>(code);
    if (m.alt) {
        pc::KeyPair alt = AltKeyPair(byte);
        if (alt.ch || alt.scan) return KeyInput(alt);
    }
    if (m.ctrl) {
        if (byte >= 'a' && byte <= 'z')
            byte = static_cast<uint8_t>(byte - 'a' + 1);
        else if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<uint8_t>(byte - 'A' + 1);
        if (byte >= 1 && byte <= 26 && byte != 8 && byte != 9 && byte != 13)
            return KeyInput(pc::AsciiKeyPair(byte));  // the letter's scan code
    }
    return KeyInput(PlainKeyPair(byte));
}

struct Csi {
    char prefix = 0;  // '<', '=', '>' or '?'
    int params[MaxParams] = {};
    bool given[MaxParams] = {};
    int count = 0;
    bool intermediate = false;
    char final = 0;

    int Param(int i, int fallback) const { return i < count && given[i] ? params[i] : fallback; }
};

enum class Scan { Complete, Incomplete, Malformed };

// Reads "ESC [ ..." up to its final byte; length is the bytes used.
Scan ReadCsi(std::string_view bytes, Csi& csi, size_t& length) {
    size_t i = 2;
    if (i < bytes.size() &&
        (bytes[i] == '<' || bytes[i] == '=' || bytes[i] == '>' || bytes[i] == '?'))
        csi.prefix = bytes[i++];
    bool inSub = false;
    for (; i < bytes.size(); ++i) {
        auto c = static_cast<uint8_t>(bytes[i]);
        if (i >= MaxSequence) {
            length = i;
            return Scan::Malformed;
        }
        if (c >= '0' && c <= '9') {
            if (inSub) continue;
            if (csi.count == 0) csi.count = 1;
            int k = csi.count - 1;
            if (k < MaxParams && csi.params[k] < 100000) {
                csi.params[k] = csi.params[k] * 10 + (c - '0');
                csi.given[k] = true;
            }
        } else if (c == ';') {
            if (csi.count == 0) csi.count = 1;
            ++csi.count;
            inSub = false;
        } else if (c == ':') {
            inSub = true;  // sub-parameters (kitty's alternate keys) are not used
        } else if (c >= 0x20 && c <= 0x2F) {
            csi.intermediate = true;
        } else if (c >= 0x40 && c <= 0x7E) {
            csi.final = static_cast<char>(c);
            if (csi.count > MaxParams) csi.count = MaxParams;
            length = i + 1;
            return Scan::Complete;
        } else {
            // A control byte cuts the sequence short; it starts the next event.
            length = i;
            return Scan::Malformed;
        }
    }
    length = bytes.size();
    return Scan::Incomplete;
}

TermInput MouseInput(int code, int col, int row, bool release) {
    TermInput in;
    in.kind = TermInputKind::Mouse;
    MouseReport& m = in.mouse;
    m.col = col < 1 ? 1 : col;
    m.row = row < 1 ? 1 : row;
    if (code & 64) {
        m.wheel = true;  // the wheel only moves the pointer here
        return in;
    }
    if (code & 128) return in;  // buttons 8 to 11
    int low = code & 3;
    bool motion = code & 32;
    static constexpr int Driver[3] = {0, 2, 1};  // xterm: left, middle, right
    if (low == 3) {
        if (!motion) {
            m.release = true;  // X10 release: which button is not said
            m.button = -1;
        }
        return in;
    }
    if (motion) return in;
    m.button = Driver[low];
    m.press = !release;
    m.release = release;
    return in;
}

TermInput CsiInput(const Csi& csi) {
    if (csi.intermediate) return KindInput(TermInputKind::Ignored);
    if (csi.prefix == '<') {
        if (csi.final != 'M' && csi.final != 'm') return KindInput(TermInputKind::Ignored);
        return MouseInput(csi.Param(0, 0), csi.Param(1, 1), csi.Param(2, 1), csi.final == 'm');
    }
    if (csi.prefix == '?') {
        // XTSMGRAPHICS: item 2 (the graphic's size), status 0 (read), width, height.
        if (csi.final == 'S' && csi.Param(0, -1) == 2 && csi.Param(1, -1) == 0) {
            TermInput in = KindInput(TermInputKind::GraphicsLimit);
            in.width = csi.Param(2, 0);
            in.height = csi.Param(3, 0);
            return in;
        }
        if (csi.final != 'c') return KindInput(TermInputKind::Ignored);
        TermInput in = KindInput(TermInputKind::DeviceAttributes);
        for (int i = 1; i < csi.count; ++i)
            if (csi.Param(i, 0) == 4) in.sixel = true;
        return in;
    }
    if (csi.prefix) return KindInput(TermInputKind::Ignored);
    for (const auto& k : LetterKeys)
        if (csi.final == k.final) return ExtendedInput(k.key, ModifiersOf(csi.Param(1, 1)));
    switch (csi.final) {
        case 'Z':
            return KeyInput(BiosKeyNamed("Tab").shift);
        case '~': {
            int n = csi.Param(0, 0);
            if (n == 27) return CodedKeyInput(csi.Param(2, -1), ModifiersOf(csi.Param(1, 1)));
            for (const auto& k : TildeKeys)
                if (k.number == n) return ExtendedInput(k.key, ModifiersOf(csi.Param(1, 1)));
            return KindInput(TermInputKind::Ignored);
        }
        case 'u':
            return CodedKeyInput(csi.Param(0, -1), ModifiersOf(csi.Param(1, 1)));
        case 't':
            if (csi.Param(0, 0) == 4) {
                TermInput in = KindInput(TermInputKind::WindowPixels);
                in.height = csi.Param(1, 0);
                in.width = csi.Param(2, 0);
                return in;
            }
            if (csi.Param(0, 0) == 6) {
                TermInput in = KindInput(TermInputKind::CellPixels);
                in.height = csi.Param(1, 0);
                in.width = csi.Param(2, 0);
                return in;
            }
            if (csi.Param(0, 0) == 8) {
                TermInput in = KindInput(TermInputKind::TextArea);
                in.rows = csi.Param(1, 0);
                in.cols = csi.Param(2, 0);
                return in;
            }
            return KindInput(TermInputKind::Ignored);
        default:
            return KindInput(TermInputKind::Ignored);
    }
}

// "ESC [ ..." at the start of bytes.
size_t DecodeCsi(std::string_view bytes, bool flush, TermInput& out) {
    if (bytes.size() < 3) {
        if (!flush) return 0;
        out = KeyInput(AltKeyPair('['));
        return 2;
    }
    // Linux console F1 to F5: "ESC [ [ A" .. "ESC [ [ E".
    if (bytes[2] == '[') {
        if (bytes.size() < 4) {
            if (!flush) return 0;
            out = KindInput(TermInputKind::Ignored);
            return 3;
        }
        char c = bytes[3];
        if (c >= 'A' && c <= 'E')
            out = ExtendedInput(*LinuxConsoleKeys[c - 'A'], {});
        else
            out = KindInput(TermInputKind::Ignored);
        return 4;
    }
    // X10 mouse report: three raw bytes after "ESC [ M".
    if (bytes[2] == 'M') {
        if (bytes.size() < 6) {
            if (!flush) return 0;
            out = KindInput(TermInputKind::Ignored);
            return bytes.size();
        }
        int code = static_cast<uint8_t>(bytes[3]) - 32;
        int col = static_cast<uint8_t>(bytes[4]) - 32;
        int row = static_cast<uint8_t>(bytes[5]) - 32;
        out = MouseInput(code < 0 ? 0 : code, col, row, false);
        return 6;
    }
    Csi csi;
    size_t length = 0;
    switch (ReadCsi(bytes, csi, length)) {
        case Scan::Incomplete:
            if (!flush) return 0;
            out = KindInput(TermInputKind::Ignored);
            return length;
        case Scan::Malformed:
            out = KindInput(TermInputKind::Ignored);
            return length;
        case Scan::Complete:
            break;
    }
    out = CsiInput(csi);
    return length;
}

// "ESC O x": cursor and F1-F4 keys in the terminal's application mode.
size_t DecodeSs3(std::string_view bytes, bool flush, TermInput& out) {
    size_t i = 2;
    int modifier = 1;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && i < 6) {
        modifier = bytes[i] - '0';
        ++i;
    }
    if (i >= bytes.size()) {
        if (!flush) return 0;
        if (i == 2) {
            out = KeyInput(AltKeyPair('O'));
            return 2;
        }
        out = KindInput(TermInputKind::Ignored);
        return i;
    }
    char c = bytes[i];
    for (const auto& k : LetterKeys)
        if (c == k.final) {
            out = ExtendedInput(k.key, ModifiersOf(modifier));
            return i + 1;
        }
    if (c == 'M')
        out = KeyInput(BiosKeyNamed("Enter").plain);  // keypad Enter
    else
        out = KindInput(TermInputKind::Ignored);
    return i + 1;
}

// A string the terminal answers with, "ESC x ... ESC \\", whose first byte
// after x says it is one (opens): the bytes it takes, with answer's reading
// of its body in out, or 0 to wait for the rest. Anything else is Alt-x, as
// is a string cut short when nothing more comes; one that does not end
// within MaxAnswer bytes is dropped there, also when its end came in the
// same read, so the keys after it do not depend on how the tty split them.
size_t DecodeStringAnswer(std::string_view bytes, bool flush, char x, bool (*opens)(char),
                          TermInput (*answer)(std::string_view body), TermInput& out) {
    constexpr size_t MaxAnswer = 256;
    if (bytes.size() < 3) {
        if (!flush) return 0;
        out = KeyInput(AltKeyPair(x));
        return 2;
    }
    if (!opens(bytes[2])) {
        out = KeyInput(AltKeyPair(x));
        return 2;
    }
    size_t end = bytes.substr(0, MaxAnswer).find("\x1b\\", 3);
    if (end == std::string_view::npos) {
        if (bytes.size() >= MaxAnswer) {
            out = KindInput(TermInputKind::Ignored);
            return MaxAnswer;
        }
        if (!flush) return 0;
        // Nothing more came: Alt-x typed, then the rest as typed.
        out = KeyInput(AltKeyPair(x));
        return 2;
    }
    out = answer(bytes.substr(2, end - 2));
    return end + 2;
}

// A kitty graphics answer's body, "G...;OK" or "G...;" and an error.
TermInput KittyInput(std::string_view body) {
    TermInput in = KindInput(TermInputKind::KittyGraphics);
    size_t semicolon = body.find(';');
    in.ok = semicolon != std::string_view::npos && body.substr(semicolon + 1) == "OK";
    return in;
}

// "ESC _ G ... ESC \\": a kitty graphics answer; "ESC _" alone is Alt-_.
size_t DecodeKittyAnswer(std::string_view bytes, bool flush, TermInput& out) {
    return DecodeStringAnswer(
        bytes, flush, '_', [](char c) { return c == 'G'; }, KittyInput, out);
}

// A device control string's body: the terminal's name and version, or a
// setting's report ("1 $ r" and the setting; "0 $ r" alone for none).
TermInput DcsInput(std::string_view body) {
    if (body.substr(0, 2) == ">|") {
        TermInput in = KindInput(TermInputKind::TerminalVersion);
        in.xterm = body.substr(2, 6) == "XTerm(";
        return in;
    }
    size_t report = body.find("$r");
    if (report == std::string_view::npos) return KindInput(TermInputKind::Ignored);
    std::string_view setting = body.substr(report + 2);
    TermInput in = KindInput(TermInputKind::CursorStyle);
    // Which of 0 and 1 means valid differs between terminals: the setting tells.
    if (setting.size() < 3 || setting.substr(setting.size() - 2) != " q") return in;
    int style = 0;
    for (char c : setting.substr(0, setting.size() - 2)) {
        if (c < '0' || c > '9' || style > 99) return in;
        style = style * 10 + (c - '0');
    }
    in.ok = true;
    in.cursorStyle = style;
    return in;
}

// "ESC P > ..." and "ESC P digit ...", up to "ESC \\": an answer (DcsInput);
// "ESC P" with anything else is Alt-P.
size_t DecodeDcs(std::string_view bytes, bool flush, TermInput& out) {
    return DecodeStringAnswer(
        bytes, flush, 'P', [](char c) { return c == '>' || (c >= '0' && c <= '9'); }, DcsInput,
        out);
}

// One UTF-8 character at the start of bytes as its CP437 byte.
size_t DecodeUtf8(std::string_view bytes, bool flush, TermInput& out) {
    auto lead = static_cast<uint8_t>(bytes[0]);
    size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
    if (need == 0) {
        out = KindInput(TermInputKind::Ignored);
        return 1;
    }
    char32_t c = lead & (0x7F >> need);
    for (size_t i = 1; i < need; ++i) {
        if (i >= bytes.size()) {
            if (!flush) return 0;
            out = KindInput(TermInputKind::Ignored);
            return i;
        }
        auto b = static_cast<uint8_t>(bytes[i]);
        if ((b & 0xC0) != 0x80) {
            out = KindInput(TermInputKind::Ignored);
            return i;
        }
        c = (c << 6) | (b & 0x3F);
    }
    int byte = pc::UnicodeToCp437(c);
    if (byte < 0)
        out = KindInput(TermInputKind::Ignored);
    else
        out = KeyInput({static_cast<uint8_t>(byte), 0});
    return need;
}

}  // namespace

pc::KeyPair PlainKeyPair(uint8_t byte) {
    switch (byte) {
        case 0x00:
            return BiosKeyNamed("2").ctrl;  // Ctrl-Space arrives as Ctrl-2 does
        case 0x7F:
            return BiosKeyNamed("Backspace").plain;  // what most terminals send for Backspace
        default:
            return pc::AsciiKeyPair(byte);
    }
}

pc::KeyPair AltKeyPair(uint8_t byte) {
    return pc::AltAsciiKeyPair(byte);
}

size_t DecodeTermInput(std::string_view bytes, bool flush, TermInput& out) {
    out = TermInput{};
    if (bytes.empty()) return 0;
    auto b = static_cast<uint8_t>(bytes[0]);
    if (b >= 0x80) return DecodeUtf8(bytes, flush, out);
    if (b != EscByte) {
        out = KeyInput(PlainKeyPair(b));
        return 1;
    }
    if (bytes.size() == 1) {
        if (!flush) return 0;
        out = KeyInput(PlainKeyPair(EscByte));
        return 1;
    }
    auto next = static_cast<uint8_t>(bytes[1]);
    if (next == '[') return DecodeCsi(bytes, flush, out);
    if (next == 'O') return DecodeSs3(bytes, flush, out);
    if (next == '_') return DecodeKittyAnswer(bytes, flush, out);
    if (next == 'P') return DecodeDcs(bytes, flush, out);
    if (next == EscByte) {
        out = KeyInput(PlainKeyPair(EscByte));  // Esc typed twice
        return 1;
    }
    if (next >= 0x80) {
        // Alt with a character the PC cannot combine: the character alone.
        size_t used = DecodeUtf8(bytes.substr(1), flush, out);
        return used == 0 ? 0 : used + 1;
    }
    pc::KeyPair alt = AltKeyPair(next);
    out = KeyInput(alt.ch || alt.scan ? alt : PlainKeyPair(next));
    return 2;
}

}  // namespace display
