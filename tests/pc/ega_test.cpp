#include "pc/ega.h"

#include <gtest/gtest.h>

#include <ostream>

#include "pc/pc.h"
#include "pc/video.h"

namespace {

struct EgaCase {
    const char* name;
    uint8_t before[4];  // plane bytes at the offset before the read
    uint8_t setReset, enable, function, bitMask, mapMask;
    uint8_t written;  // the processor's byte
    uint8_t after[4];
};

void PrintTo(const EgaCase& c, std::ostream* os) {
    *os << c.name;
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
};

class EgaTest : public ::testing::TestWithParam<EgaCase> {
  protected:
    void SetUp() override {
        pc::PcSettings s;
        pc::StartPc(s, nullptr, 1000);
        ASSERT_TRUE(pc::BiosSetMode(0x10));
    }
};

TEST_P(EgaTest, LatchedWriteGivesPlanes) {
    const EgaCase& c = GetParam();
    const uint16_t offset = 123 * 80 + 7;
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, offset, c.before[p]);
    pc::OutWord(0x3CE, static_cast<uint16_t>(0x00 | (c.setReset << 8)));
    pc::OutWord(0x3CE, static_cast<uint16_t>(0x01 | (c.enable << 8)));
    pc::OutWord(0x3CE, static_cast<uint16_t>(0x03 | ((c.function << 3) << 8)));
    pc::OutByte(0x3CE, 0x08);
    pc::OutByte(0x3CF, c.bitMask);
    pc::OutWord(0x3C4, static_cast<uint16_t>(0x02 | (c.mapMask << 8)));
    (void)pc::PeekByte(0xA000, offset);  // loads the latches
    pc::PokeByte(0xA000, offset, c.written);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, offset), c.after[p]) << c.name << ", plane " << p;
}

INSTANTIATE_TEST_SUITE_P(WriteMode0, EgaTest, ::testing::ValuesIn(egaCases));

TEST(Ega, WriteWithoutReadUsesStaleLatches) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, 10, 0xFF);
    (void)pc::PeekByte(0xA000, 0);  // latches hold the zeros of offset 0
    pc::OutWord(0x3CE, 0x0F01);
    pc::OutWord(0x3CE, 0x0F00);
    pc::OutWord(0x3CE, 0x0108);
    pc::PokeByte(0xA000, 10, 0);
    // Unmasked bits come from the latches, not from the byte in memory.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(pc::PlaneByte(pc::Ega(), p, 10), 0x01);
}

TEST(Ega, ReadMapSelectPicksThePlane) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    const uint8_t values[4] = {0x11, 0x22, 0x44, 0x88};
    for (int p = 0; p < 4; ++p) pc::SetPlaneByte(pc::Ega(), p, 500, values[p]);
    for (int p = 0; p < 4; ++p) {
        pc::OutWord(0x3CE, static_cast<uint16_t>(0x04 | (p << 8)));
        EXPECT_EQ(pc::PeekByte(0xA000, 500), values[p]);
    }
}

TEST(Ega, PixelsComposeFromPlanesAndModeSetClears) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    pc::OutWord(0x3CE, 0x0F01);
    for (int x = 0; x < 16; ++x) {
        pc::OutWord(0x3CE, static_cast<uint16_t>(0x00 | (x << 8)));
        pc::OutWord(0x3CE, static_cast<uint16_t>(0x08 | ((0x80 >> (x % 8)) << 8)));
        uint16_t at = static_cast<uint16_t>(349 * 80 + x / 8);
        (void)pc::PeekByte(0xA000, at);
        pc::PokeByte(0xA000, at, 0);
    }
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pc::EgaPixel(x, 349), x);
    EXPECT_EQ(pc::EgaPixel(16, 349), 0);
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    for (int x = 0; x < 16; ++x) EXPECT_EQ(pc::EgaPixel(x, 349), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(pc::Video().palette[i], pc::DefaultEgaPalette[i]);
}

TEST(Ega, NoGraphicsOnCga) {
    pc::PcSettings s;
    s.adapter = pc::Adapter::Cga;
    pc::StartPc(s, nullptr, 1000);
    EXPECT_FALSE(pc::BiosSetMode(0x10));
    EXPECT_EQ(pc::BiosGetMode(), 3);
}

}  // namespace
