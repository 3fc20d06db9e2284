/*
 * Holds the DIR listing to exact columns, because its readers find the parts of an entry by
 * position. The DirLine tests format single values; the DirCommandTest cases run whole commands on
 * a temporary drive X with LUMIVENT as the current folder, split the output into lines and cut
 * columns from them. A listing has four header lines, then the entries, then two lines of totals
 * that begin with a space. The loops over entries therefore start at index 4 and stop at the first
 * line with a leading space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos/directory_search.h"
#include "dos/dos_state.h"
#include "dos/dos_time.h"
#include "shell/commands.h"
#include "shell/messages.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

// The CR LF ends a line and does not separate two, so text that ends with it gives no extra empty
// line, while an empty line in the middle is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF";
        // The check above only records the failure and goes on. Without this line, end + 2 would
        // wrap around from npos to 1 and the loop would not finish.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Columns counted from 1, inclusive.
std::string Cols(const std::string& line, size_t first, size_t last) {
    // The test for a short line comes first because substr throws when it starts past the end.
    // Columns 9 to 12 become substr(8, 4).
    return first > line.size() ? std::string() : line.substr(first - 1, last - first + 1);
}

// The casts are needed because braces do not allow an int to narrow to uint16_t. Seconds are zero,
// since a DIR line shows none.
uint32_t Packed(int y, int mo, int d, int h, int mi) {
    return dos::PackTime(dos::DateTime{static_cast<uint16_t>(y), static_cast<uint16_t>(mo),
                                       static_cast<uint16_t>(d), static_cast<uint16_t>(h),
                                       static_cast<uint16_t>(mi), 0});
}

// The name stands in columns 1-8, the extension in 10-12, the size right-aligned up to 26, the
// date in 28-35 and the time in 37-42. Hour 0 shows as 12 with an a, hour 12 as 12 with a p, and
// 21:41 as 9:41p. The year keeps two digits, so 2107 gives 07. The name "." is not split at its
// dot.
TEST(DirLine, Layout) {
    const struct {
        const char* name;
        uint8_t attr;
        int32_t size;
        uint32_t time;
        std::string line;
    } cases[] = {
        {"LUMIVENT.GIF", dos::Archive, 123456, Packed(1994, 1, 5, 12, 0),
         "LUMIVENT GIF       123,456 01-05-94 12:00p"},
        {"PICS", dos::Directory, 0, Packed(2026, 12, 22, 10, 5),
         "PICS         <DIR>         12-22-26 10:05a"},
        {".", dos::Directory, 0, Packed(2026, 12, 23, 21, 41),
         ".            <DIR>         12-23-26  9:41p"},
        {"X.GIF", dos::Directory, 0, Packed(2000, 2, 29, 0, 5),
         "X        GIF <DIR>         02-29-00 12:05a"},
        {"A", dos::ReadOnly | dos::Archive, 0, Packed(1980, 1, 1, 12, 30),
         "A" + std::string(24, ' ') + "0 01-01-80 12:30p"},
        {"BIG.DAT", dos::Archive, 2147483647, Packed(2107, 12, 31, 23, 59),
         "BIG      DAT 2,147,483,647 12-31-07 11:59p"},
    };
    for (auto& c : cases) EXPECT_EQ(shell::DirLine(c.name, c.attr, c.size, c.time), c.line);
}

// Groups are counted from the right, so 999 gets no comma and 1234567890 has a single digit in
// front of its first one.
TEST(DirLine, ThousandsSeparators) {
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {123456, "123,456"},
                 {1234567890, "1,234,567,890"}};
    for (auto& c : cases) EXPECT_EQ(shell::GroupThousands(c.value), c.text);
}

class DirCommandTest : public testing::Test {
  protected:
    void SetUp() override {
        drive.Folder("LUMIVENT/PICS");
        // A folder whose name looks like a picture: the mask *.GIF has to list it, but the file
        // count must leave it out.
        drive.Folder("LUMIVENT/X.GIF");
        drive.File("LUMIVENT/LUMIVENT.GIF", std::string(1234, 'g'));
        drive.File("LUMIVENT/other.gif", std::string(5, 'o'));
        // Too long for eight characters, so it is listed under a short alias. It is empty and adds
        // a file to the totals but no bytes.
        drive.File("LUMIVENT/a long name.gif", "");
        drive.File("LUMIVENT/notes.txt", "n");
        drive.File("LUMIVENT/.secret.gif", "s");
        drive.Touch("LUMIVENT/LUMIVENT.GIF", 1994, 1, 5, 12, 0, 0);
        dos::StartDos(drive.Startup("LUMIVENT"));
    }
    std::vector<std::string> Run(const std::string& command) {
        shell::ShellOutput out;
        shell::RunCommand(command, out, nullptr);
        return Lines(out.captured);
    }
    TempDrive drive;
};

TEST_F(DirCommandTest, ListingParsedColumnByColumn) {
    std::vector<std::string> lines = Run("DIR X:\\LUMIVENT\\*.GIF");
    // Four header lines, at least one entry and two totals; the fixed indexes below rely on them.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], " Volume in drive X has no label");
    EXPECT_EQ(lines[1].substr(0, 25), " Volume Serial Number is ");
    EXPECT_EQ(lines[2], " Directory of X:\\LUMIVENT");
    EXPECT_EQ(lines[3], "");

    struct Entry {
        std::string name, ext, size;
        bool dir;
    };
    std::vector<Entry> entries;
    size_t i = 4;
    for (; i < lines.size() && lines[i][0] != ' '; ++i) {
        const std::string& l = lines[i];
        // Stops the test on a wrong length, because l[41] below would lie outside a shorter line.
        ASSERT_EQ(l.size(), 42u) << l;
        // These indexes count from 0: 8, 26 and 35 are columns 9, 27 and 36, the gaps between the
        // fields.
        EXPECT_EQ(l[8], ' ') << l;
        EXPECT_EQ(l[26], ' ') << l;
        EXPECT_EQ(l[35], ' ') << l;
        EXPECT_EQ(Cols(l, 30, 30), "-");
        EXPECT_EQ(Cols(l, 33, 33), "-");
        EXPECT_EQ(Cols(l, 39, 39), ":");
        EXPECT_TRUE(l[41] == 'a' || l[41] == 'p') << l;
        // For a folder the size field holds the text <DIR>, which begins one column into it.
        Entry e{Cols(l, 1, 8), Cols(l, 10, 12), Cols(l, 13, 26), Cols(l, 14, 18) == "<DIR>"};
        entries.push_back(e);
    }
    // Every match, the folder X.GIF among them; the hidden one is not listed.
    std::vector<std::string> names;
    for (auto& e : entries) {
        names.push_back(e.name + "|" + e.ext);
        if (e.name == "LUMIVENT") {
            EXPECT_EQ(e.size, "         1,234");
        }
        if (e.dir) {
            EXPECT_EQ(e.name, "X       ");
        }
    }
    // The order in which the search returns entries is not part of the test, so the names are
    // sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ALONGN~1|GIF", "LUMIVENT|GIF", "OTHER   |GIF",
                                               "X       |GIF"}))
        << "the long name's alias is from its letters";
    ASSERT_EQ(lines.size(), i + 2);
    // The folder X.GIF is not counted, which leaves three files with 1,234 + 5 + 0 = 1,239 bytes.
    EXPECT_EQ(lines[i], "         3 file(s)          1,239 bytes");
    // The amount of free space depends on the host, so only the length and the ending are fixed:
    // 34 columns for the number and 11 for the words make 45.
    EXPECT_EQ(lines[i + 1].size(), 45u);
    EXPECT_EQ(lines[i + 1].substr(34), " bytes free");
    // The LUMIVENT line as the picker reads it: columns 9-12 " GIF".
    for (size_t k = 4; k < i; ++k) EXPECT_EQ(Cols(lines[k], 9, 12), " GIF");
}

// Relative arguments start from LUMIVENT. The empty folder PICS still lists its two dot entries,
// while ..\*.* shows the root, which has none and holds only LUMIVENT. The mask in DIR*.TXT may
// follow the command without a space.
TEST_F(DirCommandTest, WhatEachArgumentLists) {
    const struct {
        const char* command;
        std::vector<std::string> names;  // columns 1-12 of the entry lines
    } cases[] = {
        {"DIR X:\\LUMIVENT\\*.TXT", {"NOTES    TXT"}},
        {"dir notes", {"NOTES    TXT"}},  // no extension given: any extension
        {"DIR PICS", {".           ", "..          "}},
        {"DIR X:\\LUMIVENT\\PICS\\", {".           ", "..          "}},
        {"DIR ..\\*.*", {"LUMIVENT    "}},
        {"DIR*.TXT", {"NOTES    TXT"}},
    };
    for (auto& c : cases) {
        std::vector<std::string> lines = Run(c.command);
        std::vector<std::string> names;
        for (size_t k = 4; k < lines.size() && !lines[k].empty() && lines[k][0] != ' '; ++k)
            names.push_back(lines[k].substr(0, 12));
        EXPECT_EQ(names, c.names) << c.command;
    }
}

// Only the last line is compared, because a header can come before the message. For a bad switch
// or one parameter too many, the message ends with the part that was refused.
TEST_F(DirCommandTest, NothingFound) {
    const struct {
        const char* command;
        std::string last;
    } cases[] = {
        {"DIR *.BMP", std::string(shell::FileNotFound)},
        {"DIR X:\\NOSUCH\\*.GIF", std::string(shell::FileNotFound)},
        {"DIR Q:\\*.*", std::string(shell::InvalidDrive)},
        {"DIR /W", std::string(shell::InvalidSwitch) + "/W"},
        {"DIR A B", std::string(shell::TooManyParameters) + "B"},
    };
    for (auto& c : cases) {
        std::vector<std::string> lines = Run(c.command);
        // Calling back() on an empty vector is undefined, so the row stops here if nothing was
        // printed.
        ASSERT_FALSE(lines.empty()) << c.command;
        EXPECT_EQ(lines.back(), c.last) << c.command;
        // No line of it passes for a GIF entry.
        for (auto& l : lines)
            EXPECT_FALSE(l.size() >= 12 && l[0] != ' ' && Cols(l, 9, 12) == " GIF");
    }
}

// A folder that is missing two levels down still gets the header of its
// own drive and path, then "File not found".
TEST_F(DirCommandTest, MissingFolderNamedInTheHeader) {
    // The path in the header is worked out from the text, as the folders do not exist:
    // NOSUCH\..\GONE becomes GONE. Names turn to upper case, a / between names counts as a
    // backslash, and the last part is dropped unless the argument ends in a separator.
    const struct {
        const char* command;
        const char* directoryLine;
    } cases[] = {
        {"DIR X:\\NOSUCH\\DEEPER\\*.GIF", " Directory of X:\\NOSUCH\\DEEPER"},
        {"DIR nosuch\\deeper\\", " Directory of X:\\LUMIVENT\\NOSUCH\\DEEPER"},
        {"DIR \\NOSUCH\\..\\GONE\\X\\*.*", " Directory of X:\\GONE\\X"},
        {"DIR NOSUCH/DEEPER/F.GIF", " Directory of X:\\LUMIVENT\\NOSUCH\\DEEPER"},
        {"DIR x:nosuch\\", " Directory of X:\\LUMIVENT\\NOSUCH"},  // only the last is missing
    };
    for (auto& c : cases) {
        std::vector<std::string> lines = Run(c.command);
        // Four header lines and the message; no totals follow when the folder is missing.
        ASSERT_EQ(lines.size(), 5u) << c.command;
        EXPECT_EQ(lines[0], " Volume in drive X has no label") << c.command;
        // The serial number is not written into the test; it only has to be the same as in the
        // listing of a folder that exists.
        EXPECT_EQ(lines[1], Run("DIR X:\\")[1]) << c.command;
        EXPECT_EQ(lines[2], c.directoryLine) << c.command;
        EXPECT_EQ(lines[3], "") << c.command;
        EXPECT_EQ(lines[4], shell::FileNotFound) << c.command;
    }
}

}  // namespace
