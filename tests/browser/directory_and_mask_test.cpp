/*
 * Checks the path helpers on plain strings, and the split of a typed file spec into directory and
 * mask on mapped drives. Both run from tables, one loop each, with the row's name put in the trace
 * so that a failure tells which row broke. The split rows depend on the current directories that
 * SetUp leaves behind, so they need a fixture; the path helpers need none.
 */
#include <gtest/gtest.h>

#include <string>

#include "browser/browser_paths.h"
#include "browser/directory_scan.h"
#include "browser_fixture.h"

namespace browser_test {
namespace {

using namespace browser;

struct PathCase {
    const char* name;
    const char* in;
    const char* addBackslash;
    const char* stripBackslash;
    const char* parentDir;
};

const PathCase PathCases[] = {
    {"Empty", "", "\\", "", ""},
    {"Root", "C:\\", "C:\\", "C:", ""},
    {"OneLevel", "C:\\A\\", "C:\\A\\", "C:\\A", "C:\\"},
    {"TwoLevels", "C:\\A\\B\\", "C:\\A\\B\\", "C:\\A\\B", "C:\\A\\"},
    {"NoTrailingBackslash", "C:\\A\\B", "C:\\A\\B\\", "C:\\A\\B", "C:\\A\\"},
    {"RelativeName", "SUB\\", "SUB\\", "SUB", ""},
};

TEST(BrowserPaths, AddStripAndParent) {
    for (const PathCase& c : PathCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddBackslash(c.in).Str(), c.addBackslash);
        EXPECT_EQ(StripBackslash(c.in).Str(), c.stripBackslash);
        EXPECT_EQ(ParentDir(c.in).Str(), c.parentDir);
    }
}

TEST(BrowserPaths, ResultsAreCutAtEightyCharacters) {
    // Eighty characters already fill the result, so the backslash, which would be the 81st, is
    // dropped.
    std::string eighty(80, 'A');
    EXPECT_EQ(AddBackslash(eighty).Str(), eighty);
}

struct SplitCase {
    const char* name;
    const char* spec;
    const char* directory;
    const char* mask;
};

// The start directory is C:\WORK; drive D's current directory is D:\SUB.
const SplitCase SplitCases[] = {
    {"BareMask", "*.TXT", "C:\\WORK\\", "*.TXT"},
    {"BareName", "README", "C:\\WORK\\", "README"},
    {"TrailingBackslash", "C:\\LOGOS\\", "C:\\LOGOS\\", "*.*"},
    {"RootOnly", "C:\\", "C:\\", "*.*"},
    {"BackslashAlone", "\\", "\\", "*.*"},
    {"DriveAndMask", "D:*.GIF", "D:\\SUB\\", "*.GIF"},
    {"LowerCaseDrive", "d:*.GIF", "D:\\SUB\\", "*.GIF"},
    {"BareDrive", "D:", "D:\\SUB\\", ""},
    {"UnmappedDriveFallsBack", "Q:*.*", "C:\\WORK\\", "*.*"},
    {"DigitIsNoDrive", "1:*.*", "C:\\WORK\\", "*.*"},
    {"PathAndMask", "C:\\A\\B.TXT", "C:\\A\\", "B.TXT"},
    {"RelativePathAndMask", "SUB\\*.C", "SUB\\", "*.C"},
    {"MaskCutToTwelve", "C:\\A\\ABCDEFGHIJKLMNOP", "C:\\A\\", "ABCDEFGHIJKL"},
    {"ColonElsewhere", "XYZ:ABCDEFGHIJKLMNOP", "", "XYZ:ABCDEFGH"},
};

class SplitSpecTest : public BrowserTest {
  protected:
    void SetUp() override {
        BrowserTest::SetUp();
        MakeDir("WORK");
        fs::create_directories(root / "d" / "SUB");
        // Drive D is a second folder; its current directory is \SUB.
        Start(browser::LumidirHeapBytes, pc::PcSettings(), "WORK",
              {"LUMI_DRIVE_D=" + (root / "d").string()});
        ASSERT_EQ(dos::ChDir("D:\\SUB"), 0);
        // Drives count from 0 for A, so 2 is C. It must be current for bare masks to resolve to
        // C:\WORK, while D keeps \SUB for the rows that name D.
        ASSERT_EQ(dos::SelectDrive(2), 0);
    }
};

TEST_F(SplitSpecTest, DirectoryAndMask) {
    for (const SplitCase& c : SplitCases) {
        SCOPED_TRACE(c.name);
        DirBrowser b = NewBrowser(c.spec);
        ASSERT_EQ(b.StartDir.Str(), "C:\\WORK");
        SplitSpec(b);
        EXPECT_EQ(b.Directory.Str(), c.directory);
        EXPECT_EQ(b.Mask.Str(), c.mask);
    }
}

}  // namespace
}  // namespace browser_test
