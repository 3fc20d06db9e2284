/*
 * Checks the directory scan against real files under a temporary root that the code sees as drive
 * C:. Most tests split a file spec, place the box and load the directory, then read the browser's
 * list, counters and flags; others call the scan, a single pass or the entry filler directly. A
 * load runs a pass for directories and then one for files, taking its entries from a heap of
 * limited size. Scan settings must therefore be in place before the load, and a list has to be
 * freed before heap use is compared again.
 */
#include "browser/directory_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "browser/entry_text.h"
#include "browser/list_box.h"
#include "browser_fixture.h"

namespace browser_test {
namespace {

using namespace browser;

// C:\DATA holds a subdirectory, a hidden directory, three plain files (one
// read-only), a hidden file and a pipe (a system entry).
class DirectoryScanTest : public BrowserTest {
  protected:
    void SetUp() override {
        BrowserTest::SetUp();
        MakeDir("DATA/SUB");
        MakeDir("DATA/.git");
        MakeFile("DATA/A.TXT", 10);
        MakeFile("DATA/B.DAT", 2000);
        fs::path readOnly = MakeFile("DATA/R.TXT", 5);
        // Taking away the write permissions is what makes R.TXT come back with the read-only
        // attribute. The plain files A.TXT, B.DAT and R.TXT add up to 10 + 2000 + 5 = 2015 bytes,
        // the total that later tests expect.
        fs::permissions(readOnly,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        MakeFile("DATA/.secret", 7);
        ASSERT_EQ(::mkfifo((root / "DATA/PIPE").c_str(), 0644), 0);
    }

    // The order matters: the load needs the directory and mask that SplitSpec separates, and it
    // draws into the box, so PlaceBox has to run before it.
    DirBrowser Load(const std::string& spec) {
        DirBrowser b = NewBrowser(spec);
        SplitSpec(b);
        PlaceBox(b);
        LoadDirectory(b);
        return b;
    }

    static std::vector<std::string> Names(const DirBrowser& b) {
        std::vector<std::string> names;
        for (const FileEntry* e : b.List) names.push_back(EntryFileName(*e).Str());
        return names;
    }
    // Skips the first entries and compares the rest without regard to order, so a test relies on
    // no particular order among the files. The argument must not exceed the list length, since it
    // moves an iterator unchecked.
    static std::set<std::string> NameSet(const DirBrowser& b, size_t from) {
        std::vector<std::string> names = Names(b);
        return std::set<std::string>(names.begin() + static_cast<long>(from), names.end());
    }
};

TEST_F(DirectoryScanTest, DefaultScanListsParentAndPlainEntriesDirectoriesFirst) {
    DirBrowser b = Load("C:\\DATA\\");
    std::vector<std::string> names = Names(b);
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0], "..");
    EXPECT_EQ(names[1], "SUB");
    EXPECT_EQ(NameSet(b, 2), (std::set<std::string>{"A.TXT", "B.DAT", "R.TXT"}));
    // Entries are numbered from 1 in the order they were found. The size assertion above keeps
    // this index loop inside the list.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(b.List[i]->DosIndex, i + 1);
    EXPECT_EQ(b.Count, 5);
    // The parent entry counts as a directory, so ".." and SUB make 2, and the files are the other
    // 3 of the 5.
    EXPECT_EQ(b.DirCount, 2);
    EXPECT_EQ(b.TotalBytes, 2015);
    EXPECT_FALSE(b.OutOfMemory);

    const FileEntry& parent = *b.List[0];
    EXPECT_EQ(parent.Name.Str(), "..");
    EXPECT_TRUE(parent.Ext.Empty());
    EXPECT_EQ(parent.Attr, dos::Directory);
    for (const FileEntry* e : b.List) {
        if (e->Name == "R") {
            EXPECT_EQ(e->Attr, dos::ReadOnly | dos::Archive);
        }
    }
}

TEST_F(DirectoryScanTest, ScanDrawsNothingAndHandsBackTheList) {
    // A known pattern over the screen makes even one drawn character show up in the comparison
    // after the scan.
    Fill('.', 0x07);
    std::vector<uint8_t> before(pc::Video().text, pc::Video().text + pc::TextBytes);
    ScanResult scan = ScanDirectory("C:\\DATA\\", "*.*", false);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), pc::Video().text));
    ASSERT_EQ(scan.List.size(), 5u);
    EXPECT_EQ(scan.Count, 5);
    EXPECT_EQ(scan.DirCount, 2);
    EXPECT_EQ(scan.TotalBytes, 2015);
    EXPECT_EQ(scan.LastAdded, scan.List.back());
    EXPECT_FALSE(scan.OutOfMemory);
    // The five entries are all that the scan leaves on the heap; a search buffer left behind would
    // raise this figure.
    EXPECT_EQ(pc::HeapUsed(), 5 * EntryBytes);
}

// The default attribute byte of the scan (49), and the one that asks for
// hidden and system entries too.
constexpr uint8_t DefaultScan = dos::ReadOnly | dos::Directory | dos::Archive;
constexpr uint8_t EveryScanBit = DefaultScan | dos::Hidden | dos::SysFile;

struct ScanCase {
    const char* name;
    const char* spec;
    uint8_t scanAttr;
    bool dirChange;
    bool returnDirectory;
    std::set<std::string> names;
};

// The mask narrows the files but not the directories: *.TXT drops B.DAT and keeps SUB. Directories
// appear when either directory changes or directory results are on. The .git directory is in none
// of the expected sets, not even with the hidden bit, while the hidden file and the pipe do appear
// with it.
const ScanCase ScanCases[] = {
    {"MaskLimitsFilesNotDirectories",
     "C:\\DATA\\*.TXT",
     DefaultScan,
     true,
     false,
     {"..", "SUB", "A.TXT", "R.TXT"}},
    {"NoDirectoryChangesNoDirectories",
     "C:\\DATA\\",
     DefaultScan,
     false,
     false,
     {"A.TXT", "B.DAT", "R.TXT"}},
    {"DirectoryResultsListDirectories",
     "C:\\DATA\\",
     DefaultScan,
     false,
     true,
     {"..", "SUB", "A.TXT", "B.DAT", "R.TXT"}},
    {"DirectoriesOnlyLeavesTheMaskUnsearched",
     "C:\\DATA\\",
     dos::Directory,
     true,
     false,
     {"..", "SUB"}},
    {"HiddenAndSystemWhenAsked",
     "C:\\DATA\\",
     EveryScanBit,
     true,
     false,
     {"..", "SUB", "A.TXT", "B.DAT", "R.TXT", "SECRET~1", "PIPE"}},
    {"VolumeBitNeverUsed",
     "C:\\DATA\\",
     DefaultScan | dos::VolumeId,
     true,
     false,
     {"..", "SUB", "A.TXT", "B.DAT", "R.TXT"}},
    {"BareDriveListsOnlyDirectories", "C:", DefaultScan, true, false, {"DATA"}},
    {"RootHasNoParent", "C:\\", DefaultScan, true, false, {"DATA"}},
    {"MissingFolderListsNothing", "C:\\NOWHERE\\", DefaultScan, true, false, {}},
};

TEST_F(DirectoryScanTest, WhatTheSettingsList) {
    for (const ScanCase& c : ScanCases) {
        SCOPED_TRACE(c.name);
        Settings().ScanAttr = c.scanAttr;
        Settings().DirChangeEnabled = c.dirChange;
        Settings().ReturnDirectory = c.returnDirectory;
        DirBrowser b = Load(c.spec);
        EXPECT_EQ(NameSet(b, 0), c.names);
        // The set would swallow a name listed twice, so the count is compared as well.
        EXPECT_EQ(b.Count, c.names.size());
        // The cases share one heap, so each list is released before the next load.
        FreeList(b);
    }
}

// The hidden file .secret is listed under the short name SECRET~1. Its letters have fixed places
// with a blank for an attribute that is not set, hence " H A" for hidden plus archive.
TEST_F(DirectoryScanTest, HiddenEntryShowsItsAttributes) {
    Settings().ScanAttr = EveryScanBit;
    DirBrowser b = Load("C:\\DATA\\*.*");
    bool seen = false;
    for (const FileEntry* e : b.List) {
        if (EntryFileName(*e) == "SECRET~1") {
            EXPECT_EQ(AttrLetters(e->Attr).Str(), " H A");
            seen = true;
        }
        if (e->Name == "PIPE") {
            EXPECT_TRUE(e->Attr & dos::SysFile);
        }
    }
    // Without this check the test would pass even if the hidden file were missing from the list.
    EXPECT_TRUE(seen);
}

struct MemoryCase {
    const char* name;
    int64_t heapBytes;
    bool alreadyOut;  // set by an earlier load
    int count;
    bool outOfMemory;
    // The word "file" stands for whichever plain file comes first, because the order of files is
    // not fixed.
    const char* first;
};

// The folder gives five entries: "..", SUB, then three files.
const MemoryCase MemoryCases[] = {
    {"PlentyOfHeap", 10000, false, 5, false, ".."},
    {"BelowTheStartOfAPass", 63, false, 0, true, ""},
    {"TwoEntriesThenTheFilePassCannotStart", 64, false, 2, true, ".."},
    {"FourEntries", 128, false, 4, true, ".."},
    // Under 32 bytes left after an entry stops the scan short, though the
    // folder had no more; 32 left lets it look and find the end.
    {"HeapEndsWithTheLastEntry", 160, false, 5, true, ".."},
    {"ThirtyOneBytesLeftAfterTheLast", 191, false, 5, true, ".."},
    {"ThirtyTwoBytesLeftAfterTheLast", 192, false, 5, false, ".."},
    {"LastEntryDoesNotFit", 159, false, 4, true, ".."},
    // The directory pass ends with 32 bytes left: the file pass wants 64
    // before it searches at all.
    {"FilePassCannotStart", 96, false, 2, true, ".."},
    // Each pass stops after the first entry found: "." in the directory
    // pass, which is not listed, so only a file is.
    {"AfterAnEarlierFailureOneEntryAPass", 10000, true, 1, true, "file"},
};

// An entry takes 32 bytes and a pass needs 64 free to begin. With 159 bytes, ".." and SUB leave
// 95, enough for the file pass; two files bring that down to 31, so the third is not added and the
// count is 4.
TEST_F(DirectoryScanTest, OutOfMemoryStopsTheScanWhereItIs) {
    for (const MemoryCase& c : MemoryCases) {
        SCOPED_TRACE(c.name);
        Start(c.heapBytes);
        DirBrowser b = NewBrowser("C:\\DATA\\");
        // Set after the browser is made and before the load, so the scan starts out already short
        // of memory.
        b.OutOfMemory = c.alreadyOut;
        SplitSpec(b);
        PlaceBox(b);
        // The load says whether its own scan ran short; the flag keeps an
        // earlier shortage too.
        bool scanRanShort = c.outOfMemory && !c.alreadyOut;
        // In the row with an earlier failure the load still reports success, although the flag
        // stays set.
        EXPECT_EQ(LoadDirectory(b), !scanRanShort);
        EXPECT_EQ(b.Count, c.count);
        EXPECT_EQ(static_cast<int>(b.List.size()), c.count);
        EXPECT_EQ(b.OutOfMemory, c.outOfMemory);
        if (c.count > 0) {
            bool isFile = !(b.List[0]->Attr & dos::Directory);
            EXPECT_EQ(isFile ? std::string("file") : b.List[0]->Name.Str(), c.first);
        }
    }
}

// The folder has three plain files and the count is preset instead of creating thousands of
// entries. Starting at MaxEntries - 2, two files fit and the third raises the flag; the list holds
// only those two, while the count stands at the limit.
TEST_F(DirectoryScanTest, EntryNumbersStopAtTheSixteenBitLimit) {
    const pc::ShortString<80> folder = "C:\\DATA\\";
    const uint8_t files = dos::ReadOnly | dos::Archive;
    pc::HeapMark start = pc::Mark();
    ScanResult scan;
    scan.Count = MaxEntries - 2;
    ScanPass(scan, folder, "*.*", files);
    EXPECT_EQ(scan.Count, MaxEntries);
    EXPECT_EQ(scan.List.size(), 2u);
    EXPECT_TRUE(scan.OutOfMemory);

    // Exactly as many entries as the numbers allow: complete, no flag.
    pc::Release(start);
    // A new result is needed because the old list points to entries in the heap just released.
    scan = ScanResult();
    scan.Count = MaxEntries - 3;
    ScanPass(scan, folder, "*.*", files);
    EXPECT_EQ(scan.Count, MaxEntries);
    EXPECT_FALSE(scan.OutOfMemory);

    // With the numbers used up, another pass adds nothing and reports the shortage, since there
    // are still files to be found.
    ScanPass(scan, folder, "*.*", files);
    EXPECT_EQ(scan.Count, MaxEntries);
    EXPECT_TRUE(scan.OutOfMemory);
}

TEST_F(DirectoryScanTest, ReloadFreesTheOldListAtOnce) {
    DirBrowser b = Load("C:\\DATA\\");
    int64_t used = pc::HeapUsed();
    EXPECT_EQ(used, 5 * EntryBytes);
    FreeList(b);
    EXPECT_EQ(pc::HeapUsed(), 0);
    // The browser keeps its split spec and box position, so it can be loaded again without
    // repeating those steps.
    LoadDirectory(b);
    EXPECT_EQ(pc::HeapUsed(), used);
    EXPECT_EQ(b.Count, 5);
}

struct FillCase {
    const char* name;
    const char* found;
    const char* entryName;
    const char* ext;
};

// The name is cut to 8 characters and the extension to 3, and ".." is kept whole instead of being
// split at a dot. Control bytes become underscores. That literal is written in two pieces because
// a B right after \x07 would be read as another hex digit.
const FillCase FillCases[] = {
    {"NameAndExtension", "README.TXT", "README", "TXT"},
    {"NoExtension", "MAKEFILE", "MAKEFILE", ""},
    {"Parent", "..", "..", ""},
    {"LongNameIsCut", "ABCDEFGHIJKL", "ABCDEFGH", ""},
    {"LongExtensionIsCut", "AB.CDEFG", "AB", "CDE"},
    {"LeadingDot", ".X", "", "X"},
    {"ControlBytesNeverReachTheList",
     "A\x07"
     "B.T\x1b",
     "A_B", "T_"},
};

TEST_F(DirectoryScanTest, FillEntrySplitsTheName) {
    for (const FillCase& c : FillCases) {
        SCOPED_TRACE(c.name);
        // A fresh result for each case makes the entry number and the totals start over, so they
        // come out as 1 and 42.
        ScanResult scan;
        dos::SearchRec found;
        found.Name = std::string_view(c.found);
        found.Attr = dos::Archive;
        found.Size = 42;
        found.Time = 0x12345678;
        FileEntry e;
        FillEntry(scan, e, found);
        EXPECT_EQ(e.Name.Str(), c.entryName);
        EXPECT_EQ(e.Ext.Str(), c.ext);
        EXPECT_EQ(e.Size, 42);
        EXPECT_EQ(e.Time, 0x12345678u);
        EXPECT_EQ(e.DosIndex, 1);
        EXPECT_EQ(scan.Count, 1);
        EXPECT_EQ(scan.TotalBytes, 42);
    }
}

TEST_F(DirectoryScanTest, EmptyListShowsTheNoFilesNotice) {
    DirBrowser b = Load("C:\\DATA\\*.XYZ");
    // The mask matches no file, but ".." and SUB would still be listed. Turning directory changes
    // off and loading again leaves the list truly empty.
    Settings().DirChangeEnabled = false;
    FreeList(b);
    LoadDirectory(b);
    EXPECT_EQ(b.Count, 0);
    // The notice is 13 characters wide and fills columns Left + 2 to Left + 14 of the first list
    // row. Text takes the row first, while AttrAt below takes the column first.
    EXPECT_EQ(Text(b.ListTop + 1, b.Left + 2, b.Left + 14), "..No Files!..");
    EXPECT_EQ(AttrAt(b.Left + 2, b.ListTop + 1), textscreen::MakeAttr(0, 7));
}

}  // namespace
}  // namespace browser_test
