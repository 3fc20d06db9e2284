// The installed logoshow and logospin for a user who cannot have a drive C
// of their own (HOME=/nonexistent; user 65534 when the test runs as root):
// they run on the installed drive, read-only, after one line that says why.
// The installed tree is left writable for everyone, so only DOS's refusal
// keeps it as it was, also in COMMAND.COM, which runs as a process of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dos/program_files.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path Build = LUMI_BUILD_DIR;
constexpr const char* Note = "; drive C is the installed one, read-only\n";

class InstalledReadOnly : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tempFolder.Make("installed-read-only"));
        base = tempFolder.Path();
        const dos::InstallLayout layout = dos::ThisBuildLayout();
        bin = base / "usr" / "bin";
        fs::create_directories(bin);
        fs::create_directories(bin / layout.driveFromBin);
        fs::create_directories(bin / layout.libexecFromBin);
        drive = fs::canonical(bin / layout.driveFromBin);
        for (const char* program : {"logoshow", "logospin"})
            fs::copy_file(Build / "bin" / program, bin / program);
        fs::copy_file(Build / "drive" / "C" / "COMMAND.COM",
                      bin / layout.libexecFromBin / "COMMAND.COM");
        fs::copy(Build / "drive" / "C" / "LUMIVENT", drive / "LUMIVENT");
        out = base / "out";
        fs::create_directories(out);
        // Everyone may write everywhere in the tree: the host stops nothing.
        fs::permissions(base, fs::perms::all);
        for (const auto& entry : fs::recursive_directory_iterator(base))
            fs::permissions(entry.path(),
                            fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
                            fs::perm_options::add);
        before = TreeOf(base / "usr");
    }
    void TearDown() override { tempFolder.Remove(); }

    // Every file of a tree and its bytes.
    static std::map<std::string, std::string> TreeOf(const fs::path& root) {
        std::map<std::string, std::string> tree;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            tree[entry.path().string()] =
                entry.is_regular_file() ? testsupport::FileText(entry.path()) : "folder";
        return tree;
    }

    testsupport::ProgramResult Run(const std::string& program, std::vector<std::string> env) {
        testsupport::ProgramCall call;
        call.path = (bin / program).string();
        call.environment = testsupport::OwnEnvironmentWithout(
            {"LUMI_", "HOME=", "XDG_", "COMSPEC=", "LTMP=", "USERID="});
        call.environment.push_back("HOME=/nonexistent");
        for (std::string entry : {"LUMI_DISPLAY=headless", "LUMI_TIME=10:00:00"})
            call.environment.push_back(entry);
        call.environment.push_back("LUMI_SCREEN_DUMP=" + (out / "screen.txt").string());
        call.environment.insert(call.environment.end(), env.begin(), env.end());
        call.workingDir = out.string();
        // Root could make /nonexistent: the user is one who cannot.
        if (geteuid() == 0) call.userId = 65534;
        return testsupport::RunProgram(call);
    }

    // The first rows of the last screen, trailing blanks removed, each ended by "|".
    std::string Rows(int count) {
        std::string text = testsupport::FileText(out / "screen.txt"), rows;
        size_t at = 0;
        for (int r = 0; r < count && at < text.size(); ++r) {
            size_t end = text.find('\n', at);
            std::string row = text.substr(at, end - at);
            while (!row.empty() && row.back() == ' ') row.pop_back();
            rows += row + "|";
            at = end + 1;
        }
        return rows;
    }

    // The one line on standard error, of the program's, that says why.
    static void ExpectTheNote(const std::string& program, const std::string& err) {
        EXPECT_EQ(err.rfind(program + ": cannot make the user's drive C: ", 0), 0u) << err;
        EXPECT_TRUE(err.size() > std::string(Note).size() &&
                    err.compare(err.size() - std::string(Note).size(), std::string::npos, Note) ==
                        0)
            << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }

    testsupport::TempFolder tempFolder;
    fs::path base, bin, drive, out;
    std::map<std::string, std::string> before;
};

// The installed logo is shown: exit 0 instead of a start that stops.
TEST_F(InstalledReadOnly, TheLogoIsShown) {
    auto r = Run("logoshow", {"LUMI_KEYS=Snap:logo Enter", "LUMI_SNAP_DIR=" + out.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ExpectTheNote("logoshow", r.err);
    EXPECT_TRUE(fs::exists(out / "logo.png")) << "the picture was never on the screen";
    EXPECT_EQ(TreeOf(base / "usr"), before);
}

// The picker's writes are refused, in COMMAND.COM too, and the run ends as
// its other failures to write do: the run-time error report, exit code 5.
TEST_F(InstalledReadOnly, ThePickersWritesAreRefused) {
    const struct {
        const char* name;
        std::vector<std::string> env;
        const char* rows;
    } cases[] = {
        // The listing beside the program, in the root of C:.
        {"the listing on drive C",
         {},
         "File creation error| LOGOSPIN error reading C:\\GIFDIR.LST|File not found|"},
        // The listing on a drive of the user's: the COPY onto C: is refused.
        {"the listing elsewhere", {"LUMI_DRIVE_D=" + out.string(), "LTMP=D:\\"}, "|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Run("logospin", c.env);
        EXPECT_EQ(r.exitCode, 5) << r.err;
        ExpectTheNote("logospin", r.err);
        EXPECT_NE(r.out.find("Runtime error 005"), std::string::npos) << r.out;
        EXPECT_EQ(Rows(3).substr(0, std::string(c.rows).size()), c.rows);
        EXPECT_EQ(TreeOf(base / "usr"), before);
        EXPECT_FALSE(fs::exists(out / "GIFDIR.LST")) << "the listing was deleted";
    }
}

}  // namespace
