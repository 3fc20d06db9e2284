// The real logospin and COMMAND.COM on a temporary drive, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class PickerRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tempFolder.Make("logospin-run"));
        root = tempFolder.Path();
        drive = root / "C";
        logoDir = drive / "LUMIVENT";
        fs::create_directories(logoDir);
        fs::create_directories(drive / "BIN");
        fs::copy_file(fs::path(LUMI_BUILD_DIR) / "drive" / "C" / "COMMAND.COM",
                      drive / "COMMAND.COM");
        // The picker's own file, so that argument 0 lies on drive C.
        fs::copy_file(fs::path(LUMI_BUILD_DIR) / "bin" / "logospin", drive / "BIN" / "logospin");
    }
    void TearDown() override { tempFolder.Remove(); }

    void Gif(const std::string& name, const std::string& bytes) {
        std::ofstream(logoDir / name, std::ios::binary) << bytes;
    }

    testsupport::ProgramResult Run(std::vector<std::string> args = {},
                                   std::vector<std::string> env = {},
                                   const std::string& time = "10:00:00") {
        env.push_back("LUMI_DISPLAY=headless");
        env.push_back("LUMI_DRIVE_C=" + drive.string());
        env.push_back("LUMI_TIME=" + time);
        env.push_back("LUMI_SCREEN_DUMP=" + (root / "screen.txt").string());
        env.push_back("LUMI_TRACE=" + (root / "trace.txt").string());
        // The test's own environment without what the picker reads.
        testsupport::ProgramCall call;
        call.path = (drive / "BIN" / "logospin").string();
        call.args = std::move(args);
        if (!fullDiskAt.empty()) {
            // A mount namespace of its own, where fullDiskAt is a small
            // tmpfs filled to the last byte; it goes when the run ends.
            const std::string unshare = testsupport::FindOnPath("unshare");
            EXPECT_FALSE(unshare.empty()) << "unshare (util-linux) is needed";
            std::vector<std::string> wrapped = {
                "--user",
                "--map-root-user",
                "--mount",
                "--",
                "/bin/sh",
                "-c",
                "mount -t tmpfs -o size=64k lumi \"$1\" || exit 99; "
                "cat /dev/zero > \"$1/FILL\" 2>/dev/null; shift; exec \"$@\"",
                "sh",
                fullDiskAt.string(),
                call.path};
            wrapped.insert(wrapped.end(), call.args.begin(), call.args.end());
            call.path = unshare;
            call.args = wrapped;
        }
        call.environment =
            testsupport::OwnEnvironmentWithout({"LUMI_", "COMSPEC=", "LTMP=", "USERID="});
        call.environment.insert(call.environment.end(), env.begin(), env.end());
        return testsupport::RunProgram(call);
    }

    // Screen row r (1-based) of the last dump, trailing blanks removed.
    std::string Row(int r) {
        std::istringstream dump(testsupport::FileText(root / "screen.txt"));
        std::string line;
        for (int i = 0; i < r && std::getline(dump, line); ++i) {
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }

    testsupport::TempFolder tempFolder;
    fs::path root, drive, logoDir;
    fs::path fullDiskAt;  // a host folder that is a full disk during the run
};

TEST_F(PickerRun, NoPictureCopiesNothingAndDeletesTheListing) {
    auto r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "messages never go to standard output";
    EXPECT_FALSE(fs::exists(drive / "BIN" / "GIFDIR.LST"));
    EXPECT_EQ(Row(1), "");
}

TEST_F(PickerRun, OnlyTheLogoStaysAsItIs) {
    Gif("LUMIVENT.GIF", "logo");
    auto r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "logo");
    EXPECT_FALSE(fs::exists(drive / "BIN" / "GIFDIR.LST"));
}

TEST_F(PickerRun, TheOtherPictureReplacesTheLogoAndAMissingLogoIsMade) {
    Gif("OTHER.GIF", "other");
    auto r = Run();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "other");
    Gif("LUMIVENT.GIF", "logo");
    for (int i = 0; i < 3; ++i) {
        Gif("LUMIVENT.GIF", "logo");
        r = Run({}, {}, "10:00:0" + std::to_string(i));
        EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "other");
    }
    EXPECT_EQ(r.out, "");
}

// A logo folder of a long host name, given as the host has it: listed,
// and its logo replaced by the other picture, with no message.
TEST_F(PickerRun, ALogoFolderOfALongNameIsListedAndItsLogoReplaced) {
    for (const char* folder : {"company-logos", "company-logos/spring-collection"}) {
        SCOPED_TRACE(folder);
        const fs::path dir = drive / folder;
        fs::create_directories(dir);
        std::ofstream(dir / "OTHER.GIF", std::ios::binary) << "other";
        std::ofstream(dir / "LUMIVENT.GIF", std::ios::binary) << "logo";
        std::string dosDir = std::string("C:\\") + folder;
        std::replace(dosDir.begin(), dosDir.end(), '/', '\\');
        auto r = Run({dosDir});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(testsupport::FileText(dir / "LUMIVENT.GIF"), "other");
        EXPECT_EQ(testsupport::FileText(dir / "OTHER.GIF"), "other");
        EXPECT_FALSE(fs::exists(drive / "BIN" / "GIFDIR.LST"));
        EXPECT_EQ(Row(1), "");
    }
}

// Host paths as a Linux user types them, with slashes or with backslashes
// after the root, and a folder of an accented name typed decomposed: the
// picker sees each as its DOS path and replaces the logo there.
TEST_F(PickerRun, HostPathsAndAccentsAsTyped) {
    const struct {
        const char* name;
        fs::path folder;
        std::vector<std::string> args;
        const char* logo;
    } cases[] = {
        {"HostPathAndName", drive / "rot", {(drive / "rot").string(), "LOGO.GIF"}, "LOGO.GIF"},
        {"HostPathWithBackslashes", drive / "rot2", {root.string() + "\\C\\rot2"}, "LUMIVENT.GIF"},
        {"DecomposedFolderName", drive / "CAF\u00c9", {"C:\\CAFE\u0301"}, "LUMIVENT.GIF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.folder);
        std::ofstream(c.folder / "OTHER.GIF", std::ios::binary) << "other";
        std::ofstream(c.folder / c.logo, std::ios::binary) << "logo";
        auto r = Run(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Row(1), "");
        EXPECT_EQ(testsupport::FileText(c.folder / c.logo), "other");
    }
}

TEST_F(PickerRun, EveryOtherPictureIsDrawnAndTheLogoNever) {
    const std::vector<std::string> others = {"ALPHA.GIF", "BETA.GIF", "GAMMA.GIF"};
    for (const std::string& o : others) Gif(o, o);
    Gif("LUMIVENT.GIF", "logo");
    std::map<std::string, int> seen;
    const int runs = 90;
    for (int i = 0; i < runs; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", 8 + i / 60, i % 60, (i * 7) % 60);
        auto r = Run({}, {}, time);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        ++seen[testsupport::FileText(logoDir / "LUMIVENT.GIF")];
    }
    ASSERT_EQ(seen.size(), others.size()) << "the logo is never kept, nothing else appears";
    for (const std::string& o : others) {
        // 30 expected; below 12 or above 48 happens by chance far less than once in a million.
        EXPECT_GT(seen[o], 12) << o;
        EXPECT_LT(seen[o], 48) << o;
    }
}

TEST_F(PickerRun, LowerCaseLogoNameCanBeDrawnAndIsNeverCorrupted) {
    Gif("LUMIVENT.GIF", "logo");
    Gif("OTHER.GIF", "other");
    for (int i = 0; i < 8; ++i) {
        auto r = Run({"C:\\LUMIVENT", "lumivent.GIF"}, {}, "11:00:0" + std::to_string(i));
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::string now = testsupport::FileText(logoDir / "LUMIVENT.GIF");
        EXPECT_TRUE(now == "logo" || now == "other") << now;
    }
}

TEST_F(PickerRun, DebugShowsTheCopyAndKeepsTheListing) {
    Gif("LUMIVENT.GIF", "logo");
    Gif("OTHER.GIF", "other");
    auto r = Run({}, {"USERID=DEBUG"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Row(1), "COPY C:\\LUMIVENT\\OTHER.GIF C:\\LUMIVENT\\LUMIVENT.GIF >NUL");
    EXPECT_TRUE(fs::exists(drive / "BIN" / "GIFDIR.LST"));
    fs::remove(drive / "BIN" / "GIFDIR.LST");
    r = Run({}, {"USERID=debug"});
    EXPECT_EQ(Row(1), "") << "debug is only the capital word";
    EXPECT_FALSE(fs::exists(drive / "BIN" / "GIFDIR.LST"));
}

TEST_F(PickerRun, MissingInterpreterReportsEachCommandOnOneLine) {
    Gif("LUMIVENT.GIF", "logo");
    auto r = Run({}, {"COMSPEC=C:\\NOPE.COM"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::string expected =
        "DOS error #2 executing DIR C:\\LUMIVENT\\*.GIF >C:\\BIN\\GIFDIR.LST"
        " LOGOSPIN error reading C:\\BIN\\GIFDIR.LST";
    EXPECT_EQ(Row(1) + Row(2), expected) << "the listing message continues the line";
    EXPECT_EQ(Row(3), "DOS error #2 executing DEL C:\\BIN\\GIFDIR.LST");
    EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "logo");
}

TEST_F(PickerRun, ACommandThatDoesNotFitIsNeverRun) {
    Gif("LUMIVENT.GIF", "logo");
    Gif("OTHER.GIF", "other");
    std::string deep = "C:\\" + std::string(8, 'S');
    for (int i = 0; i < 11; ++i) deep += "\\" + std::string(8, 'D');
    fs::path host = drive / std::string(8, 'S');
    for (int i = 0; i < 11; ++i) host /= std::string(8, 'D');
    fs::create_directories(host);
    auto r = Run({}, {"LTMP=" + deep});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "logo");
    EXPECT_FALSE(fs::exists(host / "GIFDIR.LST"));
    EXPECT_EQ(Row(1).rfind("(LOGOSPIN) Command too long: DIR C:\\LUMIVENT\\*.GIF >", 0), 0u)
        << Row(1);
}

// A malformed setting ends the run before the picker starts: exit code 2,
// one line on standard error, nothing on the screen, nothing on disk. A file
// or folder the run would write into, or a drive, that is not there is one.
TEST_F(PickerRun, AMalformedSettingEndsTheRunBeforeAnything) {
    Gif("LUMIVENT.GIF", "logo");
    Gif("OTHER.GIF", "other");
    const std::string missing = (root / "missing").string();
    struct Case {
        const char* name;
        std::vector<std::string> env;
        const char* time;
        std::string line;
    } cases[] = {
        {"a video mode the PC has not",
         {"LUMI_VIDEO_MODE=5"},
         "10:00:00",
         "logospin: LUMI_VIDEO_MODE=5: expected 0, 1, 2, 3, 7 or 16 (10h)\n"},
        {"an hour past 23",
         {},
         "25:00:00",
         "logospin: LUMI_TIME=25:00:00: expected a time of day HH:MM:SS from 00:00:00 to "
         "23:59:59\n"},
        {"a screen dump into a missing folder",
         {"LUMI_SCREEN_DUMP=" + missing + "/screen.txt"},
         "10:00:00",
         "logospin: LUMI_SCREEN_DUMP=" + missing +
             "/screen.txt: expected a file that can be written (No such file or directory)\n"},
        {"a missing snap folder",
         {"LUMI_SNAP_DIR=" + missing},
         "10:00:00",
         "logospin: LUMI_SNAP_DIR=" + missing +
             ": expected a folder that can be written into (No such file or directory)\n"},
        {"a trace into a missing folder",
         {"LUMI_TRACE=" + missing + "/trace.txt"},
         "10:00:00",
         "logospin: LUMI_TRACE=" + missing +
             "/trace.txt: expected a file that can be written (No such file or directory)\n"},
        {"a drive C that is no folder",
         {"LUMI_DRIVE_C=" + missing},
         "10:00:00",
         "logospin: LUMI_DRIVE_C=" + missing + ": expected a folder (No such file or directory)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Run({}, c.env, c.time);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err, c.line);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(root / "screen.txt")) << "the screen was drawn and dumped";
        EXPECT_FALSE(fs::exists(root / "trace.txt")) << "a backend was started";
        EXPECT_FALSE(fs::exists(drive / "BIN" / "GIFDIR.LST"));
        EXPECT_FALSE(fs::exists(missing));
        EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "logo");
    }
}

}  // namespace

namespace {

// Where the interpreter ran but could not write the picker's files, the run
// does not end as if it had worked: what the interpreter said stays on the
// screen and the run ends with the run-time error report (standard output)
// of an input/output failure, exit code 5. The mode bits decide, so this
// holds for root too. A logo of the picture's size and time is no copy of it
// unless its bytes are, and a listing cut short by a full disk is no listing.
TEST_F(PickerRun, AListingOrLogoThatCannotBeWrittenEndsAsAFailure) {
    enum class Fault { ListingIsAFolder, ReadOnlyLogo, ReadOnlyLogoOfTheSameSizeAndTime, FullDisk };
    const struct {
        const char* name;
        Fault fault;
        std::vector<std::string> rows;  // the first screen rows
    } cases[] = {
        {"listing cannot be made", Fault::ListingIsAFolder, {"File creation error"}},
        // COPY's own words went to NUL with the rest of its output.
        {"logo is read-only", Fault::ReadOnlyLogo, {""}},
        {"read-only logo of the picture's size and time",
         Fault::ReadOnlyLogoOfTheSameSizeAndTime,
         {""}},
        {"listing on a full disk",
         Fault::FullDisk,
         {"Insufficient disk space", " LOGOSPIN error reading C:\\SCR\\GIFDIR.LST",
          "File not found"}},
    };
    for (const auto& c : cases) {
        SetUp();
        Gif("LUMIVENT.GIF", "logo");
        Gif("OTHER.GIF", c.fault == Fault::ReadOnlyLogoOfTheSameSizeAndTime ? "othr" : "other");
        fs::create_directories(drive / "SCR");
        if (c.fault == Fault::ListingIsAFolder)
            fs::create_directories(drive / "SCR" / "GIFDIR.LST");
        if (c.fault == Fault::ReadOnlyLogoOfTheSameSizeAndTime)
            fs::last_write_time(logoDir / "OTHER.GIF",
                                fs::last_write_time(logoDir / "LUMIVENT.GIF"));
        if (c.fault == Fault::ReadOnlyLogo || c.fault == Fault::ReadOnlyLogoOfTheSameSizeAndTime)
            fs::permissions(logoDir / "LUMIVENT.GIF", fs::perms::owner_read);
        if (c.fault == Fault::FullDisk) fullDiskAt = drive / "SCR";
        auto r = Run({}, {"LTMP=C:\\SCR"});
        fullDiskAt.clear();
        EXPECT_EQ(r.exitCode, 5) << c.name << ": " << r.err;
        for (size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(Row(static_cast<int>(i) + 1), c.rows[i]) << c.name << ", row " << i + 1;
        EXPECT_NE(r.out.find("Runtime error 005"), std::string::npos) << c.name << ": " << r.out;
        EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "logo") << c.name;
        TearDown();
    }
}

// A run that changed the logo, or had nothing to change, still ends with 0.
TEST_F(PickerRun, ARunThatWroteItsFilesEndsWithZero) {
    Gif("LUMIVENT.GIF", "logo");
    Gif("OTHER.GIF", "other");
    fs::create_directories(drive / "SCR");
    auto r = Run({}, {"LTMP=C:\\SCR"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::FileText(logoDir / "LUMIVENT.GIF"), "other");
}

}  // namespace
