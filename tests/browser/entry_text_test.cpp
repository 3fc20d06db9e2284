/*
 * Checks the text the browser makes of one directory entry: the detailed line with size, date,
 * time and attribute letters, and the short form with the name alone. One table of entries, built
 * with Entry and Packed, feeds both line tests; the short form is compared with the first 12
 * characters of the detailed text, so changing a row affects two tests. The attribute letters are
 * also checked on their own.
 */
#include "browser/entry_text.h"

#include <gtest/gtest.h>

#include <string>

namespace browser_test {
namespace {

using namespace browser;

// DOS layout with the date in the high word, the time in the low word and the seconds left at 0.
// 1995-03-07 14:05 gives 15 << 9 | 3 << 5 | 7 = 0x1E67 and 14 << 11 | 5 << 5 = 0x70A0. No range is
// checked, so the table can pack month 0 or 13.
uint32_t Packed(int year, int month, int day, int hour, int minute) {
    uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
    uint32_t time = static_cast<uint32_t>(hour << 11 | minute << 5);
    return date << 16 | time;
}

FileEntry Entry(const char* name, const char* ext, int32_t size, uint32_t time, uint8_t attr) {
    FileEntry e;
    e.Name = name;
    e.Ext = ext;
    e.Size = size;
    e.Time = time;
    e.Attr = attr;
    return e;
}

struct LineCase {
    const char* name;
    FileEntry entry;
    const char* detailed;
};

const LineCase LineCases[] = {
    {"FileWithExtension", Entry("README", "TXT", 1234, Packed(1995, 3, 7, 14, 5), dos::Archive),
     "README.TXT      1234    Mar 07,1995     2:05p     A"},
    {"Directory", Entry("SUB", "", 0, Packed(2001, 12, 31, 0, 5), dos::Directory),
     "SUB            <DIR>    Dec 31,2001     0:05a      "},
    {"Parent", Entry("..", "", 0, Packed(1980, 1, 1, 12, 30), dos::Directory),
     "..             <DIR>    Jan 01,1980    12:30p      "},
    {"LastMinuteOfTheDay", Entry("A", "B", 0, Packed(2107, 6, 15, 23, 59), dos::ReadOnly),
     "A.B                0    Jun 15,2107    11:59p  R   "},
    {"NoonAndOnePm", Entry("X", "", 7, Packed(1999, 8, 9, 13, 0), dos::Hidden | dos::SysFile),
     "X                  7    Aug 09,1999     1:00p   HS "},
    {"EightDigitsFit",
     Entry("BIG", "BIN", 12345678, Packed(2020, 2, 29, 11, 59),
           dos::ReadOnly | dos::Hidden | dos::SysFile | dos::Archive),
     "BIG.BIN     12345678    Feb 29,2020    11:59a  RHSA"},
    {"NineDigitsKeepTheFirstEight", Entry("HUGE", "", 123456789, Packed(2020, 10, 1, 9, 9), 0),
     "HUGE        12345678    Oct 01,2020     9:09a      "},
    {"NegativeSize", Entry("N", "", -5, Packed(2020, 11, 1, 9, 9), 0),
     "N                 -5    Nov 01,2020     9:09a      "},
    // A month outside 1..12 prints no name: the rest moves 4 columns left.
    {"MonthZeroShiftsTheLine", Entry("ODD", "", 1, Packed(1990, 0, 0, 10, 0), 0),
     "ODD                1    00,1990    10:00a      "},
    {"MonthThirteen", Entry("ODD", "", 1, Packed(1990, 13, 5, 10, 0), 0),
     "ODD                1    05,1990    10:00a      "},
};

TEST(EntryText, DetailedLine) {
    DirBrowser b;
    b.Detailed = true;
    for (const LineCase& c : LineCases) {
        SCOPED_TRACE(c.name);
        std::string line = FormatEntry(b, c.entry).Str();
        EXPECT_EQ(line, c.detailed);
        // With a month name the comma is at index 30: 12 for the name, 8 for the size, 4 blanks
        // and 6 for "Mar 07". Without it the comma is at 26 and the line is 47 long.
        bool monthShown = line.find(',') == 30;
        EXPECT_EQ(line.size(), monthShown ? 51u : 47u);
    }
}

TEST(EntryText, ShortLineIsTheNamePaddedToTwelve) {
    DirBrowser b;
    b.Detailed = false;
    for (const LineCase& c : LineCases) {
        SCOPED_TRACE(c.name);
        std::string line = FormatEntry(b, c.entry).Str();
        EXPECT_EQ(line, std::string(c.detailed).substr(0, 12));
    }
    // 8 + 1 + 3 = 12, so a full name leaves no padding.
    EXPECT_EQ(FormatEntry(b, Entry("ABCDEFGH", "XYZ", 0, 0, 0)).Str(), "ABCDEFGH.XYZ");
}

TEST(EntryText, AttributeLetters) {
    struct Case {
        uint8_t attr;
        const char* letters;
    } cases[] = {{0, "    "},
                 {dos::ReadOnly, "R   "},
                 {dos::Hidden, " H  "},
                 {dos::SysFile, "  S "},
                 {dos::VolumeId, "    "},
                 {dos::Directory, "    "},
                 {dos::Archive, "   A"},
                 {dos::AnyFile, "RHSA"},
                 {0xFF, "RHSA"}};  // bits 6 and 7 show nothing either
    // The cast prints a failing value as a number; a uint8_t would be streamed as a character.
    for (const Case& c : cases) EXPECT_EQ(AttrLetters(c.attr).Str(), c.letters) << int(c.attr);
}

}  // namespace
}  // namespace browser_test
