/*
 * Turns the text of an input script into timed events and feeds them to the PC's keyboard and
 * mouse. ParseKeyScript splits the text at blanks, keeps quoted texts whole, and lets a Timeline
 * give each event its time, so events are stored in the order they fall due. A host then passes
 * due events to DeliverToPc and calls PushPendingKeys again later, since keys that find the BIOS
 * buffer full wait in the caller's queue. The key and scan code tables are also handed out through
 * accessors, and the terminal decoder reads its scan codes there.
 */
#include "display/key_script.h"

#include <charconv>

#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace display {

namespace {

// Keys with character 0 are told apart by scan code alone. Ctrl-H, Ctrl-I and Ctrl-M share their
// character with Backspace, Tab and Enter but carry the letter's scan code, so both halves of a
// pair matter. FindKey compares names exactly, case included.
constexpr NamedKey NamedKeyTable[] = {
    {"Enter", 0x0D, 0x1C},     {"Esc", 0x1B, 0x01},       {"Tab", 0x09, 0x0F},
    {"Shift-Tab", 0x00, 0x0F}, {"Backspace", 0x08, 0x0E}, {"Space", 0x20, 0x39},
    {"Up", 0x00, 0x48},        {"Down", 0x00, 0x50},      {"Left", 0x00, 0x4B},
    {"Right", 0x00, 0x4D},     {"Home", 0x00, 0x47},      {"End", 0x00, 0x4F},
    {"PgUp", 0x00, 0x49},      {"PgDn", 0x00, 0x51},      {"Ins", 0x00, 0x52},
    {"Del", 0x00, 0x53},       {"Ctrl-Home", 0x00, 0x77}, {"Ctrl-End", 0x00, 0x75},
    {"F1", 0x00, 0x3B},        {"F2", 0x00, 0x3C},        {"F3", 0x00, 0x3D},
    {"F4", 0x00, 0x3E},        {"F5", 0x00, 0x3F},        {"F6", 0x00, 0x40},
    {"F7", 0x00, 0x41},        {"F8", 0x00, 0x42},        {"F9", 0x00, 0x43},
    {"F10", 0x00, 0x44},       {"F11", 0x00, 0x85},       {"F12", 0x00, 0x86},
    {"Alt-A", 0x00, 0x1E},     {"Alt-B", 0x00, 0x30},     {"Alt-C", 0x00, 0x2E},
    {"Alt-D", 0x00, 0x20},     {"Alt-E", 0x00, 0x12},     {"Alt-F", 0x00, 0x21},
    {"Alt-G", 0x00, 0x22},     {"Alt-H", 0x00, 0x23},     {"Alt-I", 0x00, 0x17},
    {"Alt-J", 0x00, 0x24},     {"Alt-K", 0x00, 0x25},     {"Alt-L", 0x00, 0x26},
    {"Alt-M", 0x00, 0x32},     {"Alt-N", 0x00, 0x31},     {"Alt-O", 0x00, 0x18},
    {"Alt-P", 0x00, 0x19},     {"Alt-Q", 0x00, 0x10},     {"Alt-R", 0x00, 0x13},
    {"Alt-S", 0x00, 0x1F},     {"Alt-T", 0x00, 0x14},     {"Alt-U", 0x00, 0x16},
    {"Alt-V", 0x00, 0x2F},     {"Alt-W", 0x00, 0x11},     {"Alt-X", 0x00, 0x2D},
    {"Alt-Y", 0x00, 0x15},     {"Alt-Z", 0x00, 0x2C},     {"Ctrl-A", 0x01, 0x1E},
    {"Ctrl-B", 0x02, 0x30},    {"Ctrl-C", 0x03, 0x2E},    {"Ctrl-D", 0x04, 0x20},
    {"Ctrl-E", 0x05, 0x12},    {"Ctrl-F", 0x06, 0x21},    {"Ctrl-G", 0x07, 0x22},
    {"Ctrl-H", 0x08, 0x23},    {"Ctrl-I", 0x09, 0x17},    {"Ctrl-J", 0x0A, 0x24},
    {"Ctrl-K", 0x0B, 0x25},    {"Ctrl-L", 0x0C, 0x26},    {"Ctrl-M", 0x0D, 0x32},
    {"Ctrl-N", 0x0E, 0x31},    {"Ctrl-O", 0x0F, 0x18},    {"Ctrl-P", 0x10, 0x19},
    {"Ctrl-Q", 0x11, 0x10},    {"Ctrl-R", 0x12, 0x13},    {"Ctrl-S", 0x13, 0x1F},
    {"Ctrl-T", 0x14, 0x14},    {"Ctrl-U", 0x15, 0x16},    {"Ctrl-V", 0x16, 0x2F},
    {"Ctrl-W", 0x17, 0x11},    {"Ctrl-X", 0x18, 0x2D},    {"Ctrl-Y", 0x19, 0x15},
    {"Ctrl-Z", 0x1A, 0x2C},
};

// Control characters type as the key that makes them (Ctrl+letter, Enter,
// Tab, Backspace, Esc); the printable ones as on a US keyboard.
// clang-format off
constexpr uint8_t AsciiScanTable[128] = {
    // 00h..0Fh
    0x00, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x0E, 0x0F, 0x24, 0x25, 0x26, 0x1C, 0x31, 0x18,
    // 10h..1Fh
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x01, 0x2B, 0x1B, 0x07, 0x0C,
    // 20h..2Fh: blank ! " # $ % & ' ( ) * + , - . /
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    // 30h..3Fh: 0..9 : ; < = > ?
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    // 40h..4Fh: @ A..O
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // 50h..5Fh: P..Z [ \ ] ^ _
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    // 60h..6Fh: ` a..o
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    // 70h..7Fh: p..z { | } ~ and Delete (Ctrl+Backspace)
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29, 0x0E,
};
// clang-format on

constexpr NamedButton NamedButtonTable[] = {{"Left", 0}, {"Right", 1}, {"Middle", 2}};

// Tokens carry a counted value after a colon ("Wait:200").
bool StripPrefix(std::string_view token, std::string_view prefix, std::string_view& rest) {
    // substr cuts at the token's end, so a token shorter than the prefix simply compares unequal.
    // rest is written only on a match.
    if (token.substr(0, prefix.size()) != prefix) return false;
    rest = token.substr(prefix.size());
    return true;
}

// A whole decimal number within [low, high], with an optional minus sign.
bool ReadNumber(std::string_view text, int low, int high, int& value) {
    if (text.empty() || text[0] == '+') return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must fill the whole text, so "200x" is refused, as is a value too large for 64
    // bits.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // Compared as 64 bits, before the cast to int could cut the value down.
    if (v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

bool FindButton(std::string_view name, int& button) {
    for (const NamedButton& b : NamedButtonTable) {
        if (b.name == name) {
            button = b.button;
            return true;
        }
    }
    return false;
}

bool FindKey(std::string_view name, pc::KeyPair& pair) {
    for (const NamedKey& k : NamedKeyTable) {
        if (k.name == name) {
            pair = {k.ch, k.scan};
            return true;
        }
    }
    return false;
}

// A snapshot name stays inside the snapshot folder.
bool ValidSnapName(std::string_view name) {
    // The name is joined to the folder with a slash, so one of its own could lead elsewhere.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The largest mouse step and wait a script may ask for (a day).
constexpr int MaxMouseCells = 1000;
constexpr int MaxWaitMs = 86400000;

}  // namespace

std::span<const NamedKey> NamedKeys() {
    return NamedKeyTable;
}
std::span<const uint8_t, 128> AsciiScanCodes() {
    return std::span<const uint8_t, 128>(AsciiScanTable);
}
std::span<const NamedButton> NamedButtons() {
    return NamedButtonTable;
}

bool KeyPairForChar(char32_t c, pc::KeyPair& pair) {
    // Below 0x80 the character is itself a valid index into the 128 scan codes.
    if (c < 0x80) {
        pair = {static_cast<uint8_t>(c), AsciiScanTable[c]};
        return true;
    }
    // A negative result means the code page lacks the character; pair is then left as it was.
    int byte = pc::UnicodeToCp437(c);
    if (byte < 0) return false;
    pair = {static_cast<uint8_t>(byte), 0};
    return true;
}

namespace {

// Places events on the clock as the tokens come.
struct Timeline {
    // Refers to the caller's script, which must outlive the timeline; events go straight into it.
    KeyScript& script;
    int64_t due = TokenGapMs;  // the first token comes 50 ms after start-up
    int64_t last = 0;
    // Waits since the last event. Add clears it, so only waits at the very end of the script
    // lengthen endMs.
    int64_t trailingWait = 0;

    // Events are appended unsorted, so at must not be earlier than the event before: the host
    // stops at the first event that is not due yet.
    void Add(ScriptEvent event, int64_t at) {
        event.atMs = at;
        script.events.push_back(std::move(event));
        last = at;
        trailingWait = 0;
    }
    // A token in its own 50 ms slot.
    void AddToken(ScriptEvent event) {
        Add(std::move(event), due);
        due += TokenGapMs;
    }
    // A wait adds no event; it moves the next token's slot, on top of the usual gap.
    void AddWait(int ms) {
        due += ms;
        trailingWait += ms;
    }
};

// Makes one event of the whole text, so all its keys fall due together and the BIOS buffer sets
// the pace. An empty text gives an event without keys, which still takes its slot. On failure the
// event may hold the keys before the bad character.
bool ParseText(std::string_view body, ScriptEvent& event, std::string& error) {
    event.kind = ScriptEventKind::Keys;
    // NextUtf8 moves k past the character it reads, so the loop has no step of its own.
    for (size_t k = 0; k < body.size();) {
        // Remembers where the character began, so that the message can quote its bytes.
        size_t at = k;
        char32_t c = pc::NextUtf8(body, k);
        pc::KeyPair pair;
        if (!KeyPairForChar(c, pair)) {
            error = "LUMI_KEYS: no CP437 character for \"" + std::string(body.substr(at, k - at)) +
                    "\" in text \"" + std::string(body) + "\"";
            return false;
        }
        event.keys.push_back(pair);
    }
    return true;
}

// One blank-free token other than a text.
bool ParseWord(std::string_view token, Timeline& timeline) {
    std::string_view rest;
    ScriptEvent event;
    pc::KeyPair pair;
    int a = 0, b = 0;
    // Tries each form in turn. A known prefix with a bad value, such as "Wait:abc", matches
    // nothing and ends in the final else, so it is reported as an unknown token.
    if (FindKey(token, pair)) {
        event.kind = ScriptEventKind::Keys;
        event.keys.push_back(pair);
        timeline.AddToken(std::move(event));
    } else if (StripPrefix(token, "Wait:", rest) && ReadNumber(rest, 0, MaxWaitMs, a)) {
        timeline.AddWait(a);
    } else if (StripPrefix(token, "Mouse:", rest) && rest.find(',') != std::string_view::npos &&
               ReadNumber(rest.substr(0, rest.find(',')), -MaxMouseCells, MaxMouseCells, a) &&
               ReadNumber(rest.substr(rest.find(',') + 1), -MaxMouseCells, MaxMouseCells, b)) {
        // Split at the first comma: "Mouse:3,-2" gives a = 3 and b = -2. A second comma would land
        // in the second number and make ReadNumber refuse it.
        event.kind = ScriptEventKind::MouseMove;
        event.dx = a;
        event.dy = b;
        timeline.AddToken(std::move(event));
    } else if (StripPrefix(token, "Click:", rest) && FindButton(rest, a)) {
        event.kind = ScriptEventKind::MouseButton;
        event.button = a;
        event.down = true;
        // Passed as a copy, because the same event is used again for the release.
        timeline.Add(event, timeline.due);
        event.down = false;
        timeline.Add(std::move(event), timeline.due + ClickHoldMs);
        // For a click as the first token the button goes down at 50 ms and up at 150 ms, and the
        // next token comes at 200 ms.
        timeline.due += ClickHoldMs + TokenGapMs;
    } else if ((StripPrefix(token, "Press:", rest) || StripPrefix(token, "Release:", rest)) &&
               FindButton(rest, a)) {
        event.kind = ScriptEventKind::MouseButton;
        event.button = a;
        // Only "Press:" and "Release:" get here, so the first letter decides.
        event.down = token[0] == 'P';
        timeline.AddToken(std::move(event));
    } else if (StripPrefix(token, "Snap:", rest) && ValidSnapName(rest)) {
        event.kind = ScriptEventKind::Snap;
        event.name = std::string(rest);
        timeline.AddToken(std::move(event));
    } else {
        return false;
    }
    return true;
}

}  // namespace

// On failure script may already hold the events before the bad token, so it is usable only when
// the result is true.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
    script = KeyScript{};
    Timeline timeline{script};
    size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (text[start] == '"') {
            // Blanks inside the quotes belong to the text.
            size_t close = text.find('"', start + 1);
            // Searched from the opening quote through the whole script, not just up to the first
            // blank. There is no escape, so a text cannot contain a quote.
            if (close == std::string_view::npos) {
                error =
                    "LUMI_KEYS: text without its closing quote: " + std::string(text.substr(start));
                return false;
            }
            // The closing quote must end the token; anything stuck to it makes the whole piece
            // unknown.
            if (close + 1 == text.size() || IsBlank(text[close + 1])) {
                ScriptEvent event;
                if (!ParseText(text.substr(start + 1, close - start - 1), event, error))
                    return false;
                timeline.AddToken(std::move(event));
                i = close + 1;
                continue;
            }
            // Runs on to the next blank so that the message shows the quoted text with what is
            // stuck to it.
            i = close + 1;
            while (i < text.size() && !IsBlank(text[i])) ++i;
        } else if (ParseWord(text.substr(start, i - start), timeline)) {
            continue;
        }
        error = "LUMI_KEYS: unknown token " + std::string(text.substr(start, i - start));
        return false;
    }
    // "Enter Wait:200" puts Enter at 50 ms and ends at 250. With "Wait:200 Enter" the key itself
    // comes at 250, and nothing is added to that.
    script.endMs = timeline.last + timeline.trailingWait;
    return true;
}

bool DeliverToPc(const ScriptEvent& event, PendingKeys& pending) {
    // A script moves the mouse in text cells, of 8 of the driver's pixels.
    constexpr int MousePixelsPerCell = 8;
    switch (event.kind) {
        case ScriptEventKind::Keys:
            // Queued behind keys still waiting, never pushed past them, so a later key cannot
            // overtake a long text.
            pending.insert(pending.end(), event.keys.begin(), event.keys.end());
            PushPendingKeys(pending);
            return true;
        case ScriptEventKind::MouseMove:
            // A move of 3 cells right and 2 up, dx = 3 and dy = -2, becomes 24 and -16 pixels.
            pc::MouseMove(event.dx * MousePixelsPerCell, event.dy * MousePixelsPerCell);
            return true;
        case ScriptEventKind::MouseButton:
            pc::MouseButton(event.button, event.down);
            return true;
        case ScriptEventKind::Snap:
            break;
    }
    return false;
}

void PushPendingKeys(PendingKeys& pending) {
    // Stops at a full buffer and leaves the rest in pending, so the caller has to come back once
    // the program has read some keys.
    while (!pending.empty() && pc::Keyboard().count < pc::KeyBufferSize) {
        pc::PushKey(pending.front().ch, pending.front().scan);
        pending.pop_front();
    }
}

}  // namespace display
