/*
 * Tests the simulated video hardware as a DOS program reaches it: by writes to screen memory, by
 * interrupt 10h, by the status port and by the BIOS data area. The tests start the machine afresh
 * with the settings they need, act through one of these ways in, and read the result from
 * pc::Video() or from memory. That state is shared by the whole process, so the start has to come
 * first. A recording host shows which changes are passed on.
 */
#include "pc/video.h"

#include <gtest/gtest.h>

#include <ostream>

#include "pc/pc.h"
#include "pc/regs.h"
#include "tests/support/recording_host.h"

namespace {

// Builds the settings for one start; fields not named here keep their defaults.
pc::PcSettings With(int mode, int rows, pc::Adapter adapter = pc::Adapter::Vga) {
    pc::PcSettings s;
    s.videoMode = mode;
    s.screenRows = rows;
    s.adapter = adapter;
    return s;
}

TEST(TextVideo, CellLayoutAndWritesPastTheLastCellAreDropped) {
    pc::StartPc(With(3, 25), nullptr, 0);
    // Column 80 of row 25: the last cell.
    pc::PokeWord(0xB800, (24 * 160) + 79 * 2, 0x1F41);
    // A word is stored low byte first, so 1F41h puts the character 41h at 3998 and the attribute
    // 1Fh after it.
    EXPECT_EQ(pc::Video().text[3998], 0x41);
    EXPECT_EQ(pc::Video().text[3999], 0x1F);
    EXPECT_TRUE(pc::Video().fullScreen);
    // 4000 is 25 * 160, the first byte after the visible cells.
    pc::PokeWord(0xB800, 4000, 0x1F42);
    pc::PokeByte(0xB800, 0xFFFF, 0x42);
    EXPECT_EQ(pc::Video().text[4000], 0x20) << "beyond 25 rows nothing is stored";
    EXPECT_EQ(pc::PeekWord(0xB800, 3998), 0x1F41);
}

TEST(TextVideo, FiftyRowsReachFurther) {
    pc::StartPc(With(3, 50), nullptr, 0);
    EXPECT_EQ(pc::ScreenRows(), 50);
    // Row 50 starts at 49 * 160 = 7840, far beyond the 4000 bytes of a 25-row screen.
    pc::PokeWord(0xB800, 49 * 160, 0x0758);
    EXPECT_EQ(pc::Video().text[49 * 160], 0x58);
    // The BIOS data area keeps the number of rows less one.
    EXPECT_EQ(pc::PeekByte(0x0040, 0x84), 49);
}

TEST(TextVideo, MonochromeLivesAtB000) {
    pc::StartPc(With(7, 25), nullptr, 0);
    pc::PokeWord(0xB000, 0, 0x0741);
    EXPECT_EQ(pc::Video().text[0], 0x41);
    pc::PokeWord(0xB800, 2, 0x0742);
    EXPECT_EQ(pc::Video().text[2], 0x20) << "no colour memory on a monochrome screen";
    EXPECT_EQ(pc::PeekByte(0x0040, 0x49), 7);
}

TEST(BiosVideo, ModeSetsAndQuery) {
    testsupport::RecordingHost host;
    pc::StartPc(With(3, 50), &host, 0);
    pc::PokeWord(0xB800, 0, 0x1F41);
    pc::Regs r;
    // Function 00h with mode 3 goes back to 25 rows and wipes the cell written above to a blank
    // with attribute 07h.
    r.ax = 0x0003;
    pc::Intr(0x10, r);
    EXPECT_EQ(pc::ScreenRows(), 25);
    EXPECT_EQ(pc::Video().text[0], 0x20);
    EXPECT_EQ(pc::Video().text[1], 0x07);
    r.ax = 0x0F00;
    pc::Intr(0x10, r);
    EXPECT_EQ(r.al(), 3);
    EXPECT_EQ(r.ah(), 80);
    // Function 11h with 12h loads the 8x8 font, which gives 50 rows in text mode.
    r.ax = 0x1112;
    r.bx = 0;
    pc::Intr(0x10, r);
    EXPECT_EQ(pc::ScreenRows(), 50);
    r.ax = 0x0010;
    pc::Intr(0x10, r);
    EXPECT_EQ(pc::BiosGetMode(), 0x10);
    EXPECT_EQ(pc::PeekByte(0x0040, 0x49), 0x10);
    // The host hears of the changes in their order, and the 0Fh query between them adds no entry.
    EXPECT_EQ((std::vector<std::string>{"mode 03h", "rows 50", "mode 10h"}), host.trace);
}

TEST(BiosVideo, CursorPositionAndShape) {
    pc::StartPc(With(3, 25), nullptr, 0);
    pc::Regs r;
    r.ax = 0x0200;
    r.dx = 0x0A05;  // row 10, column 5
    pc::Intr(0x10, r);
    r.ax = 0x0100;
    r.cx = 0x0E00;  // hidden: start 14, end 0
    pc::Intr(0x10, r);
    // A second register set, so the answers must come from the stored cursor and not from values
    // left in r.
    pc::Regs q;
    q.ax = 0x0300;
    pc::Intr(0x10, q);
    EXPECT_EQ(q.dh(), 10);
    EXPECT_EQ(q.dl(), 5);
    EXPECT_EQ(q.ch(), 14);
    EXPECT_EQ(q.cl(), 0);
}

TEST(BiosVideo, PaletteCalls) {
    pc::StartPc(With(3, 25), nullptr, 0);
    pc::BiosSetMode(0x10);
    // Sixteen palette registers come first, and index 16 holds the overscan colour.
    uint8_t table[256] = {};
    // Runs from 63 down to 48, so each register gets a different value.
    for (int i = 0; i < 16; ++i) table[i] = static_cast<uint8_t>(63 - i);
    table[16] = 9;
    pc::Regs r;
    r.ax = 0x1002;
    pc::Intr(0x10, r, table);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pc::Video().palette[i], 63 - i);
    EXPECT_EQ(pc::Video().overscan, 9);
    // Function 0Bh chooses by BH: 0 sets the border from BL, 1 selects the CGA palette.
    r.ax = 0x0B00;
    r.bx = 0x0003;
    pc::Intr(0x10, r);
    EXPECT_EQ(pc::Video().borderColour, 3);
    r.bx = 0x0101;
    // AX is not loaded again, so this relies on the previous call leaving 0B00h in it.
    pc::Intr(0x10, r);
    EXPECT_EQ(pc::Video().cgaPalette, 1);
}

struct ProbeCase {
    const char* name;
    pc::Adapter adapter;
    bool stateSize, memorySwitch, egaInfo;
};

void PrintTo(const ProbeCase& c, std::ostream* os) {
    *os << c.name;
}

const ProbeCase probeCases[] = {
    {"vga", pc::Adapter::Vga, true, true, true},
    {"ega", pc::Adapter::Ega, false, false, true},
    {"cga", pc::Adapter::Cga, false, false, false},
};

class ProbeTest : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeTest, AdapterAnswersItsProbes) {
    const ProbeCase& c = GetParam();
    pc::StartPc(With(3, 25, c.adapter), nullptr, 0);
    pc::Regs a;
    a.ax = 0x1C00;
    a.cx = 7;
    pc::Intr(0x10, a);
    // A function that exists answers with its own number in AL, which was 00h before the call.
    EXPECT_EQ(a.al() == 0x1C, c.stateSize);
    pc::Regs b;
    b.ax = 0x1200;
    b.bx = 0x0032;
    pc::Intr(0x10, b);
    EXPECT_EQ(b.al() == 0x12, c.memorySwitch);
    pc::Regs e;
    e.ax = 0x1200;
    e.bx = 0x0010;
    // A marker: an adapter that knows the call overwrites CX, another leaves it alone.
    e.cx = 0xFFFF;
    pc::Intr(0x10, e);
    EXPECT_EQ(e.cx != 0xFFFF, c.egaInfo);
}

INSTANTIATE_TEST_SUITE_P(Adapters, ProbeTest, ::testing::ValuesIn(probeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatusPort, RetraceBitsCycle) {
    pc::StartPc(With(3, 25, pc::Adapter::Cga), nullptr, 0);
    bool sawVertical = false, sawHorizontalSet = false, sawHorizontalClear = false;
    // One read cannot show bit 0 both set and clear, so the bits are gathered over many reads.
    for (int i = 0; i < 200; ++i) {
        uint8_t v = pc::InByte(0x3DA);
        sawVertical |= (v & 8) != 0;
        sawHorizontalSet |= (v & 1) != 0;
        sawHorizontalClear |= (v & 1) == 0;
    }
    EXPECT_TRUE(sawVertical && sawHorizontalSet && sawHorizontalClear);
}

struct VectorCase {
    const char* name;
    pc::MouseSetting setting;
    uint16_t offset, segment;
    int firstByte;  // -1: not looked at
};

TEST(InterruptTable, MouseVectorFollowsTheSetting) {
    const VectorCase cases[] = {
        {"driver", pc::MouseSetting::On, 0x0100, 0xC800, 0xEB},
        {"none", pc::MouseSetting::None, 0, 0, -1},
        {"iret", pc::MouseSetting::Iret, 0x0100, 0xC800, 0xCF},
    };
    for (const VectorCase& c : cases) {
        pc::PcSettings s;
        s.mouse = c.setting;
        pc::StartPc(s, nullptr, 0);
        // Vector 33h lies at 33h * 4 = CCh, with the offset first and the segment two bytes later.
        uint16_t off = pc::PeekWord(0, 0xCC), seg = pc::PeekWord(0, 0xCE);
        EXPECT_EQ(off, c.offset) << c.name;
        EXPECT_EQ(seg, c.segment) << c.name;
        // Without a driver the vector is 0:0, which points at the table itself, so there is no
        // handler byte to check.
        if (c.firstByte >= 0) {
            EXPECT_EQ(pc::PeekByte(seg, off), c.firstByte) << c.name;
        }
    }
}

}  // namespace
