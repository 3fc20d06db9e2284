// The programs run with no terminal at all (a session of their own, input
// from /dev/null, as under cron): one that waits for a key says there is
// no terminal and how to run it headless; one that reads no key runs as a
// headless run does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/headless/host.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace display {
namespace {

namespace fs = std::filesystem;

const fs::path BuildDir = LUMI_BUILD_DIR;

class NoTerminal : public ::testing::Test {
  protected:
    // Drive C of the bundled logos, COMMAND.COM and the programs, in a
    // folder of the test's: the picker writes beside its own file.
    void SetUp() override {
        ASSERT_TRUE(tempFolder.Make("no-terminal"));
        drive = tempFolder.Path() / "C";
        fs::create_directories(drive / "BIN");
        fs::copy(BuildDir / "drive" / "C", drive, fs::copy_options::recursive);
        for (const char* program : {"logoshow", "logospin", "lumidir"})
            fs::copy_file(BuildDir / "bin" / program, drive / "BIN" / program);
    }
    void TearDown() override { tempFolder.Remove(); }

    testsupport::ProgramResult Run(const std::string& program, std::vector<std::string> args,
                                   const std::vector<std::string>& settings,
                                   const std::string& trace = "trace.txt") {
        testsupport::ProgramCall call;
        call.path = (drive / "BIN" / program).string();
        call.args = std::move(args);
        // No display either: with one, a program without a terminal opens a window.
        call.environment = testsupport::OwnEnvironmentWithout(
            {"LUMI_", "COMSPEC=", "LTMP=", "USERID=", "DISPLAY=", "WAYLAND_DISPLAY="});
        call.environment.push_back("LUMI_DRIVE_C=" + drive.string());
        call.environment.push_back("LUMI_TIME=10:00:00");
        call.environment.push_back("LUMI_TRACE=" + (tempFolder.Path() / trace).string());
        call.environment.insert(call.environment.end(), settings.begin(), settings.end());
        call.workingDir = drive.string();
        call.ownSession = true;
        return testsupport::RunProgram(call);
    }

    testsupport::TempFolder tempFolder;
    fs::path drive;
};

const std::string NoTerminalLine =
    ": no terminal to read keys from; to run without one, set LUMI_DISPLAY=headless and the "
    "keys in LUMI_KEYS\n";

TEST_F(NoTerminal, AProgramWaitingForAKeySaysSo) {
    struct Case {
        const char* name;
        const char* program;
        std::vector<std::string> args, settings;
        int code;
        std::string err;
    } cases[] = {
        {"LogoshowWaitsForAKey",
         "logoshow",
         {"LUMIVENT\\LOGO.LGO"},
         {},
         NoTerminalExitCode,
         "logoshow" + NoTerminalLine},
        {"LumidirWaitsForAKey",
         "lumidir",
         {"C:\\LUMIVENT\\*.*", "1"},
         {},
         NoTerminalExitCode,
         "lumidir" + NoTerminalLine},
        // A headless run asked for, by name or by a script, runs out of its script.
        {"HeadlessAskedFor",
         "lumidir",
         {"C:\\LUMIVENT\\*.*", "1"},
         {"LUMI_DISPLAY=headless"},
         124,
         "lumidir: input script exhausted\n"},
        {"ScriptGiven",
         "lumidir",
         {"C:\\LUMIVENT\\*.*", "1"},
         {"LUMI_KEYS=Down"},
         124,
         "lumidir: input script exhausted\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ProgramResult result = Run(c.program, c.args, c.settings);
        EXPECT_EQ(result.exitCode, c.code);
        EXPECT_EQ(result.err, c.err);
    }
}

// The picker reads no key: it picks and copies a logo as a headless run
// asked for does, and says nothing.
TEST_F(NoTerminal, ThePickerRunsAsHeadless) {
    testsupport::ProgramResult alone = Run("logospin", {"C:\\LUMIVENT"}, {}, "alone.txt");
    EXPECT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.err, "");
    testsupport::ProgramResult asked =
        Run("logospin", {"C:\\LUMIVENT"}, {"LUMI_DISPLAY=headless"}, "asked.txt");
    EXPECT_EQ(asked.exitCode, 0);
    std::string trace = testsupport::FileText(tempFolder.Path() / "alone.txt");
    EXPECT_NE(trace.find("COPY C:\\LUMIVENT\\"), std::string::npos) << trace;
    EXPECT_EQ(trace, testsupport::FileText(tempFolder.Path() / "asked.txt"));
    EXPECT_EQ(alone.out, asked.out);
}

// Nothing shows the screen: the console's lines reach standard output at
// the end, the picker's messages and the DOS errors of its commands; a
// headless run asked for keeps them on its screen (its dumps show them).
TEST_F(NoTerminal, TheConsolesLinesReachStandardOutput) {
    const struct {
        const char* name;
        std::vector<std::string> args, settings;
        std::string out;
    } cases[] = {
        {"UnknownScratchFolder",
         {},
         {"LTMP=C:\\NOPE"},
         "(LOGOSPIN) Unknown Directory: C:\\NOPE\r\n"},
        {"IllegalName",
         {"C:\\LUMIVENT", "logo.gif"},
         {},
         "(LOGOSPIN) Illegal GIF Filename: logo.gif\r\n"},
        {"AskedForHeadless", {}, {"LTMP=C:\\NOPE", "LUMI_DISPLAY=headless"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ProgramResult result = Run("logospin", c.args, c.settings);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

// --help and --version, alone on the command line, answer on standard
// output before the PC starts: no backend is asked for (the terminal named
// here is not there) and no trace is begun; with another word the program
// runs.
TEST_F(NoTerminal, HelpAndVersionBeforeThePcStarts) {
    for (const char* program : {"logoshow", "logospin", "lumidir"}) {
        SCOPED_TRACE(program);
        const std::string name = program;
        testsupport::ProgramResult help =
            Run(name, {"--help"}, {"LUMI_DISPLAY=terminal"}, "help.txt");
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind("Usage: " + name + " ", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("\nThe manual: man " + name + "\n"), std::string::npos);
        testsupport::ProgramResult version =
            Run(name, {"--version"}, {"LUMI_DISPLAY=terminal"}, "version.txt");
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.err, "");
        EXPECT_EQ(version.out, name + " (lumivent) " + LUMI_VERSION + "\n");
        EXPECT_FALSE(fs::exists(tempFolder.Path() / "help.txt"));
        EXPECT_FALSE(fs::exists(tempFolder.Path() / "version.txt"));
        // Not alone: the words go to the program, which wants a terminal.
        testsupport::ProgramResult two =
            Run(name, {"--help", "1"}, {"LUMI_DISPLAY=terminal"}, "two.txt");
        EXPECT_EQ(two.exitCode, 2);
        EXPECT_EQ(two.out, "");
    }
}

}  // namespace
}  // namespace display
