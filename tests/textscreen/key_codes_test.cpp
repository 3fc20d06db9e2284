/*
 * Checks TranslateScanCode for each scan code from 0 to 255, then for keys that have a named
 * constant. Runs cuts the whole range into consecutive stretches, each dropped or mapped to key
 * codes that rise by one with the scan. The second test ties single scans to the constants
 * programs compare against, so a constant that drifts from the table is noticed.
 */
#include "textscreen/key_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using textscreen::TranslateScanCode;

// The extended keys as the keyboard names them: a run of scan codes and the
// first key code of the run; wantFirst 0 marks a run that is dropped.
struct ScanRun {
    const char* keys;
    // Both ends belong to the run.
    int firstScan, lastScan;
    int wantFirst;
};

// Kept scans up to 127 give scan + 128, which ends at 255, the largest byte. From 128 on the code
// is scan + 6, so 134 gives 140. The two ranges overlap: scans 15 and 137 both give 143, and codes
// 144 to 146 also come from two scans each.
constexpr ScanRun Runs[] = {
    {"Ctrl-2 and other low codes", 0, 14, 0},
    {"Shift-Tab", 15, 15, 143},
    {"Alt-Q to Alt-P", 16, 25, 144},
    {"Alt-[ Alt-] Alt-Enter Ctrl", 26, 29, 0},
    {"Alt-A to Alt-L", 30, 38, 158},
    {"Alt-; Alt-' Alt-` shift Alt-\\", 39, 43, 0},
    {"Alt-Z to Alt-M", 44, 50, 172},
    {"Alt-, Alt-. Alt-/ and shift keys", 51, 58, 0},
    {"F1 to F10", 59, 68, 187},
    {"Num Lock Scroll Lock", 69, 70, 0},
    {"Home Up PgUp", 71, 73, 199},
    {"Grey minus", 74, 74, 0},
    {"Left", 75, 75, 203},
    {"Centre 5", 76, 76, 0},
    {"Right", 77, 77, 205},
    {"Grey plus", 78, 78, 0},
    {"End Down PgDn Ins Del", 79, 83, 207},
    {"Shift-F1 to Shift-F10", 84, 93, 212},
    {"Ctrl-F1 to Ctrl-F10", 94, 103, 222},
    {"Alt-F1 to Alt-F10", 104, 113, 232},
    {"Ctrl-PrtSc", 114, 114, 242},
    {"Ctrl-Left Ctrl-Right", 115, 116, 243},
    {"Ctrl-End Ctrl-PgDn Ctrl-Home", 117, 119, 245},
    {"Alt-1 to Alt-8", 120, 127, 248},
    {"Alt-9 Alt-0 Alt-minus Alt-equals Ctrl-PgUp F11 F12", 128, 134, 134},
    {"shifted F11 F12 to Alt-F12", 135, 140, 141},
    {"enhanced keyboard codes", 141, 255, 0},
};

TEST(ScanCodeTableTest, EveryScanCodeTranslatesOrIsDropped) {
    int covered = 0;
    for (const ScanRun& run : Runs) {
        // scan is an int because a uint8_t could not pass 255, and the last run would not end.
        for (int scan = run.firstScan; scan <= run.lastScan; ++scan, ++covered) {
            // A gap, an overlap or a run out of order stops the test at the first scan that is
            // off.
            ASSERT_EQ(scan, covered) << "the runs must follow one another";
            // 0xAA (170) is in no run's expected codes, so a call that returns true without
            // setting code fails below.
            uint8_t code = 0xAA;
            bool kept = TranslateScanCode(static_cast<uint8_t>(scan), code);
            if (run.wantFirst == 0) {
                EXPECT_FALSE(kept) << run.keys << ", scan " << scan;
            } else {
                EXPECT_TRUE(kept) << run.keys << ", scan " << scan;
                // Scan 18 lies in the run from 16 with first code 144, so it must give 144 + 18 -
                // 16 = 146.
                EXPECT_EQ(code, run.wantFirst + scan - run.firstScan)
                    << run.keys << ", scan " << scan;
            }
        }
    }
    // The check in the loop cannot see runs that stop early; this one needs them to reach 255.
    EXPECT_EQ(covered, 256);
}

TEST(ScanCodeTableTest, NamedKeysGiveTheirConstants) {
    struct {
        const char* name;
        uint8_t scan, want;
    } keys[] = {{"Alt-E", 18, textscreen::KeyAltE},
                {"Alt-T", 20, textscreen::KeyAltT},
                {"Alt-O", 24, textscreen::KeyAltO},
                {"Alt-S", 31, textscreen::KeyAltS},
                {"Alt-D", 32, textscreen::KeyAltD},
                {"Alt-Z", 44, textscreen::KeyAltZ},
                {"Alt-C", 46, textscreen::KeyAltC},
                {"Alt-B", 48, textscreen::KeyAltB},
                {"Alt-N", 49, textscreen::KeyAltN},
                {"F1", 59, textscreen::KeyF1},
                {"F2", 60, textscreen::KeyF2},
                {"Home", 71, textscreen::KeyHome},
                {"Up", 72, textscreen::KeyUp},
                {"PgUp", 73, textscreen::KeyPgUp},
                {"Left", 75, textscreen::KeyLeft},
                {"Right", 77, textscreen::KeyRight},
                {"End", 79, textscreen::KeyEnd},
                {"Down", 80, textscreen::KeyDown},
                {"PgDn", 81, textscreen::KeyPgDn},
                {"Ins", 82, textscreen::KeyIns},
                {"Del", 83, textscreen::KeyDel},
                {"Ctrl-End", 117, textscreen::KeyCtrlEnd},
                {"Ctrl-Home", 119, textscreen::KeyCtrlHome},
                {"Shift-Tab", 15, textscreen::KeyShiftTab}};
    for (const auto& k : keys) {
        uint8_t code = 0;
        EXPECT_TRUE(TranslateScanCode(k.scan, code)) << k.name;
        EXPECT_EQ(code, k.want) << k.name;
    }
}

}  // namespace
