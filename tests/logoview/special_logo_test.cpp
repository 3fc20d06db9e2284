// The built logoshow given a logo that is no regular file: a FIFO with no
// writer, /dev/zero, a socket, a folder. Each is the file it cannot open:
// the not-found message at once, as for a read-only file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string Program = std::string(LUMI_BUILD_DIR) + "/bin/logoshow";

class SpecialLogoTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Program)) << "build the logoshow target first";
        ASSERT_TRUE(folder.Make("special-logo"));
        drive = folder.Path() / "C";
        fs::create_directories(drive);
    }
    void TearDown() override {
        if (listener >= 0) close(listener);
    }
    // logoshow headless on drive C; a run that waits is killed after 20 s by
    // timeout, so the case fails instead of hanging the suite.
    testsupport::ProgramResult Show(const std::string& logo) {
        testsupport::ProgramCall call;
        call.path = "/usr/bin/timeout";
        call.args = {"-s", "KILL", "20", Program, logo};
        call.environment = testsupport::OwnEnvironmentWithout({"LUMI_", "COMSPEC="});
        call.environment.push_back("LUMI_DISPLAY=headless");
        call.environment.push_back("LUMI_KEYS=");
        call.environment.push_back("LUMI_DRIVE_C=" + drive.string());
        call.environment.push_back("LUMI_SCREEN_DUMP=" + (folder.Path() / "screen.txt").string());
        call.workingDir = drive.string();
        return testsupport::RunProgram(call);
    }
    std::string FirstScreenLine() {
        std::ifstream in(folder.Path() / "screen.txt");
        std::string line;
        std::getline(in, line);
        return line.substr(0, line.find_last_not_of(' ') + 1);
    }
    testsupport::TempFolder folder;
    fs::path drive;
    int listener = -1;
};

TEST_F(SpecialLogoTest, EachIsTheLogoItCannotOpen) {
    ASSERT_EQ(access("/usr/bin/timeout", X_OK), 0) << "needs coreutils' timeout";
    ASSERT_EQ(mkfifo((drive / "LOGO.GIF").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", drive / "ZERO.GIF");
    fs::create_directories(drive / "X.GIF");
    listener = testsupport::ListeningSocket(drive / "SOCK.GIF");
    ASSERT_GE(listener, 0);

    const struct {
        const char* name;
        const char* logo;
    } cases[] = {
        {"a FIFO with no writer", "LOGO.GIF"},
        {"/dev/zero", "ZERO.GIF"},
        {"a listening socket", "SOCK.GIF"},
        {"a folder with a logo's name", "X.GIF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(folder.Path() / "screen.txt");
        testsupport::ProgramResult result = Show(c.logo);
        EXPECT_EQ(result.exitCode, 0) << "137: it waited and was killed";
        EXPECT_EQ(FirstScreenLine(), "GIF file " + std::string(c.logo) + " not found ??");
    }
}

}  // namespace
