/*
 * Drives the headless display host through key scripts on a virtual clock and checks what reaches
 * the emulated PC and the files it writes. A test starts a host with a script, moves time on by
 * polling, and looks at the key buffer, the mouse state, the screen snapshots, the dump or the
 * trace. Polls, tones and delays move the clock, not real time, so due times can be checked to the
 * 10 ms step. The last tests cover the exit after a script runs out and the reading and refusal of
 * settings.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/headless/host.h"
#include "display/platform.h"
#include "display/screen_dump.h"
#include "display/settings.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using display::HeadlessConfig;
using display::HeadlessHost;

// Reduces the host's local time to the time of day, whatever the date.
constexpr int64_t DayMs = 86400000;

// A host on a fixed clock with the PC started on it, in a folder of its own.
class Headless : public ::testing::Test {
  protected:
    // If the folder cannot be made, the fatal failure here keeps the test body from running;
    // TearDown still runs, with host empty.
    void SetUp() override {
        ASSERT_TRUE(tempFolder.Make("headless"));
        dir = tempFolder.Path();
    }
    // The PC holds a plain pointer to the host, so it is restarted without one before the host is
    // destroyed. The folder goes last, after the host that writes into it.
    void TearDown() override {
        pc::StartPc(pc::PcSettings{}, nullptr, 0);
        host.reset();
        tempFolder.Remove();
    }

    // Every output goes to the test's own folder, so a file that must exist beforehand has to be
    // written after SetUp and before this call.
    void Start(const std::string& keys, pc::PcSettings settings = {}) {
        HeadlessConfig config;
        config.keys = keys;
        config.startTime = "12:00:00";
        config.snapDir = dir.string();
        config.dumpFile = (dir / "final.dump").string();
        config.traceFile = (dir / "trace.txt").string();
        std::string error;
        host = HeadlessHost::Create(config, error);
        ASSERT_NE(host, nullptr) << error;
        pc::StartPc(settings, host.get(), 100000);
    }

    // Polls until the virtual clock reads ms after start-up.
    void PollUntil(int64_t ms) {
        while (host->ElapsedMs() < ms) host->Poll(10);
    }

    // Asks for an empty buffer before each read, so it takes only keys already delivered and does
    // not wait for later ones.
    std::vector<pc::KeyPair> TakeKeys() {
        std::vector<pc::KeyPair> keys;
        while (!pc::KeyBufferEmpty()) keys.push_back(pc::BiosReadKey());
        return keys;
    }

    int64_t TimeOfDay() const { return host->LocalTimeMs() % DayMs; }

    testsupport::TempFolder tempFolder;
    fs::path dir;
    std::unique_ptr<HeadlessHost> host;
};

TEST_F(Headless, ClockStartsAtTheGivenTimeAndMovesOnlyWhenUsed) {
    Start("");
    EXPECT_EQ(TimeOfDay(), 12 * 3600000);
    // The two polls add up to 20 ms, so Poll(0) moves the clock a full 10 ms step too; a caller
    // that polls with no wait still makes progress. The tone's 50 ms and the delay's 200 then make
    // 270, which reads as 27 hundredths.
    host->Poll(10);
    host->Poll(0);
    EXPECT_EQ(TimeOfDay(), 12 * 3600000 + 20);
    pc::Tone(500, 50);
    pc::Delay(200);
    EXPECT_EQ(TimeOfDay(), 12 * 3600000 + 270);
    EXPECT_EQ(pc::GetTime().second, 0);
    EXPECT_EQ(pc::GetTime().hundredths, 27);
}

TEST_F(Headless, KeysArriveFiftyMillisecondsApart) {
    // A wait adds to the usual gap: Enter is due at 50 ms and Alt-X at 50 + 100 + 50 = 200. Alt-X
    // has no character, so it arrives as 0 with its scan code.
    Start("Enter Wait:100 Alt-X");
    PollUntil(40);
    EXPECT_TRUE(pc::KeyBufferEmpty());
    host->Poll(10);  // 50 ms
    std::vector<pc::KeyPair> keys = TakeKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].ch, 0x0D);
    EXPECT_EQ(keys[0].scan, 0x1C);
    PollUntil(190);
    EXPECT_TRUE(pc::KeyBufferEmpty());
    host->Poll(10);  // 200 ms
    keys = TakeKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].ch, 0);
    EXPECT_EQ(keys[0].scan, 0x2D);
    EXPECT_TRUE(host->ScriptDone());
}

TEST_F(Headless, ALatePollDeliversEverythingDue) {
    Start("Up Down Left");
    // The three keys fall due at 50, 100 and 150 ms. A delay moves the clock without delivering
    // input, so the next poll must hand over all of them, in script order.
    pc::Delay(500);  // a long pause without polling
    EXPECT_TRUE(pc::KeyBufferEmpty());
    host->Poll(10);
    std::vector<pc::KeyPair> keys = TakeKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].scan, 0x48);
    EXPECT_EQ(keys[1].scan, 0x50);
    EXPECT_EQ(keys[2].scan, 0x4B);
}

TEST_F(Headless, ClickPressesAndReleasesAHundredMillisecondsLater) {
    // The move comes at 50 ms, the left press at 100, its release at 200 and the right press at
    // 250. Moves count in cells of 8 units, so 2,-1 becomes +16 and -8. Button bits are 1 for left
    // and 2 for right.
    Start("Mouse:2,-1 Click:Left Press:Right");
    int x = pc::Mouse().x, y = pc::Mouse().y;
    PollUntil(50);
    EXPECT_EQ(pc::Mouse().x, x + 16);
    EXPECT_EQ(pc::Mouse().y, y - 8);
    PollUntil(90);
    EXPECT_EQ(pc::Mouse().buttons, 0);
    PollUntil(100);
    EXPECT_EQ(pc::Mouse().buttons, 1);
    PollUntil(190);
    EXPECT_EQ(pc::Mouse().buttons, 1);
    PollUntil(200);
    EXPECT_EQ(pc::Mouse().buttons, 0);
    EXPECT_EQ(pc::Mouse().counts[0].presses, 1);
    EXPECT_EQ(pc::Mouse().counts[0].releases, 1);
    PollUntil(240);
    EXPECT_EQ(pc::Mouse().buttons, 0);
    PollUntil(250);  // the next token, 50 ms after the release
    EXPECT_EQ(pc::Mouse().buttons, 2);
}

TEST_F(Headless, TextLongerThanTheBufferIsNotLost) {
    // Eight characters more than the buffer holds, with a different last one so that a lost or
    // misplaced tail shows.
    std::string text(pc::KeyBufferSize + 8, 'k');
    text.back() = 'z';
    Start("\"" + text + "\" Enter");
    PollUntil(50);
    EXPECT_EQ(pc::Keyboard().count, pc::KeyBufferSize);
    std::string typed;
    // Ten reads make room for the eight characters held back and for Enter, so the later polls can
    // deliver everything that is left.
    for (int i = 0; i < 10; ++i) typed += static_cast<char>(pc::BiosReadKey().ch);
    PollUntil(150);
    for (const pc::KeyPair& k : TakeKeys()) typed += static_cast<char>(k.ch);
    EXPECT_EQ(typed, text + "\r");
}

TEST_F(Headless, SnapshotsTheScreenAsItIsThen) {
    Start("Snap:first Snap:second");
    // The low byte is the character, 0x41 for A, and the high byte 0x1F its colours. The cell is
    // changed between the two due times, so a snapshot taken late would show B in both files.
    pc::PokeWord(pc::ColourSegment, 0, 0x1F41);
    PollUntil(50);
    pc::PokeWord(pc::ColourSegment, 0, 0x1F42);
    PollUntil(100);
    std::string first = testsupport::FileText(dir / "first.txt");
    std::string second = testsupport::FileText(dir / "second.txt");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0], 'A');
    EXPECT_EQ(second[0], 'B');
    // 25 rows of 80 characters and a line end take 25 * 81 = 2025 bytes; the separator follows,
    // then the colours, beginning with the 1F of the first cell.
    EXPECT_EQ(first.substr(25 * 81, 6), "--\n1F0");
}

TEST_F(Headless, SnapshotInGraphicsModeIsAPng) {
    Start("Snap:picture");
    ASSERT_TRUE(pc::BiosSetMode(0x10));
    PollUntil(50);
    // A PNG file begins with a non-text byte, so the letters are looked for from the second one.
    EXPECT_EQ(testsupport::FileText(dir / "picture.png").substr(1, 3), "PNG");
    EXPECT_FALSE(fs::exists(dir / "picture.txt"));
}

TEST_F(Headless, FinishWritesTheDumpAndTheTraceHoldsItsLines) {
    Start("");
    pc::WriteLn("hello");
    pc::Tone(800, 200);
    host->Bell();
    host->Trace("exec C:\\COMMAND.COM /C DIR");
    host->Finish(0);
    std::string dump = testsupport::FileText(dir / "final.dump");
    // The expected text is captured after Finish, so this holds only while nothing writes to the
    // screen in between. The trace has the tone, the bell and the given line in call order, but
    // not the text written to the screen.
    EXPECT_EQ(dump, display::FormatTextDump(display::CaptureScreen()));
    EXPECT_EQ(testsupport::FileText(dir / "trace.txt"),
              "tone 800 200\nbell\nexec C:\\COMMAND.COM /C DIR\n");
}

TEST_F(Headless, TraceAppendsToWhatIsThere) {
    // Written before Start because creating the host already checks the trace path; a host that
    // emptied the file would lose this line.
    std::ofstream(dir / "trace.txt") << "earlier\n";
    Start("");
    host->Trace("mode 10h");
    EXPECT_EQ(testsupport::FileText(dir / "trace.txt"), "earlier\nmode 10h\n");
}

// One scripted run: every poll writes the time of day on the screen.
std::string ScriptedRun(const fs::path& dir, const std::string& name) {
    // Uses a host of its own instead of the fixture's, with no dump or trace set, so the snapshot
    // is the output to compare.
    HeadlessConfig config;
    config.keys = "\"abc\" Wait:1234 Click:Right Mouse:1,1 Snap:" + name;
    config.startTime = "23:59:59";
    config.snapDir = dir.string();
    std::string error;
    auto host = HeadlessHost::Create(config, error);
    EXPECT_NE(host, nullptr) << error;
    pc::StartPc(pc::PcSettings{}, host.get(), 100000);
    pc::StartConsole();
    std::string typed;
    while (!host->ScriptDone()) {
        // Testing for a key also moves the virtual clock, which is what brings the loop to the end
        // of the script.
        if (pc::BiosKeyWaiting()) typed += static_cast<char>(pc::BiosReadKey().ch);
        pc::GotoXY(1, 1);
        pc::Write(typed);
        pc::DosTime t = pc::GetTime();
        char line[32];
        std::snprintf(line, sizeof line, "%02d:%02d:%02d.%02d", t.hour, t.minute, t.second,
                      t.hundredths);
        pc::GotoXY(1, 2);
        pc::Write(line);
    }
    // Detaches the PC from the local host before that host is destroyed on return.
    pc::StartPc(pc::PcSettings{}, nullptr, 0);
    return testsupport::FileText(dir / (name + ".txt"));
}

TEST_F(Headless, SameScriptAndTimeGiveTheSameBytes) {
    std::string one = ScriptedRun(dir, "one");
    std::string two = ScriptedRun(dir, "two");
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one, two);
    // It ran past midnight on the virtual clock, which the snapshot shows.
    EXPECT_NE(one.find("abc"), std::string::npos);
    // The run starts one second before midnight and the wait alone lasts 1234 ms. The snapshot is
    // due about 1.5 seconds after start-up, so the clock on the screen still reads 00:00:00 and a
    // fraction.
    EXPECT_NE(one.find("00:00:00."), std::string::npos);
}

TEST_F(Headless, ExhaustedScriptEndsWith124TenSecondsAfterTheLastToken) {
    Start("Enter Wait:300");
    // The script ends at 50 + 300 = 350 ms, wait included, and the ten seconds count from there.
    // Polling stops one step short, so the very next poll must be the one that exits.
    PollUntil(350 + 10000 - 10);
    EXPECT_TRUE(host->ScriptDone());
    // The exit happens in the child process of the death test, so this process and its host live
    // on, and the dump the child wrote is found in the shared folder.
    EXPECT_EXIT(host->Poll(10), ::testing::ExitedWithCode(124), "^input script exhausted\n$");
    // The dump is written on the way out.
    EXPECT_TRUE(fs::exists(dir / "final.dump"));
}

TEST_F(Headless, EmptyScriptIsExhaustedTenSecondsAfterStartUp) {
    Start("");
    PollUntil(10000 - 10);
    EXPECT_EXIT(host->Poll(10), ::testing::ExitedWithCode(124), "input script exhausted");
}

// The error has to name the culprit: the token itself for a bad script, or the setting for a bad
// time or trace file.
TEST(HeadlessConfigTest, BadSettingsAreRefused) {
    struct {
        const char* name;
        const char* keys;
        const char* time;
        const char* needle;
    } cases[] = {
        {"an unknown token", "Enter Bogus Esc", "", "Bogus"},
        {"a time without seconds", "", "12:00", "LUMI_TIME"},
        {"an hour past 23", "", "24:00:00", "LUMI_TIME"},
        {"minutes past 59", "", "12:60:00", "LUMI_TIME"},
        {"letters", "", "noon", "LUMI_TIME"},
    };
    for (const auto& c : cases) {
        HeadlessConfig config;
        config.keys = c.keys;
        config.startTime = c.time;
        std::string error;
        EXPECT_EQ(HeadlessHost::Create(config, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.needle), std::string::npos) << c.name << ": " << error;
    }
    // A one-digit hour is accepted. The result is in milliseconds since midnight: 9:05:07 is 32707
    // seconds, or 32707000.
    EXPECT_EQ(display::ParseTimeOfDay("9:05:07"), (9 * 3600 + 5 * 60 + 7) * 1000);
    EXPECT_EQ(display::ParseTimeOfDay("23:59:59"), (23 * 3600 + 59 * 60 + 59) * 1000);
    HeadlessConfig config;
    config.traceFile = "/nonexistent-folder/trace";
    std::string error;
    EXPECT_EQ(HeadlessHost::Create(config, error), nullptr);
    EXPECT_NE(error.find("LUMI_TRACE"), std::string::npos) << error;
}

TEST(HeadlessConfigTest, ReadsTheSettings) {
    testsupport::TempFolder folder;
    ASSERT_TRUE(folder.Make("headless-settings"));
    const std::string snaps = folder.Path().string();
    display::Settings settings;
    std::string error;
    ASSERT_TRUE(display::ReadSettings(
        {"LUMI_KEYS=Enter", "LUMI_TIME=01:02:03", "LUMI_SCREEN_DUMP=" + snaps + "/d.txt",
         "LUMI_SNAP_DIR=" + snaps, "LUMI_TRACE=" + snaps + "/t.txt"},
        settings, error))
        << error;
    // The dump file, the folder and the trace file have three different values, so a setting
    // copied to the wrong field shows.
    HeadlessConfig config = HeadlessConfig::FromSettings(settings);
    EXPECT_EQ(config.keys, "Enter");
    EXPECT_EQ(config.startTime, "01:02:03");
    EXPECT_EQ(config.dumpFile, snaps + "/d.txt");
    EXPECT_EQ(config.snapDir, snaps);
    EXPECT_EQ(config.traceFile, snaps + "/t.txt");
}

}  // namespace
