/*
 * Turns the text of a key script into events with times, then hands single events to the PC.
 * ParseKeyScript cuts the text at blanks and passes quoted texts to ParseText and other tokens to
 * ParseWord; a Timeline gives each resulting event its time and appends it to the script. Parsing
 * sends nothing to the PC. DeliverToPc does that for one event at a time and leaves the choice of
 * moment to its caller. Keys pass through a queue the caller owns, because the keyboard buffer may
 * be full, and PushPendingKeys must run again until that queue is empty.
 */
#include "display/key_script.h"

#include <charconv>

#include "pc/bios_keys.h"
#include "pc/cp437.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace display {

namespace {

// A script's key name: a key of the keyboard table, alone or after one of
// Shift-, Ctrl- and Alt-, with the pair the table gives it.
consteval NamedKey Named(std::string_view name) {
    constexpr struct {
        std::string_view prefix;
        pc::ShiftKeys held;
    } Prefixes[] = {
        {"Shift-", {.shift = true}}, {"Ctrl-", {.ctrl = true}}, {"Alt-", {.alt = true}}};
    pc::ShiftKeys held;
    std::string_view key = name;
    // Each prefix is tried against the whole name, so only one can be taken off: "Ctrl-Home" gives
    // the key "Home" with ctrl held, and "Enter" passes through with nothing held.
    for (const auto& p : Prefixes) {
        if (name.starts_with(p.prefix)) {
            held = p.held;
            key = name.substr(p.prefix.size());
        }
    }
    pc::KeyPair pair = pc::BiosKeyPair(pc::BiosKeyNamed(key), held);
    // The full name is kept, prefix included, because FindKey compares it with the whole token.
    return {name, pair.ch, pair.scan};
}

// The keys the script names.
constexpr NamedKey ScriptKeyNames[] = {
    Named("Enter"),  Named("Esc"),       Named("Tab"),      Named("Shift-Tab"), Named("Backspace"),
    Named("Space"),  Named("Up"),        Named("Down"),     Named("Left"),      Named("Right"),
    Named("Home"),   Named("End"),       Named("PgUp"),     Named("PgDn"),      Named("Ins"),
    Named("Del"),    Named("Ctrl-Home"), Named("Ctrl-End"), Named("F1"),        Named("F2"),
    Named("F3"),     Named("F4"),        Named("F5"),       Named("F6"),        Named("F7"),
    Named("F8"),     Named("F9"),        Named("F10"),      Named("F11"),       Named("F12"),
    Named("Alt-A"),  Named("Alt-B"),     Named("Alt-C"),    Named("Alt-D"),     Named("Alt-E"),
    Named("Alt-F"),  Named("Alt-G"),     Named("Alt-H"),    Named("Alt-I"),     Named("Alt-J"),
    Named("Alt-K"),  Named("Alt-L"),     Named("Alt-M"),    Named("Alt-N"),     Named("Alt-O"),
    Named("Alt-P"),  Named("Alt-Q"),     Named("Alt-R"),    Named("Alt-S"),     Named("Alt-T"),
    Named("Alt-U"),  Named("Alt-V"),     Named("Alt-W"),    Named("Alt-X"),     Named("Alt-Y"),
    Named("Alt-Z"),  Named("Ctrl-A"),    Named("Ctrl-B"),   Named("Ctrl-C"),    Named("Ctrl-D"),
    Named("Ctrl-E"), Named("Ctrl-F"),    Named("Ctrl-G"),   Named("Ctrl-H"),    Named("Ctrl-I"),
    Named("Ctrl-J"), Named("Ctrl-K"),    Named("Ctrl-L"),   Named("Ctrl-M"),    Named("Ctrl-N"),
    Named("Ctrl-O"), Named("Ctrl-P"),    Named("Ctrl-Q"),   Named("Ctrl-R"),    Named("Ctrl-S"),
    Named("Ctrl-T"), Named("Ctrl-U"),    Named("Ctrl-V"),   Named("Ctrl-W"),    Named("Ctrl-X"),
    Named("Ctrl-Y"), Named("Ctrl-Z"),
};

// DeliverToPc passes these numbers to pc::MouseButton unchanged.
constexpr NamedButton NamedButtonTable[] = {{"Left", 0}, {"Right", 1}, {"Middle", 2}};

// Tokens carry a counted value after a colon ("Wait:200").
bool StripPrefix(std::string_view token, std::string_view prefix, std::string_view& rest) {
    // substr stops at the end of a shorter token, so "Wa" simply fails to match. On a mismatch
    // rest is left as it was.
    if (token.substr(0, prefix.size()) != prefix) return false;
    rest = token.substr(prefix.size());
    return true;
}

// A whole decimal number within [low, high], with an optional minus sign.
bool ReadNumber(std::string_view text, int low, int high, int& value) {
    if (text.empty() || text[0] == '+') return false;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must reach the end of the text: "12x" is refused, and so is the "2,3" left over
    // from "Mouse:1,2,3".
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // The range is checked while the value still has 64 bits, so the cast to int below cannot cut
    // it. On failure value is not written.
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
    for (const NamedKey& k : ScriptKeyNames) {
        if (k.name == name) {
            pair = {k.ch, k.scan};
            return true;
        }
    }
    return false;
}

// A snapshot name stays inside the snapshot folder.
bool ValidSnapName(std::string_view name) {
    // Without a slash, and being neither "." nor "..", the name cannot lead to another folder.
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
    return ScriptKeyNames;
}
std::span<const uint8_t, 128> AsciiScanCodes() {
    return pc::AsciiScanCodes();
}
std::span<const NamedButton> NamedButtons() {
    return NamedButtonTable;
}

bool KeyPairForChar(char32_t c, pc::KeyPair& pair) {
    if (c < 0x80) {
        pair = pc::AsciiKeyPair(static_cast<uint8_t>(c));
        return true;
    }
    // A negative result means the code page lacks the character; zero and up is the byte itself.
    int byte = pc::UnicodeToCp437(c);
    if (byte < 0) return false;
    pair = {static_cast<uint8_t>(byte), 0};
    return true;
}

namespace {

// Places events on the clock as the tokens come.
struct Timeline {
    KeyScript& script;
    int64_t due = TokenGapMs;  // the first token comes 50 ms after start-up
    // Time of the newest event; ParseKeyScript adds trailingWait to it to get the script's end.
    int64_t last = 0;
    int64_t trailingWait = 0;

    // Stamps and appends an event but leaves due alone, so the caller must move it on. Clearing
    // trailingWait here means only waits after the last event are still counted at the end.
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
    // A wait adds no event. In "Enter Wait:200 Tab" Enter comes at 50, due goes from 100 to 300,
    // and Tab comes at 300.
    void AddWait(int ms) {
        due += ms;
        trailingWait += ms;
    }
};

// The whole text becomes one event, so its keys share one time and one 50 ms slot, however many
// there are. An empty text gives an event without keys that still takes its slot.
bool ParseText(std::string_view body, ScriptEvent& event, std::string& error) {
    event.kind = ScriptEventKind::Keys;
    for (size_t k = 0; k < body.size();) {
        // NextUtf8 moves k past the character, so its start is kept for quoting it in the message.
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
    // A token with a known prefix but a bad value matches no branch and ends as unknown, as
    // "Wait:abc" does. In that case no event is added and the clock stays put.
    std::string_view rest;
    ScriptEvent event;
    pc::KeyPair pair;
    int a = 0, b = 0;
    if (FindKey(token, pair)) {
        event.kind = ScriptEventKind::Keys;
        event.keys.push_back(pair);
        timeline.AddToken(std::move(event));
    } else if (StripPrefix(token, "Wait:", rest) && ReadNumber(rest, 0, MaxWaitMs, a)) {
        timeline.AddWait(a);
    } else if (StripPrefix(token, "Mouse:", rest) && rest.find(',') != std::string_view::npos &&
               ReadNumber(rest.substr(0, rest.find(',')), -MaxMouseCells, MaxMouseCells, a) &&
               ReadNumber(rest.substr(rest.find(',') + 1), -MaxMouseCells, MaxMouseCells, b)) {
        event.kind = ScriptEventKind::MouseMove;
        event.dx = a;
        event.dy = b;
        timeline.AddToken(std::move(event));
    } else if (StripPrefix(token, "Click:", rest) && FindButton(rest, a)) {
        event.kind = ScriptEventKind::MouseButton;
        event.button = a;
        event.down = true;
        // A click is two events. With due at 50 the button goes down at 50 and up at 150, and the
        // next token comes at 200. The first Add takes a copy, since the event is used again for
        // the release.
        timeline.Add(event, timeline.due);
        event.down = false;
        timeline.Add(std::move(event), timeline.due + ClickHoldMs);
        timeline.due += ClickHoldMs + TokenGapMs;
    } else if ((StripPrefix(token, "Press:", rest) || StripPrefix(token, "Release:", rest)) &&
               FindButton(rest, a)) {
        event.kind = ScriptEventKind::MouseButton;
        event.button = a;
        // Only "Press:" and "Release:" lead here, so the first letter tells them apart.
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

// A blank script is valid and gives no events with endMs 0. On failure the script still holds the
// events before the bad token, so it is of use only when this returns true.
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
            // The next quote always closes the text; there is no escape, so a text cannot contain
            // a quote.
            if (close == std::string_view::npos) {
                error =
                    "LUMI_KEYS: text without its closing quote: " + std::string(text.substr(start));
                return false;
            }
            // The closing quote must end the token: "ab"c is refused as a whole.
            if (close + 1 == text.size() || IsBlank(text[close + 1])) {
                ScriptEvent event;
                if (!ParseText(text.substr(start + 1, close - start - 1), event, error))
                    return false;
                timeline.AddToken(std::move(event));
                i = close + 1;
                continue;
            }
            // The first scan may have stopped at a blank inside the quotes, so i is set again from
            // the closing quote and moved to the token's end, for the message to show all of it.
            i = close + 1;
            while (i < text.size() && !IsBlank(text[i])) ++i;
        } else if (ParseWord(text.substr(start, i - start), timeline)) {
            continue;
        }
        error = "LUMI_KEYS: unknown token " + std::string(text.substr(start, i - start));
        return false;
    }
    // For "Enter Wait:200" this is 50 + 200 = 250. The 50 ms gap after the last token is not
    // counted.
    script.endMs = timeline.last + timeline.trailingWait;
    return true;
}

bool DeliverToPc(const ScriptEvent& event, PendingKeys& pending) {
    // A script moves the mouse in text cells, of 8 of the driver's pixels.
    constexpr int MousePixelsPerCell = 8;
    switch (event.kind) {
        case ScriptEventKind::Keys:
            // New keys go behind those still waiting from earlier events, which keeps the order
            // typed.
            pending.insert(pending.end(), event.keys.begin(), event.keys.end());
            PushPendingKeys(pending);
            return true;
        case ScriptEventKind::MouseMove:
            // Cells become pixels here: a dx of 3 moves the mouse by 24.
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
    // Stops when the buffer is full and leaves the rest in pending, in order, for a later call.
    while (!pending.empty() && pc::Keyboard().count < pc::KeyBufferSize) {
        pc::PushKey(pending.front().ch, pending.front().scan);
        pending.pop_front();
    }
}

}  // namespace display
