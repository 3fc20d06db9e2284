/*
 * Checks how the picker reads a DIR listing: which lines count as pictures, how a name is put
 * together from its columns, and how entries are numbered. The first test works on single lines.
 * The others write a listing to drive C and send it through two separate passes, CountEntries for
 * the total and the logo's number, then PickEntry to turn a number back into a name. Both passes
 * have to number the lines alike, or a drawn number would name the wrong picture.
 */
#include "logopick/gif_listing.h"

#include <gtest/gtest.h>

#include "picker_fixture.h"

namespace {

struct EntryCase {
    const char* line;
    bool entry;
    const char* name;
};

TEST(ListingLines, EntryRuleAndNames) {
    const EntryCase cases[] = {
        {"LOGO     GIF       123,456 01-05-94 12:00p", true, "LOGO.GIF"},
        {"ABCDEFGH GIF         1,000 01-05-94 12:00p", true, "ABCDEFGH.GIF"},
        {"X        GIF", true, "X.GIF"},
        {"PICS     GIF  <DIR>        12-22-26 10:05a", true, "PICS.GIF"},
        {"LOGO     GI", false, ""},
        {" Volume in drive C has no label", false, ""},
        {" Directory of C:\\LUMIVENT", false, ""},
        {"         1 file(s)        123,456 bytes", false, ""},
        {"File not found", false, ""},
        {"LOGO     gif       123", false, ""},
        {"LOGO.GIF 123", false, ""},
        {"", false, ""},
    };
    for (const EntryCase& c : cases) {
        EXPECT_EQ(logopick::IsGifEntry(c.line), c.entry) << c.line;
        if (c.entry) {
            EXPECT_EQ(logopick::NameFromColumns(c.line), c.name) << c.line;
        }
    }
}

using Listing = picktest::PickerFixture;

// Builds a line as DIR prints it: "A.GIF" becomes "A", padded to eight columns, then " GIF". The
// extension is always GIF, whatever the name passed in carries.
std::string Line(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    base.resize(8, ' ');
    return base + " GIF        10,000 01-05-94 12:00p\r\n";
}

TEST_F(Listing, CountsEntriesAndFindsTheLogo) {
    StartDos({});
    std::string text = " Volume in drive C has no label\r\n Directory of C:\\LUMIVENT\r\n\r\n";
    text += Line("A.GIF") + Line("LUMIVENT.GIF") + Line("B.GIF");
    text += "         3 file(s)         30,000 bytes\r\n";
    Write(root / "C" / "L.LST", text);
    logopick::ListingCount count;
    ASSERT_TRUE(logopick::CountEntries("C:\\L.LST", "LUMIVENT.GIF", count));
    EXPECT_EQ(count.EntryCount, 3);
    EXPECT_EQ(count.CurrentEntry, 2);
    EXPECT_EQ(logopick::PickEntry("C:\\L.LST", 1), "A.GIF");
    EXPECT_EQ(logopick::PickEntry("C:\\L.LST", 3), "B.GIF");
    // A number past the last entry gives an empty name, not the last one.
    EXPECT_EQ(logopick::PickEntry("C:\\L.LST", 4), "");
}

TEST_F(Listing, CtrlZEndsTheListingAndLongLinesKeepTheirStart) {
    StartDos({});
    std::string longLine = Line("LONG.GIF");
    // Two bytes before the end is just ahead of the CR LF, so the 400 letters lengthen this line
    // and do not start another.
    longLine.insert(longLine.size() - 2, std::string(400, 'x'));
    Write(root / "C" / "L.LST", Line("A.GIF") + longLine + "\x1A" + Line("C.GIF"));
    logopick::ListingCount count;
    ASSERT_TRUE(logopick::CountEntries("C:\\L.LST", "X.GIF", count));
    EXPECT_EQ(count.EntryCount, 2);
    EXPECT_EQ(count.CurrentEntry, 0);
    EXPECT_EQ(logopick::PickEntry("C:\\L.LST", 2), "LONG.GIF");
}

TEST_F(Listing, NumbersWrapAtTwoHundredFiftySix) {
    StartDos({});
    std::string text;
    for (int i = 1; i <= 300; ++i) text += Line("P" + std::to_string(i) + ".GIF");
    Write(root / "C" / "L.LST", text);
    logopick::ListingCount count;
    ASSERT_TRUE(logopick::CountEntries("C:\\L.LST", "P260.GIF", count));
    EXPECT_EQ(count.EntryCount, 300);
    // Only the entry number wraps; the count above it stays at 300.
    EXPECT_EQ(count.CurrentEntry, 260 - 256);
    // Entries 10 and 266 both carry number 10: the last one wins.
    EXPECT_EQ(logopick::PickEntry("C:\\L.LST", 10), "P266.GIF");
}

TEST_F(Listing, MissingListingGivesEachPassItsMessage) {
    StartDos({});
    logopick::ListingCount count;
    EXPECT_FALSE(logopick::CountEntries("C:\\NONE.LST", "A.GIF", count));
    EXPECT_EQ(count.EntryCount, 0);
    EXPECT_EQ(logopick::PickEntry("C:\\NONE.LST", 1), "");
    // Each pass opens the file itself and reports on its own. The small and the capital "e" tell
    // which of the two wrote the line.
    EXPECT_EQ(Row(1), " LOGOSPIN error reading C:\\NONE.LST");
    EXPECT_EQ(Row(2), " LOGOSPIN Error reading C:\\NONE.LST");
}

}  // namespace
