/*
 * Runs DOS find first / find next searches over a host folder mapped as drive X: and compares
 * names, attributes, order, sizes, times and error codes with what DOS programs expect. The
 * fixture fills the folder first and then starts DOS on it, so each test begins with the same
 * tree; one helper drives a search to its end and returns every match. The order tests read the
 * host folder themselves and derive the expected sequence from it. The last two tests need no
 * drive: they check the mask test and the packed time format as plain functions.
 */
#include "dos/directory_search.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "dos/dos_error.h"
#include "dos/dos_time.h"
#include "tests/dos/temp_drive.h"
#include "tests/support/case_name.h"

namespace {

using testing_dos::TempDrive;

class DirectorySearchTest : public testing::Test {
  protected:
    // Each entry stands for one attribute: mode 0444 gives the read-only bit, a leading dot the
    // hidden bit, and the fifo the system bit. Adding an entry to the root changes the expected
    // sets of the attribute test and the root case of the order table.
    void SetUp() override {
        drive.File("plain.txt", "12345");
        drive.File("readonly.txt", "", 0444);
        drive.File(".hidden", "");
        drive.Folder("sub");
        drive.Folder(".hiddir");
        drive.Folder("sub/inner");
        drive.File("sub/logo.gif", "GIF87a");
        // A fifo is neither a regular file nor a folder, so it is the entry that a search shows
        // only when the system bit is asked for.
        mkfifo(drive.Path("pipe").c_str(), 0644);
        dos::StartDos(drive.Startup());
    }

    // Every match of a search, as name -> attribute.
    std::vector<std::pair<std::string, int>> All(const char* path, uint8_t attr) {
        std::vector<std::pair<std::string, int>> found;
        dos::SearchRec rec;
        // The record carries the search from one call to the next, so the same one must go to
        // every call of this loop.
        int error = dos::FindFirst(path, attr, rec);
        while (error == 0) {
            found.emplace_back(rec.Name.Str(), rec.Attr);
            error = dos::FindNext(rec);
        }
        // A search that matched nothing ends with the file-not-found code of the first call, one
        // that ran out with no-more-files. Any other code fails the test, but the matches so far
        // are still returned.
        EXPECT_TRUE(error == dos::ErrNoMoreFiles || error == dos::ErrFileNotFound) << error;
        return found;
    }

    TempDrive drive;
};

// One attribute byte given to the search and the complete set of root entries it must bring, in
// any order.
struct AttrCase {
    const char* name;
    uint8_t attr;
    std::set<std::pair<std::string, int>> expected;
};

TEST_F(DirectorySearchTest, AttributeByteSelectsEntries) {
    const std::set<std::pair<std::string, int>> normal = {
        {"PLAIN.TXT", dos::Archive}, {"READONLY.TXT", dos::ReadOnly | dos::Archive}};
    // Plain files come back whatever bits are asked for, so each case lists only what its bits add
    // to them.
    auto with = [&](std::set<std::pair<std::string, int>> more) {
        more.insert(normal.begin(), normal.end());
        return more;
    };
    const AttrCase cases[] = {
        {"normal files only", 0, normal},
        {"read-only and archive bits change nothing", dos::ReadOnly | dos::Archive, normal},
        {"volume bit finds no label", dos::VolumeId, normal},
        {"directories when asked", dos::Directory, with({{"SUB", dos::Directory}})},
        {"hidden when asked", dos::Hidden, with({{"HIDDEN~1", dos::Hidden | dos::Archive}})},
        {"system when asked", dos::SysFile, with({{"PIPE", dos::SysFile | dos::Archive}})},
        {"hidden directory needs both", dos::Hidden | dos::Directory,
         with({{"HIDDEN~1", dos::Hidden | dos::Archive},
               {"SUB", dos::Directory},
               {"HIDDIR~1", dos::Hidden | dos::Directory}})},
    };
    for (const AttrCase& c : cases) {
        auto found = All("X:\\*.*", c.attr);
        // The set makes the comparison independent of order but would also swallow a repeated
        // entry; comparing its size with the list's catches that.
        std::set<std::pair<std::string, int>> got(found.begin(), found.end());
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(got.size(), found.size()) << c.name << ": an entry came twice";
    }
}

TEST_F(DirectorySearchTest, DotEntriesComeFirstOutsideRoots) {
    auto inSub = All("X:\\SUB\\*.*", dos::Directory);
    // The two dot entries, INNER and LOGO.GIF make four; stopping here on a shorter list keeps the
    // indexing below in range.
    ASSERT_GE(inSub.size(), 4u);
    EXPECT_EQ(inSub[0], (std::pair<std::string, int>{".", dos::Directory}));
    EXPECT_EQ(inSub[1], (std::pair<std::string, int>{"..", dos::Directory}));
    // Even with all attribute bits set a root has no dot entries. Host names with a leading dot do
    // not disturb the check, since they appear under aliases such as HIDDEN~1.
    for (auto& [name, attr] : All("X:\\*.*", dos::AnyFile)) EXPECT_NE(name[0], '.') << name;
    // Without the directory bit they are not found.
    for (auto& [name, attr] : All("X:\\SUB\\*.*", 0)) EXPECT_NE(name[0], '.') << name;
}

// The names of a host folder in the order the host lists them.
std::vector<std::string> HostOrder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // An unreadable folder gives an empty list, which the order test then reports as a missing
    // fixture entry.
    if (!dir) return names;
    while (const struct dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// One search whose result is compared as a sequence. The map holds no order of its own; that is
// taken from the host at run time.
struct OrderCase {
    const char* name;
    const char* path;
    uint8_t attr;
    const char* hostFolder;  // relative to the drive's root
    bool dots;               // "." and ".." expected first
    // Every match: host name -> what the search gives for it.
    std::map<std::string, std::pair<std::string, int>> matches;
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

// The attributes are sums of bits: 32 is archive, 33 adds read-only (1), 34 hidden (2), 36 system
// (4); 16 is a directory and 18 a hidden one.
const OrderCase orderCases[] = {
    {"root: every entry in the host's order",
     "X:\\*.*",
     dos::AnyFile,
     "",
     false,
     {{"plain.txt", {"PLAIN.TXT", 32}},
      {"readonly.txt", {"READONLY.TXT", 33}},
      {".hidden", {"HIDDEN~1", 34}},
      {"sub", {"SUB", 16}},
      {".hiddir", {"HIDDIR~1", 18}},
      {"pipe", {"PIPE", 36}}}},
    {"sub folder: dot entries, then the host's order",
     "X:\\SUB\\*.*",
     dos::Directory,
     "sub",
     true,
     {{"inner", {"INNER", 16}}, {"logo.gif", {"LOGO.GIF", 32}}}},
    {"a mask keeps the host's order of what it matches",
     "X:\\*.TXT",
     0,
     "",
     false,
     {{"plain.txt", {"PLAIN.TXT", 32}}, {"readonly.txt", {"READONLY.TXT", 33}}}},
};

class DirectorySearchOrderTest : public DirectorySearchTest,
                                 public testing::WithParamInterface<OrderCase> {};

// Find first / find next give "." and ".." first outside a root, then the
// entries in the order the host lists the folder: neither sorted nor
// grouped by kind.
TEST_P(DirectorySearchOrderTest, DotsThenTheHostFolderOrder) {
    const OrderCase& c = GetParam();
    std::vector<std::pair<std::string, int>> expected;
    if (c.dots) expected = {{".", 16}, {"..", 16}};
    // An empty host folder in the table stands for the drive's root.
    const std::string folder = *c.hostFolder ? drive.Path(c.hostFolder) : drive.root;
    for (const std::string& host : HostOrder(folder)) {
        auto match = c.matches.find(host);
        if (match != c.matches.end()) expected.push_back(match->second);
    }
    // Without this check an entry missing on the host would drop out of both lists unnoticed. For
    // the sub folder the count is 2 matches + 2 dot entries = 4.
    ASSERT_EQ(expected.size(), c.matches.size() + (c.dots ? 2 : 0)) << "fixture entry missing";
    EXPECT_EQ(All(c.path, c.attr), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, DirectorySearchOrderTest, testing::ValuesIn(orderCases),
                         testsupport::CaseName());

TEST_F(DirectorySearchTest, ErrorCodes) {
    // A folder that exists but holds no match gives file-not-found; a missing folder, or a file
    // used as one, gives path-not-found.
    struct {
        const char* path;
        int first;
    } cases[] = {
        {"X:\\*.BMP", dos::ErrFileNotFound},
        {"X:\\NOSUCH\\*.*", dos::ErrPathNotFound},
        {"X:\\PLAIN.TXT\\*.*", dos::ErrPathNotFound},
        {"Q:\\*.*", dos::ErrInvalidDrive},
        {"X:", dos::ErrFileNotFound},
        {"X:\\SUB\\*.GIF", dos::ErrNone},
    };
    for (auto& c : cases) {
        dos::SearchRec rec;
        EXPECT_EQ(dos::FindFirst(c.path, dos::Directory, rec), c.first) << c.path;
        // The record repeats the code that the call returned, on success as well.
        EXPECT_EQ(rec.Error, c.first) << c.path;
    }
    dos::SearchRec rec;
    ASSERT_EQ(dos::FindFirst("X:\\SUB\\LOGO.GIF", 0, rec), 0);
    // An exhausted search keeps answering the same code however often it is asked.
    EXPECT_EQ(dos::FindNext(rec), dos::ErrNoMoreFiles);
    EXPECT_EQ(dos::FindNext(rec), dos::ErrNoMoreFiles);
}

TEST_F(DirectorySearchTest, SizeAndTimeOfAFile) {
    // DOS stores seconds in steps of two, so the odd 31 must come back as 30.
    drive.Touch("plain.txt", 1994, 1, 5, 12, 0, 31);
    drive.Touch("readonly.txt", 1975, 6, 1, 8, 0, 0);
    dos::SearchRec rec;
    ASSERT_EQ(dos::FindFirst("X:\\PLAIN.TXT", 0, rec), 0);
    EXPECT_EQ(rec.Size, 5);
    dos::DateTime t = dos::UnpackTime(rec.Time);
    EXPECT_EQ(t.Year, 1994);
    EXPECT_EQ(t.Month, 1);
    EXPECT_EQ(t.Day, 5);
    EXPECT_EQ(t.Hour, 12);
    EXPECT_EQ(t.Min, 0);
    EXPECT_EQ(t.Sec, 30);
    // Before 1980 DOS cannot count: the first day it knows.
    ASSERT_EQ(dos::FindFirst("X:\\READONLY.TXT", 0, rec), 0);
    EXPECT_EQ(rec.Time, dos::PackTime(dos::DateTime{1980, 1, 1, 0, 0, 0}));
    // After 2107 neither: the last moment it knows.
    drive.Touch("readonly.txt", 2108, 1, 1, 0, 0, 0);
    ASSERT_EQ(dos::FindFirst("X:\\READONLY.TXT", 0, rec), 0);
    // 58 is the last second of a minute that two-second steps can hold.
    EXPECT_EQ(rec.Time, dos::PackTime(dos::DateTime{2107, 12, 31, 23, 59, 58}));
}

// Times 256 seconds apart share a slot of the search's time cache: each
// file still shows its own.
TEST_F(DirectorySearchTest, FilesKeepTheirOwnTimes) {
    drive.File("a.txt");
    drive.File("b.txt");
    drive.File("c.txt");
    // 12:04:16 is 4 * 60 + 16 = 256 seconds after noon, so the second file competes with the first
    // for a slot, and the third asks for the first time again.
    drive.Touch("a.txt", 2001, 3, 4, 12, 0, 0);
    drive.Touch("b.txt", 2001, 3, 4, 12, 4, 16);
    drive.Touch("c.txt", 2001, 3, 4, 12, 0, 0);
    std::map<std::string, uint32_t> times;
    dos::SearchRec rec;
    for (int error = dos::FindFirst("X:\?.TXT", 0, rec); error == 0; error = dos::FindNext(rec))
        times[rec.Name.Str()] = rec.Time;
    const uint32_t noon = dos::PackTime({2001, 3, 4, 12, 0, 0});
    EXPECT_EQ(
        times,
        (std::map<std::string, uint32_t>{
            {"A.TXT", noon}, {"B.TXT", dos::PackTime({2001, 3, 4, 12, 4, 16})}, {"C.TXT", noon}}));
}

TEST(MatchesEveryName, OnlyMasksOfQuestionMarksEverywhere) {
    // A star fills the rest of its part with question marks, so a mask qualifies only with eight
    // places before the dot and three after it. A lone star has no extension part and one place
    // too few leaves some names out.
    const std::pair<const char*, bool> cases[] = {
        {"*.*", true},    {"????????.???", true}, {"*.???", true},
        {"*", false},     {"*.", false},          {"A*.*", false},
        {"*.GIF", false}, {"????????.??", false}, {"???????.???", false},
        {"", false},
    };
    for (const auto& [mask, every] : cases) EXPECT_EQ(dos::MatchesEveryName(mask), every) << mask;
}

TEST(DosTime, PacksAsDos) {
    dos::DateTime t{2026, 12, 23, 21, 41, 58};
    uint32_t packed = dos::PackTime(t);
    // The year counts from 1980, so 2026 is stored as 46; the seconds are halved, so 58 is stored
    // as 29 in the lowest five bits.
    EXPECT_EQ(packed >> 25, 46u);
    EXPECT_EQ((packed >> 21) & 15, 12u);
    EXPECT_EQ((packed >> 16) & 31, 23u);
    EXPECT_EQ((packed >> 11) & 31, 21u);
    EXPECT_EQ((packed >> 5) & 63, 41u);
    EXPECT_EQ(packed & 31, 29u);
    dos::DateTime back = dos::UnpackTime(packed);
    EXPECT_EQ(back.Year, 2026);
    EXPECT_EQ(back.Sec, 58);
}

}  // namespace
