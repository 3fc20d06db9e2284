/*
 * Checks that a script text becomes the right keys, mouse actions and snapshots at the right
 * times, and that a wrong token is refused with a message naming it. Most tests walk a table of
 * cases and label each check with the row, so a failure tells which one broke. Scripts that ought
 * to parse go through one helper that also reports the parser's error; the refused ones call the
 * parser directly.
 */
#include "display/key_script.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using display::KeyScript;
using display::ScriptEvent;
using display::ScriptEventKind;

struct Pair {
    int ch, scan;
    bool operator==(const Pair&) const = default;
};

std::vector<Pair> PairsOf(const ScriptEvent& event) {
    std::vector<Pair> pairs;
    for (const pc::KeyPair& k : event.keys) pairs.push_back({k.ch, k.scan});
    return pairs;
}

// ASSERT_TRUE needs a function returning void, so a failed parse is only reported here and the
// caller goes on with whatever the script holds; assert the event count before indexing events.
KeyScript Parse(const std::string& text) {
    KeyScript script;
    std::string error;
    EXPECT_TRUE(display::ParseKeyScript(text, script, error)) << text << ": " << error;
    return script;
}

// The pairs a PC keyboard BIOS gives, written out independently of the table.
struct KeyCase {
    const char* token;
    Pair pair;
};

// ch is 0 for a key that types no character, and scan alone identifies it. Ctrl with a letter
// gives the letter's place in the alphabet: M is the 13th, so Ctrl-M has the same 0x0D as Enter
// and differs from it by scan 0x32 against 0x1C.
const KeyCase keyCases[] = {
    {"Enter", {0x0D, 0x1C}},  {"Esc", {0x1B, 0x01}},       {"Tab", {0x09, 0x0F}},
    {"Shift-Tab", {0, 0x0F}}, {"Backspace", {0x08, 0x0E}}, {"Space", {0x20, 0x39}},
    {"Up", {0, 0x48}},        {"Down", {0, 0x50}},         {"Left", {0, 0x4B}},
    {"Right", {0, 0x4D}},     {"Home", {0, 0x47}},         {"End", {0, 0x4F}},
    {"PgUp", {0, 0x49}},      {"PgDn", {0, 0x51}},         {"Ins", {0, 0x52}},
    {"Del", {0, 0x53}},       {"Ctrl-Home", {0, 0x77}},    {"Ctrl-End", {0, 0x75}},
    {"F1", {0, 0x3B}},        {"F2", {0, 0x3C}},           {"F10", {0, 0x44}},
    {"F11", {0, 0x85}},       {"F12", {0, 0x86}},          {"Alt-Q", {0, 0x10}},
    {"Alt-P", {0, 0x19}},     {"Alt-A", {0, 0x1E}},        {"Alt-L", {0, 0x26}},
    {"Alt-Z", {0, 0x2C}},     {"Alt-M", {0, 0x32}},        {"Alt-D", {0, 0x20}},
    {"Alt-N", {0, 0x31}},     {"Ctrl-A", {0x01, 0x1E}},    {"Ctrl-C", {0x03, 0x2E}},
    {"Ctrl-M", {0x0D, 0x32}}, {"Ctrl-Z", {0x1A, 0x2C}},
};

TEST(KeyScript, KeyNamesGiveTheirBiosPairs) {
    for (const KeyCase& c : keyCases) {
        KeyScript script = Parse(c.token);
        ASSERT_EQ(script.events.size(), 1u) << c.token;
        EXPECT_EQ(script.events[0].kind, ScriptEventKind::Keys) << c.token;
        EXPECT_EQ(PairsOf(script.events[0]), std::vector<Pair>{c.pair}) << c.token;
    }
}

// Comparing whole sets catches a name missing from the table as well as one added to it: 18 listed
// names, 12 function keys and 2 * 26 letter keys make 82. A new named key must be added here too.
TEST(KeyScript, TableHoldsEveryNameOnceAndTheScriptUsesIt) {
    std::set<std::string> expected = {
        "Enter", "Esc",  "Tab", "Shift-Tab", "Backspace", "Space", "Up",  "Down",      "Left",
        "Right", "Home", "End", "PgUp",      "PgDn",      "Ins",   "Del", "Ctrl-Home", "Ctrl-End"};
    for (int f = 1; f <= 12; ++f) expected.insert("F" + std::to_string(f));
    for (char c = 'A'; c <= 'Z'; ++c) {
        expected.insert(std::string("Alt-") + c);
        expected.insert(std::string("Ctrl-") + c);
    }
    std::set<std::string> names;
    for (const display::NamedKey& k : display::NamedKeys()) {
        // A set drops a repeated name silently, so the insert's result is what shows the
        // duplicate.
        EXPECT_TRUE(names.insert(std::string(k.name)).second) << "twice: " << k.name;
        KeyScript script = Parse(std::string(k.name));
        ASSERT_EQ(script.events.size(), 1u);
        EXPECT_EQ(PairsOf(script.events[0]), (std::vector<Pair>{{k.ch, k.scan}})) << k.name;
    }
    EXPECT_EQ(names, expected);
}

TEST(KeyScript, LetterKeysShareTheLetterScanCode) {
    auto scans = display::AsciiScanCodes();
    for (const display::NamedKey& k : display::NamedKeys()) {
        std::string name(k.name);
        // Only names as long as Alt-X and Ctrl-X pass. Others of that length, such as Enter, fit
        // neither comparison below.
        if (name.size() != 5 && name.size() != 6) continue;
        char letter = name.back();
        if (name == std::string("Alt-") + letter) {
            EXPECT_EQ(k.ch, 0) << name;
            EXPECT_EQ(k.scan, scans[static_cast<unsigned char>(letter)]) << name;
        } else if (name == std::string("Ctrl-") + letter) {
            EXPECT_EQ(k.ch, letter - 'A' + 1) << name;
            EXPECT_EQ(k.scan, scans[static_cast<unsigned char>(letter)]) << name;
        }
    }
    // F1 is 0x3B and F10 is 0x44, one step a key; the loop stops there because F11 jumps to 0x85.
    for (int f = 1; f <= 10; ++f) {
        KeyScript script = Parse("F" + std::to_string(f));
        EXPECT_EQ(PairsOf(script.events[0]), (std::vector<Pair>{{0, 0x3A + f}})) << f;
    }
}

// The US keyboard by its rows; shifted characters share their key's code.
struct RowCase {
    const char* name;
    std::string chars;
    // The code of the first character; each next one in chars is one higher, so 'e', third in its
    // row, has 0x10 + 2 = 0x12.
    int firstScan;
};

const RowCase rowCases[] = {
    {"digits", "1234567890-=", 0x02},       {"shifted digits", "!@#$%^&*()_+", 0x02},
    {"top letters", "qwertyuiop[]", 0x10},  {"top capitals", "QWERTYUIOP{}", 0x10},
    {"home letters", "asdfghjkl;'", 0x1E},  {"home capitals", "ASDFGHJKL:\"", 0x1E},
    {"bottom letters", "zxcvbnm,./", 0x2C}, {"bottom capitals", "ZXCVBNM<>?", 0x2C},
};

TEST(KeyScript, PrintableCharactersTypeWithUsKeyboardScanCodes) {
    auto scans = display::AsciiScanCodes();
    for (const RowCase& c : rowCases) {
        for (size_t i = 0; i < c.chars.size(); ++i) {
            EXPECT_EQ(scans[static_cast<unsigned char>(c.chars[i])],
                      c.firstScan + static_cast<int>(i))
                << c.name << " '" << c.chars[i] << "'";
        }
    }
    // These keys are in none of the rows above, so they are checked one by one.
    EXPECT_EQ(scans[' '], 0x39);
    EXPECT_EQ(scans['`'], 0x29);
    EXPECT_EQ(scans['~'], 0x29);
    EXPECT_EQ(scans['\\'], 0x2B);
    EXPECT_EQ(scans['|'], 0x2B);
}

struct TextCase {
    const char* name;
    std::string script;
    std::vector<Pair> pairs;
};

// A backslash escapes nothing: in the second script the quote after the last backslash still
// closes the text, giving five pairs. The UTF-8 case has eight bytes but three characters, each
// one CP437 byte with scan 0.
const TextCase textCases[] = {
    {"letters and a blank", "\"a B\"", {{'a', 0x1E}, {' ', 0x39}, {'B', 0x30}}},
    {"backslashes as they stand",
     "\"C:\\n\\\"",
     {{'C', 0x2E}, {':', 0x27}, {'\\', 0x2B}, {'n', 0x31}, {'\\', 0x2B}}},
    {"several blanks kept", "\"  x\"", {{' ', 0x39}, {' ', 0x39}, {'x', 0x2D}}},
    {"a tab inside quotes", "\"\t\"", {{0x09, 0x0F}}},
    {"UTF-8 as CP437 bytes",
     "\"\xC3\xA9\xE2\x96\x91\xE2\x94\x80\"",
     {{0x82, 0}, {0xB0, 0}, {0xC4, 0}}},
    {"an empty text", "\"\"", {}},
};

TEST(KeyScript, QuotedTextTypesEveryCharacter) {
    for (const TextCase& c : textCases) {
        KeyScript script = Parse(c.script);
        // Even an empty text makes an event, one with no keys.
        ASSERT_EQ(script.events.size(), 1u) << c.name;
        EXPECT_EQ(script.events[0].kind, ScriptEventKind::Keys) << c.name;
        EXPECT_EQ(PairsOf(script.events[0]), c.pairs) << c.name;
    }
}

TEST(KeyScript, MouseTokensAndSnapshots) {
    // Five tokens give six events, because Click is a press and a release. Buttons count Left 0,
    // Right 1, Middle 2.
    KeyScript script = Parse("Mouse:3,-2 Press:Right Release:Right Click:Middle Snap:after-1");
    ASSERT_EQ(script.events.size(), 6u);
    EXPECT_EQ(script.events[0].kind, ScriptEventKind::MouseMove);
    EXPECT_EQ(script.events[0].dx, 3);
    EXPECT_EQ(script.events[0].dy, -2);
    const struct {
        int button;
        bool down;
    } buttons[] = {{1, true}, {1, false}, {2, true}, {2, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(script.events[1 + i].kind, ScriptEventKind::MouseButton) << i;
        EXPECT_EQ(script.events[1 + i].button, buttons[i].button) << i;
        EXPECT_EQ(script.events[1 + i].down, buttons[i].down) << i;
    }
    EXPECT_EQ(script.events[5].kind, ScriptEventKind::Snap);
    EXPECT_EQ(script.events[5].name, "after-1");
    EXPECT_EQ(Parse("Click:Left").events[0].button, 0);
}

struct TimingCase {
    const char* name;
    const char* script;
    std::vector<int64_t> times;
    // The last event's time plus any wait after it, or 0 for an empty script.
    int64_t endMs;
};

// Each token comes 50 ms after the one before, plus the waits between: Enter at 50, then Wait:200,
// puts Esc at 50 + 200 + 50 = 300. A quoted text takes one place however long it is. After a click
// the gap runs from the release: press 50, release 150, next key 200.
const TimingCase timingCases[] = {
    {"nothing", "", {}, 0},
    {"first token 50 ms after start-up", "Enter", {50}, 50},
    {"each next one 50 ms later", "Up \"ab\" Down Snap:x", {50, 100, 150, 200}, 200},
    {"a wait adds to the gap", "Enter Wait:200 Esc", {50, 300}, 300},
    {"a wait before the first token", "Wait:1000 Enter", {1050}, 1050},
    {"waits add up", "Enter Wait:10 Wait:20 Esc", {50, 130}, 130},
    {"a click releases 100 ms after the press", "Click:Left Enter", {50, 150, 200}, 200},
    {"a trailing wait lengthens the script", "Enter Wait:500", {50}, 550},
    {"blanks of any kind separate", "  Enter\t\nEsc  ", {50, 100}, 100},
};

TEST(KeyScript, TokensArePlacedOnTheClock) {
    for (const TimingCase& c : timingCases) {
        KeyScript script = Parse(c.script);
        std::vector<int64_t> times;
        for (const ScriptEvent& e : script.events) times.push_back(e.atMs);
        EXPECT_EQ(times, c.times) << c.name;
        EXPECT_EQ(script.endMs, c.endMs) << c.name;
    }
}

struct BadCase {
    const char* name;
    const char* script;
    const char* named;  // what the message must show
};

// Matching is exact: case counts, a wait takes no unit, and a closing quote must not run into the
// next token.
const BadCase badCases[] = {
    {"a misspelt key", "Enter Entr", "Entr"},
    {"a key in lower case", "enter", "enter"},
    {"no such function key", "F13", "F13"},
    {"Alt with a digit", "Alt-1", "Alt-1"},
    {"a single letter without quotes", "a", "a"},
    {"a text without its closing quote", "Enter \"abc", "abc"},
    {"a text run into a token", "\"abc\"Enter", "\"abc\"Enter"},
    {"a wait without a length", "Wait:", "Wait:"},
    {"a negative wait", "Wait:-5", "Wait:-5"},
    {"a wait with a unit", "Wait:5ms", "Wait:5ms"},
    {"a mouse move without DY", "Mouse:1", "Mouse:1"},
    {"a mouse move in words", "Mouse:a,b", "Mouse:a,b"},
    {"a mouse move too far", "Mouse:5000,0", "Mouse:5000,0"},
    {"no such button", "Click:Up", "Click:Up"},
    {"a button in lower case", "Press:left", "Press:left"},
    {"a snapshot without a name", "Snap:", "Snap:"},
    {"a snapshot outside its folder", "Snap:../x", "Snap:../x"},
    {"a character CP437 lacks", "\"\xE2\x82\xAC\"", "\xE2\x82\xAC"},
};

TEST(KeyScript, UnknownTokensAreRejectedByName) {
    for (const BadCase& c : badCases) {
        KeyScript script;
        std::string error;
        EXPECT_FALSE(display::ParseKeyScript(c.script, script, error)) << c.name;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("LUMI_KEYS"), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
