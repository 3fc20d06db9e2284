// Terminal input bytes to BIOS pairs, mouse reports and query answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/key_script.h"
#include "display/terminal/keydecode.h"
#include "tests/support/case_name.h"

namespace display {
namespace {

// One row pairs the bytes a terminal sends with the BIOS character and scan code they must decode
// to. The rows run through KeySequence, which expects the bytes to form one complete key with
// nothing left over.
struct KeyCase {
    const char* name;
    // A std::string and not a C string, because the Ctrl-Space row is a single NUL byte, which a
    // plain literal would turn into an empty input.
    std::string bytes;
    // Keys without a character, such as the arrows and the Alt combinations, have ch 0 and are
    // told apart by scan. The UTF-8 rows are the other way round: the CP437 character in ch and
    // scan 0, so e acute is 0x82, 0x00.
    uint8_t ch, scan;
};

// What xterm, tmux, rxvt and the Linux console send, and the pair each gives.
// clang-format off
const KeyCase KeyCases[] = {
    {"letter", "a", 'a', 0x1E},
    {"capital", "Q", 'Q', 0x10},
    {"digit", "7", '7', 0x08},
    {"blank", " ", ' ', 0x39},
    {"punctuation", "/", '/', 0x35},
    {"Enter", "\r", 0x0D, 0x1C},
    {"Tab", "\t", 0x09, 0x0F},
    {"Backspace (DEL)", "\x7f", 0x08, 0x0E},
    {"Backspace (^H)", "\x08", 0x08, 0x0E},
    {"Ctrl-A", "\x01", 0x01, 0x1E},
    {"Ctrl-C", "\x03", 0x03, 0x2E},
    {"Ctrl-Z", "\x1a", 0x1A, 0x2C},
    {"Ctrl-Space", std::string("\0", 1), 0x00, 0x03},
    {"Shift-Tab", "\x1b[Z", 0x00, 0x0F},
    {"xterm Up", "\x1b[A", 0x00, 0x48},
    {"xterm Down", "\x1b[B", 0x00, 0x50},
    {"xterm Right", "\x1b[C", 0x00, 0x4D},
    {"xterm Left", "\x1b[D", 0x00, 0x4B},
    {"application Up", "\x1bOA", 0x00, 0x48},
    {"application Left", "\x1bOD", 0x00, 0x4B},
    {"xterm Home", "\x1b[H", 0x00, 0x47},
    {"xterm End", "\x1b[F", 0x00, 0x4F},
    {"application Home", "\x1bOH", 0x00, 0x47},
    {"application End", "\x1bOF", 0x00, 0x4F},
    {"tmux/linux Home", "\x1b[1~", 0x00, 0x47},
    {"tmux/linux End", "\x1b[4~", 0x00, 0x4F},
    {"rxvt Home", "\x1b[7~", 0x00, 0x47},
    {"rxvt End", "\x1b[8~", 0x00, 0x4F},
    {"Ins", "\x1b[2~", 0x00, 0x52},
    {"Del", "\x1b[3~", 0x00, 0x53},
    {"PgUp", "\x1b[5~", 0x00, 0x49},
    {"PgDn", "\x1b[6~", 0x00, 0x51},
    {"xterm Ctrl-Home", "\x1b[1;5H", 0x00, 0x77},
    {"xterm Ctrl-End", "\x1b[1;5F", 0x00, 0x75},
    {"tmux Ctrl-Home", "\x1b[1;5~", 0x00, 0x77},
    {"tmux Ctrl-End", "\x1b[4;5~", 0x00, 0x75},
    {"Ctrl-Left", "\x1b[1;5D", 0x00, 0x73},
    {"Ctrl-Right", "\x1b[1;5C", 0x00, 0x74},
    {"Ctrl-PgUp", "\x1b[5;5~", 0x00, 0x84},
    {"Ctrl-PgDn", "\x1b[6;5~", 0x00, 0x76},
    {"Shift-Up is Up", "\x1b[1;2A", 0x00, 0x48},
    {"Alt-Up", "\x1b[1;3A", 0x00, 0x98},
    {"Ctrl-Alt-Home takes Alt", "\x1b[1;7H", 0x00, 0x97},
    {"keypad centre", "\x1b[E", 0x00, 0x4C},
    {"xterm F1", "\x1bOP", 0x00, 0x3B},
    {"xterm F2", "\x1bOQ", 0x00, 0x3C},
    {"xterm F3", "\x1bOR", 0x00, 0x3D},
    {"xterm F4", "\x1bOS", 0x00, 0x3E},
    {"rxvt F1", "\x1b[11~", 0x00, 0x3B},
    {"rxvt F4", "\x1b[14~", 0x00, 0x3E},
    {"F5", "\x1b[15~", 0x00, 0x3F},
    {"F6", "\x1b[17~", 0x00, 0x40},
    {"F7", "\x1b[18~", 0x00, 0x41},
    {"F8", "\x1b[19~", 0x00, 0x42},
    {"F9", "\x1b[20~", 0x00, 0x43},
    {"F10", "\x1b[21~", 0x00, 0x44},
    {"F11", "\x1b[23~", 0x00, 0x85},
    {"F12", "\x1b[24~", 0x00, 0x86},
    {"linux F1", "\x1b[[A", 0x00, 0x3B},
    {"linux F5", "\x1b[[E", 0x00, 0x3F},
    {"Shift-F1", "\x1b[1;2P", 0x00, 0x54},
    {"Ctrl-F5", "\x1b[15;5~", 0x00, 0x62},
    {"Alt-F10", "\x1b[21;3~", 0x00, 0x71},
    {"Shift-F12", "\x1b[24;2~", 0x00, 0x88},
    {"old xterm Shift-F1", "\x1bO2P", 0x00, 0x54},
    {"keypad Enter", "\x1bOM", 0x0D, 0x1C},
    {"Alt-a", "\x1b" "a", 0x00, 0x1E},
    {"Alt-Shift-A", "\x1b" "A", 0x00, 0x1E},
    {"Alt-x", "\x1bx", 0x00, 0x2D},
    {"Alt-1", "\x1b" "1", 0x00, 0x78},
    {"Alt-9", "\x1b" "9", 0x00, 0x80},
    {"Alt-0", "\x1b" "0", 0x00, 0x81},
    {"Alt-minus", "\x1b-", 0x00, 0x82},
    {"Alt-equals", "\x1b=", 0x00, 0x83},
    {"Alt-Shift-1", "\x1b!", 0x00, 0x78},
    {"Alt-Backspace", "\x1b\x7f", 0x00, 0x0E},
    {"Alt-Enter", "\x1b\r", 0x00, 0x1C},
    {"Ctrl-Alt-D", "\x1b\x04", 0x00, 0x20},
    {"meta-sends-escape: 8 modifier is Alt", "\x1b[1;9A", 0x00, 0x98},
    {"CSI u Ctrl-a", "\x1b[97;5u", 0x01, 0x1E},
    {"CSI u Alt-d", "\x1b[100;3u", 0x00, 0x20},
    {"CSI u Shift-Tab", "\x1b[9;2u", 0x00, 0x0F},
    {"modifyOtherKeys Ctrl-Enter keeps Enter", "\x1b[27;5;13~", 0x0D, 0x1C},
    {"UTF-8 e acute", "\xc3\xa9", 0x82, 0x00},
    {"UTF-8 pound", "\xc2\xa3", 0x9C, 0x00},
    {"UTF-8 box corner", "\xe2\x94\x8c", 0xDA, 0x00},
};
// clang-format on

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// The parametrised tests of this fixture run under the Terminals/ prefix. The plain TESTs further
// down share the suite name but not this class, so state added here would not reach them.
class KeySequence : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeySequence, GivesItsBiosPair) {
    const KeyCase& c = GetParam();
    TermInput in;
    // Decoded without flush: a complete sequence has to be recognised from its own bytes, not
    // because the wait ran out. The count must cover the whole string, since a byte left over
    // would be decoded next as a key of its own.
    ASSERT_EQ(DecodeTermInput(c.bytes, false, in), c.bytes.size());
    // Checked before the pair, because in.key says something about the input only when the kind is
    // Key.
    ASSERT_EQ(in.kind, TermInputKind::Key);
    EXPECT_EQ(in.key.ch, c.ch);
    EXPECT_EQ(in.key.scan, c.scan);
}

// GoogleTest refuses two tests of the same name within one instantiation, so the shared name maker
// is wrapped to append the row's index: the first row ends in _0, the second in _1. Inserting a
// row in the middle therefore renames the tests after it.
std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) {
    // The row number too, so a row added with a name already used stays apart.
    return testsupport::CaseName()(info) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequence, ::testing::ValuesIn(KeyCases), CaseName);

// The keys the input script names must give the same pairs in a terminal.
TEST(KeySequence, AgreesWithTheScriptsNamedKeys) {
    // clang-format off
    const struct {
        // Has to match an entry of NamedKeys() exactly, capitals and hyphen included.
        const char* name;
        std::string bytes;
    } typed[] = {
        {"Enter", "\r"}, {"Esc", "\x1b"}, {"Tab", "\t"}, {"Shift-Tab", "\x1b[Z"},
        {"Backspace", "\x7f"}, {"Space", " "}, {"Up", "\x1b[A"}, {"Down", "\x1b[B"},
        {"Left", "\x1b[D"}, {"Right", "\x1b[C"}, {"Home", "\x1b[H"}, {"End", "\x1b[F"},
        {"PgUp", "\x1b[5~"}, {"PgDn", "\x1b[6~"}, {"Ins", "\x1b[2~"}, {"Del", "\x1b[3~"},
        {"Ctrl-Home", "\x1b[1;5H"}, {"Ctrl-End", "\x1b[1;5F"}, {"F1", "\x1bOP"}, {"F10", "\x1b[21~"},
        {"F11", "\x1b[23~"}, {"F12", "\x1b[24~"}, {"Alt-Q", "\x1bq"}, {"Alt-M", "\x1bm"},
        {"Ctrl-A", "\x01"}, {"Ctrl-Z", "\x1a"},
    };
    // clang-format on
    for (const auto& t : typed) {
        // The search keeps a pointer into the table and uses it after the loop, so it relies on
        // NamedKeys() handing out entries that outlive the loop. Were a name listed twice, the
        // later entry would be the one compared.
        const NamedKey* named = nullptr;
        for (const NamedKey& k : NamedKeys())
            if (k.name == t.name) named = &k;
        // Stops the whole test, not just this key: the comparisons below dereference the pointer.
        ASSERT_NE(named, nullptr) << t.name;
        TermInput in;
        // Flush is on for the sake of the Esc row: a lone 0x1B would otherwise be held back as a
        // possible start of a sequence and give no key. The other rows are complete and decode the
        // same either way.
        DecodeTermInput(t.bytes, true, in);
        ASSERT_EQ(in.kind, TermInputKind::Key) << t.name;
        EXPECT_EQ(in.key.ch, named->ch) << t.name;
        EXPECT_EQ(in.key.scan, named->scan) << t.name;
    }
}

// Every Alt-letter and Alt-digit, against the BIOS's own codes.
TEST(KeySequence, AltWithEveryLetterAndDigit) {
    for (char c = 'a'; c <= 'z'; ++c) {
        pc::KeyPair pair = AltKeyPair(static_cast<uint8_t>(c));
        EXPECT_EQ(pair.ch, 0) << c;
        // Alt keeps the scan code of the plain letter and drops the character: 'a' has scan 0x1E,
        // and Alt-a is 0x00, 0x1E. The digits below do not follow this rule.
        EXPECT_EQ(pair.scan, AsciiScanCodes()[static_cast<uint8_t>(c)]) << c;
    }
    // In the order of the keyboard's top row, with 0 last, because the Alt codes run on in that
    // order: '1' at index 0 gives 0x78, '9' at index 8 gives 0x80 and '0' at index 9 gives 0x81.
    // The loop's bound of 10 leaves out the array's closing NUL.
    const char digits[] = "1234567890";
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(AltKeyPair(static_cast<uint8_t>(digits[i])).scan, 0x78 + i) << digits[i];
}

// Bytes that arrive in pieces: the decoder waits for the rest, and with
// nothing more coming it decides.
struct PartCase {
    const char* name;
    std::string bytes;
    // True tells the decoder that nothing more is coming, so it must settle what an unfinished
    // sequence means instead of waiting.
    bool flush;
    // How many bytes the decoder takes from the front. 0 goes with kind None and means the caller
    // must keep the bytes and try again with more; anything beyond the count belongs to the next
    // event.
    size_t used;
    TermInputKind kind;
    // Compared only in rows whose kind is Key.
    uint8_t ch, scan;
};

// Several inputs appear twice, without and with flush, to pin down both halves of the decision.
// What flush does depends on the start: an unfinished "Esc [ 1 ; 5" is dropped whole, all 5 bytes,
// while "Esc P 1" becomes Alt-P with 2 bytes used, and the 1 stays behind as a typed key. Other
// rows are settled without flush because the next byte rules a sequence out: x cannot follow "Esc
// P" in an answer, and a carriage return inside a CSI ends it after 3 bytes, so that Enter is
// still delivered.
const PartCase PartCases[] = {
    {"lone Esc waits", "\x1b", false, 0, TermInputKind::None, 0, 0},
    {"lone Esc after the wait", "\x1b", true, 1, TermInputKind::Key, 0x1B, 0x01},
    {"Esc Esc is one Esc and then another", "\x1b\x1b", false, 1, TermInputKind::Key, 0x1B, 0x01},
    {"CSI start waits", "\x1b[", false, 0, TermInputKind::None, 0, 0},
    {"CSI start alone is Alt-[", "\x1b[", true, 2, TermInputKind::Key, 0x00, 0x1A},
    {"SS3 start alone is Alt-O", "\x1bO", true, 2, TermInputKind::Key, 0x00, 0x18},
    {"unfinished modifier waits", "\x1b[1;5", false, 0, TermInputKind::None, 0, 0},
    {"unfinished modifier dropped", "\x1b[1;5", true, 5, TermInputKind::Ignored, 0, 0},
    {"half a UTF-8 character waits", "\xc3", false, 0, TermInputKind::None, 0, 0},
    {"half a UTF-8 character dropped", "\xc3", true, 1, TermInputKind::Ignored, 0, 0},
    {"stray continuation byte dropped", "\xa9x", false, 1, TermInputKind::Ignored, 0, 0},
    {"key after a sequence stays", "\x1b[Ax", false, 3, TermInputKind::Key, 0x00, 0x48},
    {"unknown CSI is swallowed whole", "\x1b[?2004hx", false, 8, TermInputKind::Ignored, 0, 0},
    {"bracketed paste mark swallowed", "\x1b[200~", false, 6, TermInputKind::Ignored, 0, 0},
    {"focus report swallowed", "\x1b[I", false, 3, TermInputKind::Ignored, 0, 0},
    {"control byte cuts a sequence", "\x1b[1\r", false, 3, TermInputKind::Ignored, 0, 0},
    {"DCS start waits", "\x1bP", false, 0, TermInputKind::None, 0, 0},
    {"DCS start alone is Alt-P", "\x1bP", true, 2, TermInputKind::Key, 0x00, 0x19},
    {"Alt-P before a letter", "\x1bPx", false, 2, TermInputKind::Key, 0x00, 0x19},
    {"unfinished answer waits", "\x1bP>|XTe", false, 0, TermInputKind::None, 0, 0},
    {"unfinished answer is Alt-P after the wait", "\x1bP1", true, 2, TermInputKind::Key, 0x00,
     0x19},
    {"character with no CP437 form dropped", "\xe2\x82\xac", false, 3, TermInputKind::Ignored, 0,
     0},
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// PartCase. Without it a failure would show the row as raw bytes.
void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyParts : public ::testing::TestWithParam<PartCase> {};

TEST_P(KeyParts, WaitOrDecide) {
    const PartCase& c = GetParam();
    TermInput in;
    // A mismatch here does not end the test, so a failing row shows its count and its kind
    // together.
    EXPECT_EQ(DecodeTermInput(c.bytes, c.flush, in), c.used);
    EXPECT_EQ(in.kind, c.kind);
    if (c.kind == TermInputKind::Key) {
        EXPECT_EQ(in.key.ch, c.ch);
        EXPECT_EQ(in.key.scan, c.scan);
    }
}

// No row index is added here, unlike for KeyCases, so two rows with the same name would clash.
INSTANTIATE_TEST_SUITE_P(Pieces, KeyParts, ::testing::ValuesIn(PartCases), testsupport::CaseName());

// A garbage run never grows without end: it is dropped at a bounded length.
TEST(KeyParts, OverlongSequenceIsDropped) {
    // 202 bytes of parameters with no final byte, so nothing in the input ever completes the
    // sequence.
    std::string bytes = "\x1b[" + std::string(200, '1');
    TermInput in;
    size_t used = DecodeTermInput(bytes, false, in);
    // Without flush, 0 would mean waiting for more, and a stream that never ends its sequence
    // would block the keys behind it for good.
    EXPECT_GT(used, 0u);
    EXPECT_LT(used, bytes.size());
    EXPECT_EQ(in.kind, TermInputKind::Ignored);
}

// An answer string that does not end within its longest length is dropped
// there, whether its end came in the same read or in a later one: the keys
// after it are the same however the tty split the bytes.
TEST(KeyParts, OverlongAnswerIsDroppedHoweverItArrives) {
    for (const std::string opening : {"\x1b_G", "\x1bP>|"}) {
        const std::string bytes = opening + std::string(300, 'a') + "\x1b\\x";
        // The first split ends exactly at the limit, so the decoder has to give up before it has
        // seen the terminator. In the second the terminator is already in the buffer, and the
        // decoder must not use it to accept or swallow the longer string.
        for (size_t firstRead : {size_t{256}, bytes.size()}) {
            std::string pending;
            std::vector<TermInput> events;
            // Works as a reader of the tty would: takes events off the front of pending until the
            // decoder returns 0, either because it wants more bytes or because none are left. What
            // it did not use stays in pending for the next read.
            auto decode = [&](bool flush) {
                TermInput in;
                while (size_t used = DecodeTermInput(pending, flush, in)) {
                    events.push_back(in);
                    pending.erase(0, used);
                }
            };
            pending = bytes.substr(0, firstRead);
            decode(false);
            pending += bytes.substr(firstRead);
            decode(false);
            // Settles whatever might still be waiting, so that both splits are compared after the
            // same final step.
            decode(true);
            // The messages leave out the leading Esc with substr(1); printed as it is, it would
            // start a control string in the terminal showing the test's output.
            ASSERT_FALSE(events.empty()) << opening.substr(1) << " " << firstRead;
            EXPECT_EQ(events.front().kind, TermInputKind::Ignored) << opening.substr(1);
            // The rest of the body, then Esc-\ as Alt-\ and the x, are typed keys.
            EXPECT_EQ(events.size(), 1u + (bytes.size() - 256 - 3) + 2) << opening.substr(1);
            EXPECT_EQ(events.back().key.ch, 'x') << opening.substr(1) << " " << firstRead;
        }
    }
}

struct MouseCase {
    const char* name;
    std::string bytes;
    // Counted 0 left, 1 right, 2 middle, which is not the order on the wire: there 1 is the middle
    // button and 2 the right one. -1 stands for no button, or one the report does not name.
    int button;
    // At most one of these is set in a row. With all three false the report is plain motion, and a
    // drag counts as motion too.
    bool press, release, wheel;
    // Cells counted from 1, as the terminal sends them.
    int col, row;
};

// The number after "<" is a button with flags added: 16 for Ctrl, 32 for motion, 64 for the wheel.
// So 35 is motion with 3, no button, and 16 is still a left press. The final letter tells press
// (M) from release (m). The older X10 form sends three bytes, each 32 too high: in "#*+", 35 gives
// 3, a release without its button, 42 gives column 10 and 43 gives row 11. One byte cannot go past
// 255 - 32 = 223, hence the row with column 300.
const MouseCase MouseCases[] = {
    {"left press", "\x1b[<0;10;5M", 0, true, false, false, 10, 5},
    {"left release", "\x1b[<0;10;5m", 0, false, true, false, 10, 5},
    {"right press", "\x1b[<2;1;1M", 1, true, false, false, 1, 1},
    {"middle press", "\x1b[<1;3;4M", 2, true, false, false, 3, 4},
    {"motion, no button", "\x1b[<35;80;25M", -1, false, false, false, 80, 25},
    {"drag with left held", "\x1b[<32;7;8M", -1, false, false, false, 7, 8},
    {"ctrl-left press still a press", "\x1b[<16;2;2M", 0, true, false, false, 2, 2},
    {"wheel up", "\x1b[<64;5;6M", -1, false, false, true, 5, 6},
    {"far column beyond 223", "\x1b[<0;300;2M", 0, true, false, false, 300, 2},
    {"X10 left press", "\x1b[M !!", 0, true, false, false, 1, 1},
    {"X10 release", "\x1b[M#*+", -1, false, true, false, 10, 11},
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

class MouseSequence : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseSequence, GivesItsReport) {
    const MouseCase& c = GetParam();
    TermInput in;
    // For the X10 rows the full count also shows that the three bytes after M were taken; left
    // behind, they would turn into typed characters.
    ASSERT_EQ(DecodeTermInput(c.bytes, false, in), c.bytes.size());
    ASSERT_EQ(in.kind, TermInputKind::Mouse);
    EXPECT_EQ(in.mouse.button, c.button);
    EXPECT_EQ(in.mouse.press, c.press);
    EXPECT_EQ(in.mouse.release, c.release);
    EXPECT_EQ(in.mouse.wheel, c.wheel);
    EXPECT_EQ(in.mouse.col, c.col);
    EXPECT_EQ(in.mouse.row, c.row);
}

INSTANTIATE_TEST_SUITE_P(Reports, MouseSequence, ::testing::ValuesIn(MouseCases),
                         testsupport::CaseName());

TEST(TerminalAnswers, DeviceAttributesTellSixel) {
    const struct {
        std::string bytes;
        // Set when one of the semicolon-separated numbers is exactly 4, wherever it stands, so the
        // decoder has to compare whole numbers and not search for the digit.
        bool sixel;
    } answers[] = {
        {"\x1b[?62;4;22c", true},  // xterm with sixel
        {"\x1b[?65;1;9c", false},  // xterm without
        {"\x1b[?6c", false},       // the Linux console
        {"\x1b[?62;22;4c", true},  // 4 in any place
        {"\x1b[?64;44c", false},   // 44 is not 4
    };
    for (const auto& a : answers) {
        TermInput in;
        ASSERT_EQ(DecodeTermInput(a.bytes, false, in), a.bytes.size());
        EXPECT_EQ(in.kind, TermInputKind::DeviceAttributes);
        EXPECT_EQ(in.sixel, a.sixel) << a.bytes.substr(1);
    }
    TermInput in;
    // The answer gives the height before the width: 700 and 1200 here are 1200 wide and 700 high.
    DecodeTermInput("\x1b[4;700;1200t", false, in);
    EXPECT_EQ(in.kind, TermInputKind::WindowPixels);
    EXPECT_EQ(in.width, 1200);
    EXPECT_EQ(in.height, 700);
}

// Sizes terminals answer: the window's pixels (CSI 14 t), a cell's (CSI
// 16 t) and the largest graphic (XTSMGRAPHICS); a read that failed is no
// limit.
TEST(TerminalAnswers, PixelsAndGraphicsLimit) {
    // The window and cell answers put the height first, so "4;720;1000" is 1000 by 720. In the
    // graphics answers the first number is the item asked about, 2 for the sixel size and 1 for
    // the colour registers, and the second is the status, where 0 is success. An answer that is
    // not a usable size must come out as Ignored with both sizes 0, so it cannot be taken for a
    // limit of nothing.
    const struct {
        std::string bytes;
        TermInputKind kind;
        int width, height;
    } answers[] = {
        {"\x1b[4;720;1000t", TermInputKind::WindowPixels, 1000, 720},        // VTE
        {"\x1b[6;19;10t", TermInputKind::CellPixels, 10, 19},                // mlterm
        {"\x1b[?2;0;1000;1000S", TermInputKind::GraphicsLimit, 1000, 1000},  // xterm -ti vt340
        {"\x1b[?2;0;4096;4096S", TermInputKind::GraphicsLimit, 4096, 4096},  // mlterm, foot
        {"\x1b[?2;3;0S", TermInputKind::Ignored, 0, 0},                      // failed
        {"\x1b[?1;0;256S", TermInputKind::Ignored, 0, 0},                    // colours, not size
    };
    for (const auto& a : answers) {
        // A new TermInput for each row, so that sizes from the row before cannot pass for this
        // one's.
        TermInput in;
        ASSERT_EQ(DecodeTermInput(a.bytes, false, in), a.bytes.size()) << a.bytes.substr(1);
        EXPECT_EQ(in.kind, a.kind) << a.bytes.substr(1);
        EXPECT_EQ(in.width, a.width) << a.bytes.substr(1);
        EXPECT_EQ(in.height, a.height) << a.bytes.substr(1);
    }
}

// What terminals say of themselves (XTVERSION) and of their cursor style
// (DECRQSS for DECSCUSR).
TEST(TerminalAnswers, NameAndCursorStyle) {
    const struct {
        std::string bytes;
        TermInputKind kind;
        // xterm is set for the name "XTerm" itself and not for "xterm.js", so a loose search for
        // the word would be wrong. ok says that a cursor style was really read.
        bool xterm, ok;
        // Means something only together with ok: 0 with ok true is the terminal's default style, 0
        // with ok false is no style at all. The decoder goes by the " q" ending and not by the
        // digit before "$r", as "0$r6 q" counts and "1$r0;1m" does not.
        int style;
    } answers[] = {
        {"\x1bP>|XTerm(390)\x1b\\", TermInputKind::TerminalVersion, true, false, 0},
        {"\x1bP>|kitty(0.26.5)\x1b\\", TermInputKind::TerminalVersion, false, false, 0},
        {"\x1bP>|tmux 3.3a\x1b\\", TermInputKind::TerminalVersion, false, false, 0},
        {"\x1bP>|xterm.js(5.0)\x1b\\", TermInputKind::TerminalVersion, false, false, 0},
        {"\x1bP1$r2 q\x1b\\", TermInputKind::CursorStyle, false, true, 2},    // xterm, steady
        {"\x1bP1$r0 q\x1b\\", TermInputKind::CursorStyle, false, true, 0},    // the default
        {"\x1bP0$r6 q\x1b\\", TermInputKind::CursorStyle, false, true, 6},    // 0 for valid
        {"\x1bP0$r\x1b\\", TermInputKind::CursorStyle, false, false, 0},      // not known
        {"\x1bP1$r0;1m\x1b\\", TermInputKind::CursorStyle, false, false, 0},  // another setting
        {"\x1bP1+r544e=787465726d\x1b\\", TermInputKind::Ignored, false, false, 0},  // XTGETTCAP
    };
    for (const auto& a : answers) {
        TermInput in;
        // Even an answer nobody uses must be taken up to and including its terminator, or its text
        // would arrive as typing.
        ASSERT_EQ(DecodeTermInput(a.bytes, false, in), a.bytes.size()) << a.bytes.substr(1);
        EXPECT_EQ(in.kind, a.kind) << a.bytes.substr(1);
        EXPECT_EQ(in.xterm, a.xterm) << a.bytes.substr(1);
        EXPECT_EQ(in.ok, a.ok) << a.bytes.substr(1);
        EXPECT_EQ(in.cursorStyle, a.style) << a.bytes.substr(1);
    }
}

// A burst of input (typed ahead, pasted) decodes event by event.
TEST(KeySequence, BurstDecodesInOrder) {
    // Six events in 17 bytes: a, b, Up, a left press at column 2, row 3, Alt-x and Enter.
    std::string bytes = "ab\x1b[A\x1b[<0;2;3M\x1bx\r";
    std::vector<TermInputKind> kinds;
    std::vector<uint8_t> scans;
    // A view into bytes, moved forward by what was used, so bytes must stay unchanged while the
    // loop runs.
    std::string_view rest = bytes;
    while (!rest.empty()) {
        TermInput in;
        // Flush is on although more events follow. It must not cut a sequence short when the rest
        // of it is already in the buffer.
        size_t used = DecodeTermInput(rest, true, in);
        // Also keeps the loop finite, since a count of 0 would leave rest as it was.
        ASSERT_GT(used, 0u);
        rest.remove_prefix(used);
        kinds.push_back(in.kind);
        // Recorded for the mouse event as well, to keep both lists in step; entry 3 is therefore
        // no scan code and is not checked.
        scans.push_back(in.key.scan);
    }
    std::vector<TermInputKind> wantKinds = {TermInputKind::Key, TermInputKind::Key,
                                            TermInputKind::Key, TermInputKind::Mouse,
                                            TermInputKind::Key, TermInputKind::Key};
    EXPECT_EQ(kinds, wantKinds);
    EXPECT_EQ(scans[2], 0x48);
    EXPECT_EQ(scans[4], 0x2D);
    EXPECT_EQ(scans[5], 0x1C);
}

}  // namespace
}  // namespace display
