/*
 * Checks the emulated EGA adapter against hand-worked plane bytes and against plain pixel and byte
 * loops. The tests share one global machine: StartPc resets it, BiosSetMode enters a mode, SetGc
 * and SetSeq load registers through the ports, PeekByte fills the latches and PokeByte writes
 * through them. That order matters, because a write mixes in whatever the last read latched. The
 * table tests compare with expected bytes, while the DrawSetResetPixels and MoveFromMemory tests
 * run a reference loop, put the saved state back, run the routine and compare the two results.
 */
#include "pc/ega.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "pc/pc.h"
#include "pc/video.h"
#include "tests/support/case_name.h"

namespace {

// Rows fill the members by position, so a new member belongs at the end with a default. Rows that
// stop after the expected bytes run unrotated in write mode 0.
struct EgaCase {
    const char* name;
    uint8_t before[4];  // plane bytes at the offset before the read
    // The function is the unshifted code that combines data with the latches: 0 replaces, 1 ands,
    // 2 ors, 3 xors.
    uint8_t setReset, enable, function, bitMask, mapMask;
    uint8_t written;  // the processor's byte
    uint8_t after[4];
    uint8_t rotate = 0, writeMode = 0;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes, so it must stay in the namespace of EgaCase.
void PrintTo(const EgaCase& c, std::ostream* os) {
    *os << c.name;
}

// Index to 3CEh and value to 3CFh (3C4h and 3C5h) as one 16-bit output.
void SetGc(pc::GcRegister index, uint8_t value) {
    // The low byte goes to the index port and the high byte to the data port after it: index 8
    // with value 80h goes out as 8008h.
    pc::OutWord(pc::GcIndexPort, static_cast<uint16_t>(index | (value << 8)));
}
void SetSeq(pc::SeqRegister index, uint8_t value) {
    pc::OutWord(pc::SeqIndexPort, static_cast<uint16_t>(index | (value << 8)));
}

// One latched read-modify-write of a display byte, as a row writer does it.
const EgaCase egaCases[] = {
    {"set/reset on all planes, one bit",
     {0x00, 0x00, 0x00, 0x00},
     0x0F,
     0x0F,
     0,
     0x80,
     0x0F,
     0x00,
     {0x80, 0x80, 0x80, 0x80}},
    {"set/reset colour 5 keeps other bits",
     {0xFF, 0x00, 0xFF, 0x00},
     0x05,
     0x0F,
     0,
     0x10,
     0x0F,
     0xAA,
     {0xFF, 0x00, 0xFF, 0x00}},
    {"set/reset colour 0 clears masked bit",
     {0xFF, 0xFF, 0xFF, 0xFF},
     0x00,
     0x0F,
     0,
     0x01,
     0x0F,
     0x55,
     {0xFE, 0xFE, 0xFE, 0xFE}},
    {"set/reset colour 10 over mixed planes",
     {0x0F, 0xF0, 0x3C, 0xC3},
     0x0A,
     0x0F,
     0,
     0x81,
     0x0F,
     0x00,
     {0x0E, 0xF1, 0x3C, 0xC3 | 0x81}},
    {"enable off: processor data on every plane",
     {0x00, 0x00, 0x00, 0x00},
     0x0F,
     0x00,
     0,
     0xFF,
     0x0F,
     0x5A,
     {0x5A, 0x5A, 0x5A, 0x5A}},
    {"enable on planes 0 and 2 only",
     {0x00, 0x00, 0x00, 0x00},
     0x01,
     0x05,
     0,
     0xF0,
     0x0F,
     0x3C,
     {0xF0, 0x30, 0x00, 0x30}},
    {"bit mask 0 keeps the latches",
     {0x12, 0x34, 0x56, 0x78},
     0x0F,
     0x0F,
     0,
     0x00,
     0x0F,
     0xFF,
     {0x12, 0x34, 0x56, 0x78}},
    {"xor with the latches",
     {0xFF, 0x00, 0xF0, 0x0F},
     0x0F,
     0x0F,
     3,
     0xFF,
     0x0F,
     0x00,
     {0x00, 0xFF, 0x0F, 0xF0}},
    {"map mask leaves plane 3 alone",
     {0x00, 0x00, 0x00, 0x00},
     0x0F,
     0x0F,
     0,
     0xFF,
     0x07,
     0x00,
     {0xFF, 0xFF, 0xFF, 0x00}},
    {"and with the latches",
     {0xF0, 0x0F, 0xFF, 0x00},
     0x00,
     0x00,
     1,
     0xFF,
     0x0F,
     0x3C,
     {0x30, 0x0C, 0x3C, 0x00}},
    {"or with the latches",
     {0xF0, 0x0F, 0xFF, 0x00},
     0x00,
     0x00,
     2,
     0xFF,
     0x0F,
     0x3C,
     {0xFC, 0x3F, 0xFF, 0x3C}},
    {"processor data rotated right by 3",
     {0x00, 0x00, 0x00, 0x00},
     0x00,
     0x00,
     0,
     0xFF,
     0x0F,
     0x0F,
     {0xE1, 0xE1, 0xE1, 0xE1},
     3},
    {"rotation leaves Set/Reset planes alone",
     {0x00, 0x00, 0x00, 0x00},
     0x01,
     0x03,
     0,
     0xFF,
     0x0F,
     0x01,
     {0xFF, 0x00, 0x80, 0x80},
     1},
    {"write mode 1 stores the latches whatever the data",
     {0x12, 0x34, 0x56, 0x78},
     0x0F,
     0x0F,
     0,
     0x0F,
     0x0F,
     0x00,
     {0x12, 0x34, 0x56, 0x78},
     0,
     1},
    {"write mode 2: the byte's low bits as a colour",
     {0x0F, 0x0F, 0x0F, 0x0F},
     0x00,
     0x00,
     0,
     0xF0,
     0x0F,
     0x05,
     {0xFF, 0x0F, 0xFF, 0x0F},
     0,
     2},
};

class EgaTest : public ::testing::TestWithParam<EgaCase> {
  protected:
    // A fresh start and mode set before each row keeps registers and latches of one row out of the
    // next. If the assertion fails here, GoogleTest skips the test body.
    void SetUp() override {
        pc::PcSettings s;
        pc::StartPc(s, nullptr, 1000);
        ASSERT_TRUE(pc::BiosSetMode(0x10));
    }
};

TEST_P(EgaTest, LatchedWriteGivesPlanes) {
    const EgaCase& c = GetParam();
    // Row 123, byte column 7 at 80 bytes a row, which is offset 9847.
    const uint16_t offset = 123 * 80 + 7;
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, offset, c.before[p]);
    SetGc(pc::GcSetReset, c.setReset);
    SetGc(pc::GcEnableSetReset, c.enable);
    // The function sits in bits 3 and 4 above the three-bit rotate count: xor gives 18h, a
    // rotation by 3 gives 03h.
    SetGc(pc::GcDataRotate, static_cast<uint8_t>(c.function << 3 | c.rotate));
    SetGc(pc::GcMode, c.writeMode);
    // The index and the data as two byte outputs, as some programs write them.
    pc::OutByte(pc::GcIndexPort, pc::GcBitMask);
    pc::OutByte(pc::GcDataPort, c.bitMask);
    SetSeq(pc::SeqMapMask, c.mapMask);
    (void)pc::PeekByte(0xA000, offset);  // loads the latches
    // The write must hit the offset just read, with no other display read between, or the unmasked
    // bits would not come from the row's starting bytes.
    pc::PokeByte(0xA000, offset, c.written);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, offset), c.after[p]) << c.name << ", plane " << p;
}

// Makes one test per row, the rows for write modes 1 and 2 included.
INSTANTIATE_TEST_SUITE_P(WriteMode0, EgaTest, ::testing::ValuesIn(egaCases),
                         testsupport::CaseName());

// Memory at offset 10 holds FFh but the latches hold 0, so the two possible sources of the
// unmasked bits give different results: 01h from the latches, FFh from memory.
TEST(Ega, WriteWithoutReadUsesStaleLatches) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, 10, 0xFF);
    (void)pc::PeekByte(0xA000, 0);  // latches hold the zeros of offset 0
    SetGc(pc::GcEnableSetReset, 0x0F);
    SetGc(pc::GcSetReset, 0x0F);
    SetGc(pc::GcBitMask, 0x01);
    // Deliberately no read of offset 10 first, as that would reload the latches with FFh and
    // defeat the test.
    pc::PokeByte(0xA000, 10, 0);
    // Unmasked bits come from the latches, not from the byte in memory.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, 10), 0x01);
}

TEST(Ega, ReadMapSelectPicksThePlane) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    // Each plane has its own value, so a read from the wrong plane cannot pass.
    const uint8_t values[4] = {0x11, 0x22, 0x44, 0x88};
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, 500, values[p]);
    for (int p = 0; p < 4; ++p) {
        SetGc(pc::GcReadMapSelect, static_cast<uint8_t>(p));
        EXPECT_EQ(pc::PeekByte(0xA000, 500), values[p]);
    }
}

// Draws colours 0 to 15 in columns 0 to 15 of the bottom row, so a pixel's expected colour is its
// x.
TEST(Ega, PixelsComposeFromPlanesAndModeSetClears) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    SetGc(pc::GcEnableSetReset, 0x0F);
    for (int x = 0; x < 16; ++x) {
        SetGc(pc::GcSetReset, static_cast<uint8_t>(x));
        // The leftmost pixel is bit 7. For x = 10 the mask is 80h >> 2 = 20h in the row's second
        // byte.
        SetGc(pc::GcBitMask, static_cast<uint8_t>(0x80 >> (x % 8)));
        uint16_t at = static_cast<uint16_t>(349 * 80 + x / 8);
        (void)pc::PeekByte(0xA000, at);
        // Eight pixels share a byte, so without the read before each write the neighbours already
        // drawn would be replaced by stale latches.
        pc::PokeByte(0xA000, at, 0);
    }
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pc::EgaPixel(x, 349), x);
    // Pixel 16 lies in the next byte, which the loop never touched.
    EXPECT_EQ(pc::EgaPixel(16, 349), 0);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pc::EgaPixel(x, 349), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pc::Video().palette[i], pc::DefaultEgaPalette[i]);
}

struct ClearCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*write)();  // writes display memory one way, far from offset 0
};

// A mode set clears only what was written since the last clear: each way
// of writing display memory must count, even the highest offset.
TEST(Ega, ModeSetClearsWhateverWayTheBytesWereWritten) {
    const ClearCase cases[] = {
        {"a plane byte set directly", [] { pc::SetPlaneByte(pc::Ega(), 3, 65535, 0x81); }},
        {"a Set/Reset write",
         [] {
             // Colour 9 sets planes 0 and 3 although the processor's byte is 0, so a check on the
             // written byte alone would miss this write.
             SetGc(pc::GcEnableSetReset, pc::AllPlanes);
             SetGc(pc::GcSetReset, 9);
             pc::PokeByte(0xA000, 60000, 0);
         }},
        {"a write of write mode 2",
         [] {
             SetGc(pc::GcMode, 2);
             pc::PokeByte(0xA000, 65000, 0x0F);
         }},
        {"a pixel run past the end of display memory",
         [] {
             SetGc(pc::GcEnableSetReset, pc::AllPlanes);
             const std::vector<uint8_t> colours(40, 7);
             uint8_t last = 0xFF;
             // Forty pixels fill five bytes: 65533 to 65535, then 0 and 1 after the 16-bit offset
             // wraps. Starting from FFh, which differs from colour 7, makes the first pixel load
             // Set/Reset.
             pc::DrawSetResetPixels(65533, colours.data(), 40, last);
         }},
    };
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        pc::StartPc(pc::PcSettings{}, nullptr, 1000);
        ASSERT_TRUE(pc::BiosSetMode(0x10));
        // This low write and the clear after it come first, so the case's own write must be noted
        // anew after a clear, and cannot be covered by what was noted for offset 100.
        pc::SetPlaneByte(pc::Ega(), 0, 100, 0xFF);
        ASSERT_TRUE(pc::BiosSetMode(0x10));
        c.write();
        ASSERT_TRUE(pc::BiosSetMode(0x10));
        // One cell holds the bytes of the four planes at an offset, so a single comparison with 0
        // checks them together.
        for (int i = 0; i < pc::PlaneBytes; ++i) ASSERT_EQ(pc::Ega().cells[i], 0u) << i;
    }
}

// The registers as IBM's BIOS loads them for mode 10h: Miscellaneous 05h
// (graphics at A000h), Colour Don't Care and Map Mask on all four planes,
// Bit Mask all bits, sequencer running (Reset 03h), Memory Mode 06h.
const uint8_t biosGc[9] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
// The position is the register's index, as in the table above: entry 2 is Map Mask, 0Fh.
const uint8_t biosSeq[5] = {0x03, 0x01, 0x0F, 0x00, 0x06};

// 5Ah occurs in neither expected table, so a register that a start or mode set fails to reload
// shows up in the comparison.
void ScribbleOnRegisters() {
    for (int i = 0; i < 9; ++i) SetGc(static_cast<pc::GcRegister>(i), 0x5A);
    for (int i = 0; i < 5; ++i) SetSeq(static_cast<pc::SeqRegister>(i), 0x5A);
}

struct RegisterStartCase {
    const char* name;
    void (*reach)();   // leaves the machine where the registers are read
    // Tells a mode set that clears display memory from one that keeps it.
    uint8_t keptByte;  // plane 2's byte at offset 40 afterwards
};

void PrintTo(const RegisterStartCase& c, std::ostream* os) {
    *os << c.name;
}

const RegisterStartCase registerStartCases[] = {
    {"start-up of the machine",
     [] {
         // The scribble comes before the start, so the start itself has to replace the values.
         ScribbleOnRegisters();
         pc::StartPc(pc::PcSettings{}, nullptr, 1000);
     },
     0x00},
    {"mode set 10h",
     [] {
         pc::StartPc(pc::PcSettings{}, nullptr, 1000);
         ASSERT_TRUE(pc::BiosSetMode(0x10));
         pc::SetPlaneByte(pc::Ega(), 2, 40, 0xA5);
         ScribbleOnRegisters();
         // Setting the mode that is already active must still reload the registers and clear the
         // planes.
         ASSERT_TRUE(pc::BiosSetMode(0x10));
     },
     0x00},
    {"mode set 90h keeps the planes",
     [] {
         pc::StartPc(pc::PcSettings{}, nullptr, 1000);
         ASSERT_TRUE(pc::BiosSetMode(0x10));
         pc::SetPlaneByte(pc::Ega(), 2, 40, 0xA5);
         ScribbleOnRegisters();
         // 90h is mode 10h with bit 7 set, which asks the BIOS to leave display memory alone; the
         // registers are reloaded all the same.
         ASSERT_TRUE(pc::BiosSetMode(0x90));
     },
     0xA5},
};

class EgaRegisterStartTest : public ::testing::TestWithParam<RegisterStartCase> {};

// Reads the registers back through the ports, index first and then data, so the port path is
// tested along with the stored values.
TEST_P(EgaRegisterStartTest, RegistersAsTheBiosLoadsThem) {
    const RegisterStartCase& c = GetParam();
    c.reach();
    for (int i = 0; i < 9; ++i) {
        pc::OutByte(pc::GcIndexPort, static_cast<uint8_t>(i));
        EXPECT_EQ(pc::InByte(pc::GcDataPort), biosGc[i]) << "graphics controller " << i;
    }
    for (int i = 0; i < 5; ++i) {
        pc::OutByte(pc::SeqIndexPort, static_cast<uint8_t>(i));
        EXPECT_EQ(pc::InByte(pc::SeqDataPort), biosSeq[i]) << "sequencer " << i;
    }
    EXPECT_EQ(pc::PlaneByte(pc::Ega(), 2, 40), c.keptByte);
}

INSTANTIATE_TEST_SUITE_P(Start, EgaRegisterStartTest, ::testing::ValuesIn(registerStartCases),
                         testsupport::CaseName());

// No StartPc or mode set here: the default member values of EgaState must already match the
// tables.
TEST(Ega, FreshStateHoldsTheBiosRegisters) {
    // On the heap because the cells take four bytes for each display offset, a lot for a stack
    // frame.
    const auto fresh = std::make_unique<pc::EgaState>();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(fresh->gc[i], biosGc[i]) << "graphics controller " << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh->seq[i], biosSeq[i]) << "sequencer " << i;
}

// A refused mode set must not change the current mode, which reads back as 3, 80-column text.
TEST(Ega, NoGraphicsOnCga) {
    pc::PcSettings s;
    s.adapter = pc::Adapter::Cga;
    pc::StartPc(s, nullptr, 1000);
    EXPECT_FALSE(pc::BiosSetMode(0x10));
    EXPECT_EQ(pc::BiosGetMode(), 3);
}

// A program's Set/Reset pixel loop written out: through the ports, a read of
// each pixel's byte and the general write of any mode.
void PixelLoop(uint16_t offset, const uint8_t* colours, int count, uint8_t& lastSetReset) {
    for (int x = 0; x < count; ++x) {
        // The port is written only on a change from the caller's remembered value, which is
        // compared as a whole byte and may differ from what the register really holds.
        // DrawSetResetPixels must follow the same rule.
        if (colours[x] != lastSetReset) {
            SetGc(pc::GcSetReset, colours[x]);
            lastSetReset = colours[x];
        }
        SetGc(pc::GcBitMask, static_cast<uint8_t>(0x80 >> (x % 8)));
        // The cast wraps the address at 65536, so a run past the end continues at offset 0.
        const uint16_t at = static_cast<uint16_t>(offset + x / 8);
        (void)pc::PeekByte(0xA000, at);
        // FFh matters only where the registers let processor data through, as in rounds with
        // planes not enabled for Set/Reset.
        pc::EgaWriteAnyMode(at, 0xFF);
    }
}

// A small deterministic generator, so a failing round repeats.
struct Random {
    // Must start non-zero: the shifts and xors below turn 0 into 0 for ever.
    uint32_t state;
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Gives 0 to n - 1; n must be positive, since 0 would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
    uint8_t Byte() { return static_cast<uint8_t>(Next()); }
};

struct PixelRun {
    uint16_t offset;
    std::vector<uint8_t> colours;
    // The value the caller believes Set/Reset holds on entry; both drawing routines update their
    // own copy.
    uint8_t lastSetReset;
};

// Registers anywhere, or mostly as a planar drawing leaves them (the
// case the EGA speeds up), with Set/Reset the last colour or not; runs of
// any length and place (up to the end of display memory and past it),
// colours in runs, dithered, or with bits above the low four.
PixelRun RandomRound(Random& random) {
    // Adds to the bytes left by earlier rounds, so the planes grow more varied as the test goes
    // on.
    for (int p = 0; p < 4; ++p)
        for (int i = 0; i < 64; ++i)
            pc::SetPlaneByte(pc::Ega(), p, random.Below(pc::PlaneBytes), random.Byte());
    // Set directly, so the latches need not match any byte in memory; an empty run has to leave
    // them so.
    pc::Ega().latches = random.Next();
    for (int i = 0; i < pc::GcRegisterCount; ++i)
        SetGc(static_cast<pc::GcRegister>(i), random.Byte());
    SetSeq(pc::SeqMapMask, random.Byte());
    // Three rounds in four get plain Set/Reset drawing: write mode 0, no rotation, replace, and
    // the four planes enabled and writable. The unused upper bits of Mode and Map Mask stay
    // random, so code that compares whole register values is caught.
    if (random.Below(4) != 0) {
        SetGc(pc::GcMode, static_cast<uint8_t>(random.Byte() & ~pc::WriteModeBits));
        SetGc(pc::GcDataRotate, 0);
        SetGc(pc::GcEnableSetReset, pc::AllPlanes);
        SetSeq(pc::SeqMapMask, static_cast<uint8_t>(random.Byte() | pc::AllPlanes));
    }
    PixelRun run;
    const int where = random.Below(3);
    // The second choice gives the last 89 offsets, or 0 when the draw is 0 and 65536 wraps in the
    // cast. The third starts on a row boundary.
    run.offset = static_cast<uint16_t>(where == 0   ? random.Below(38400)
                                       : where == 1 ? 65536 - random.Below(90)
                                                    : random.Below(80) * 80);
    // One round in five has 0 to 8 pixels, for empty runs and partial bytes. The others reach 699
    // pixels, or 88 bytes, more than a whole row.
    const int count = random.Below(5) == 0 ? random.Below(9) : random.Below(700);
    const int kind = random.Below(3);
    uint8_t colour = random.Byte() & 15;
    for (int x = 0; x < count; ++x) {
        // Kind 0 changes colour about once in 12 pixels, kind 1 draws a new one for each pixel,
        // and kind 2 uses whole bytes.
        if (kind == 0 && random.Below(12) == 0) colour = random.Byte() & 15;
        if (kind == 1) colour = random.Byte() & 15;
        if (kind == 2) colour = random.Byte();
        run.colours.push_back(colour);
    }
    const uint8_t setReset = pc::Ega().gc[pc::GcSetReset];
    const int last = random.Below(3);
    // Either the register's true value, or the first colour, so that the first pixel skips the
    // port write whatever the register holds, or a random byte.
    run.lastSetReset = last == 0   ? setReset
                       : last == 1 ? (count > 0 ? run.colours[0] : 0xFF)
                                   : random.Byte();
    return run;
}

// Includes the index registers, as a program may later write a data port without selecting again.
// The cells are a plain array, where == would compare addresses, hence memcmp.
bool SameEga(const pc::EgaState& a, const pc::EgaState& b) {
    return std::memcmp(a.cells, b.cells, sizeof a.cells) == 0 && a.latches == b.latches &&
           a.gcIndex == b.gcIndex && a.gc == b.gc && a.seqIndex == b.seqIndex && a.seq == b.seq;
}

TEST(EgaSetResetPixels, EndsAsThePixelLoopLeavesTheAdapter) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    auto before = std::make_unique<pc::EgaState>();
    auto looped = std::make_unique<pc::EgaState>();
    Random random{20261223};
    for (int round = 0; round < 3000; ++round) {
        // RandomRound changes the live adapter as well as returning the run, so the snapshot has
        // to be taken after it.
        const PixelRun run = RandomRound(random);
        *before = pc::Ega();
        uint8_t loopLast = run.lastSetReset;
        PixelLoop(run.offset, run.colours.data(), static_cast<int>(run.colours.size()), loopLast);
        *looped = pc::Ega();
        // Puts back planes, registers and latches, so the routine starts exactly where the loop
        // did.
        pc::Ega() = *before;
        uint8_t runLast = run.lastSetReset;
        pc::DrawSetResetPixels(run.offset, run.colours.data(), static_cast<int>(run.colours.size()),
                               runLast);
        ASSERT_TRUE(SameEga(pc::Ega(), *looped))
            << "round " << round << ", offset " << run.offset << ", " << run.colours.size()
            << " pixels, Set/Reset drawing " << pc::SetResetDrawing(*before);
        // The remembered colour must agree too, or the caller's next run would skip or repeat a
        // port write.
        ASSERT_EQ(runLast, loopLast) << "round " << round;
    }
}

TEST(EgaSetResetPixels, OutsideModeTenOnlyThePortsChange) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    SetGc(pc::GcEnableSetReset, pc::AllPlanes);
    ASSERT_TRUE(pc::BiosSetMode(0x83));  // text, the planes kept
    // Copied after the switch to text, so that only the drawing call can account for a difference.
    auto before = std::make_unique<pc::EgaState>(pc::Ega());
    const uint8_t colours[3] = {4, 4, 9};
    uint8_t last = 0xFF;
    pc::DrawSetResetPixels(80, colours, 3, last);
    EXPECT_EQ(last, 9);
    EXPECT_EQ(pc::Ega().gc[pc::GcSetReset], 9);
    // The third pixel has x = 2, so its mask 80h >> 2 = 20h is what remains. Bit Mask is also the
    // register last selected.
    EXPECT_EQ(pc::Ega().gc[pc::GcBitMask], 0x20);
    EXPECT_EQ(pc::Ega().gcIndex, pc::GcBitMask);
    EXPECT_EQ(std::memcmp(pc::Ega().cells, before->cells, sizeof before->cells), 0);
    EXPECT_EQ(pc::Ega().latches, before->latches);
}

}  // namespace

namespace {

// A program's move out of display memory against the same count of byte
// reads, on random planes: the bytes and the latches as the loop leaves
// them, whatever Read Map Select holds (its unused bits too), where the
// move starts and how far it goes (past the segment's end it wraps), in
// mode 10h and in a text mode that keeps the planes.
TEST(MoveFromMemory, GivesWhatTheByteLoopGives) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    Random random{20270102};
    // Fills the four planes at once, since each 32-bit cell packs one byte of each.
    for (uint32_t& cell : pc::Ega().cells) cell = random.Next();
    // Empty, tiny, a large block, exactly one segment, and 300 bytes more, which has to wrap. The
    // first twelve rounds use each count twice.
    const int counts[] = {0, 1, 7, 38400, pc::PlaneBytes, pc::PlaneBytes + 300};
    for (int round = 0; round < 200; ++round) {
        if (round == 150) {
            ASSERT_TRUE(pc::BiosSetMode(0x83));
        }
        SetGc(pc::GcReadMapSelect, random.Byte());
        // Every tenth round reads the colour segment, so the move is also checked outside the
        // graphics segment.
        const uint16_t segment = round % 10 == 9 ? pc::ColourSegment : pc::GraphicsSegment;
        const uint16_t offset = static_cast<uint16_t>(round % 3 == 0 ? 0 : random.Next());
        const int count = round < 12 ? counts[round % 6] : random.Below(70000);
        // The 5Ah filling exposes bytes the move leaves unwritten, which zeros could hide.
        std::vector<uint8_t> looped(static_cast<size_t>(count)), moved(looped.size(), 0x5A);
        pc::Ega().latches = random.Next();
        const uint32_t latchesBefore = pc::Ega().latches;
        for (int i = 0; i < count; ++i)
            looped[static_cast<size_t>(i)] =
                pc::PeekByte(segment, static_cast<uint16_t>(offset + i));
        const uint32_t loopLatches = pc::Ega().latches;
        // The loop's reads changed the latches. Restoring them gives the move the same start,
        // which decides the outcome when the count is 0 and nothing is read.
        pc::Ega().latches = latchesBefore;
        pc::MoveFromMemory(segment, offset, moved.data(), count);
        ASSERT_EQ(moved, looped) << "round " << round << ", offset " << offset << ", " << count
                                 << " bytes, Read Map " << int(pc::Ega().gc[pc::GcReadMapSelect]);
        ASSERT_EQ(pc::Ega().latches, loopLatches) << "round " << round;
    }
}

}  // namespace
