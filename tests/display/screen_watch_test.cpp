// The piece every screen backend shares: what a present tells the backend
// (a mode set, the text screen or the picture, and whether it changed), and
// when presents go out.
#include "display/screen_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/ega.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"
#include "pc/video.h"

namespace display {
namespace {

// A backend that writes down what it was asked.
class RecordingOutput : public ScreenOutput {
  public:
    void ModeSet() override { log += "mode "; }
    void ShowText(bool changed) override { log += changed ? "text+ " : "text- "; }
    bool PictureReady() override {
        log += "ready? ";
        return ready;
    }
    void ShowPicture(bool changed) override { log += changed ? "picture+ " : "picture- "; }

    bool ready = false;
    std::string log;
};

void SetPalette(int index, uint8_t value) {
    pc::Regs r;
    r.ax = 0x1000;
    r.bx = static_cast<uint16_t>(value << 8 | index);
    pc::Int10(r, nullptr);
}

void ShowMouseCursor() {
    pc::Regs r;
    r.ax = 0;
    pc::Int33(r);
    r.ax = 1;
    pc::Int33(r);
}

struct PresentStep {
    const char* name;
    void (*act)(RecordingOutput& output);
    const char* log;
};

// One run, step after step: each row's present sees what the rows before left.
const PresentStep PresentSteps[] = {
    {"first present, all new", [](RecordingOutput&) {}, "text+ "},
    {"idle", [](RecordingOutput&) {}, "text- "},
    {"a cell", [](RecordingOutput&) { pc::PokeWord(pc::ColourSegment, 160, 0x1F41); }, "text+ "},
    {"an attribute only", [](RecordingOutput&) { pc::PokeByte(pc::ColourSegment, 161, 0x4E); },
     "text+ "},
    {"the cursor's place", [](RecordingOutput&) { pc::BiosSetCursorPos(5, 10); }, "text+ "},
    {"the cursor's shape", [](RecordingOutput&) { pc::BiosSetCursorShape(0, 13); }, "text+ "},
    {"the mouse's text cursor", [](RecordingOutput&) { ShowMouseCursor(); }, "text+ "},
    {"the mouse moves", [](RecordingOutput&) { pc::MouseMove(16, 8); }, "text+ "},
    {"idle again", [](RecordingOutput&) {}, "text- "},
    {"mode 10h, output not ready", [](RecordingOutput&) { pc::BiosSetMode(0x10); }, "mode ready? "},
    {"planes drawn while not ready", [](RecordingOutput&) { pc::SetPlaneByte(pc::Ega(), 0, 0, 1); },
     "ready? "},
    {"ready: the first picture counts as changed", [](RecordingOutput& o) { o.ready = true; },
     "ready? picture+ "},
    {"idle picture", [](RecordingOutput&) {}, "ready? picture- "},
    {"a plane byte", [](RecordingOutput&) { pc::SetPlaneByte(pc::Ega(), 2, 27999, 0x80); },
     "ready? picture+ "},
    {"a palette register", [](RecordingOutput&) { SetPalette(1, 0x3F); }, "ready? picture+ "},
    {"display memory below the screen",
     [](RecordingOutput&) { pc::SetPlaneByte(pc::Ega(), 1, 28000, 0xFF); }, "ready? picture- "},
    {"back to text", [](RecordingOutput&) { pc::BiosSetMode(3); }, "mode text+ "},
    {"the same mode set again", [](RecordingOutput&) { pc::BiosSetMode(3); }, "mode text- "},
};

TEST(ScreenWatchTest, EachPresentSaysWhatChanged) {
    pc::NullHost host;
    pc::StartPc(pc::PcSettings{}, &host, 100000);
    ScreenWatch watch;
    StartScreenWatch(watch);
    watch.modeSets = pc::Video().modeSets;
    RecordingOutput output;
    for (const PresentStep& step : PresentSteps) {
        step.act(output);
        output.log.clear();
        PresentScreen(watch, output);
        EXPECT_EQ(output.log, step.log) << step.name;
    }
    pc::StartPc(pc::PcSettings{}, nullptr, 100000);
}

// The last present was at 1000 ms; the program polls at askMs and would
// wait up to limitMs.
struct PaceCase {
    const char* name;
    bool lastSent;  // the last present showed something
    int64_t askMs;
    int64_t limitMs;
    bool due;
    int64_t waitMs;  // the wait that still meets a held present
};

const PaceCase PaceCases[] = {
    {"a whole interval later", true, 1000 + PresentIntervalMs, 500, true, 500},
    {"too soon while changing: held", true, 1005, 500, false, PresentIntervalMs - 5},
    {"just too soon", true, 1000 + PresentIntervalMs - 1, 500, false, 1},
    {"too soon while idle: no wake-up", false, 1005, 500, false, 500},
    {"a held present never lengthens the wait", true, 1005, 3, false, 3},
};

TEST(PresentPaceTest, OnePerIntervalAndHeldOnlyWhileTheScreenChanges) {
    for (const PaceCase& c : PaceCases) {
        PresentPace pace;
        StartPresentPace(pace);
        EXPECT_TRUE(PresentDue(pace, 0)) << c.name << ": the first present waits for nothing";
        PresentDone(pace, 1000, c.lastSent);
        EXPECT_EQ(PresentDue(pace, c.askMs), c.due) << c.name;
        EXPECT_EQ(PresentWaitMs(pace, c.askMs, c.limitMs), c.waitMs) << c.name;
        // A present made clears what was held.
        PresentDone(pace, c.askMs, false);
        EXPECT_EQ(PresentWaitMs(pace, c.askMs, c.limitMs), c.limitMs) << c.name;
    }
}

TEST(PresentPaceTest, AtOnceAfterTheWindowChanged) {
    PresentPace pace;
    StartPresentPace(pace);
    PresentDone(pace, 1000, true);
    ASSERT_FALSE(PresentDue(pace, 1001));
    PresentAtOnce(pace);
    EXPECT_TRUE(PresentDue(pace, 1001));
}

// A present that showed something lets the program's next empty key test
// go on at once; one that found nothing new leaves the back-off alone.
TEST(PresentPaceTest, APresentThatShowedSomethingFreesTheNextKeyTest) {
    pc::StartPc(pc::PcSettings{}, nullptr, 1000);
    for (bool sent : {false, true}) {
        pc::Keyboard().shownSinceTest = false;
        PresentPace pace;
        StartPresentPace(pace);
        PresentDone(pace, 1000, sent);
        EXPECT_EQ(pc::Keyboard().shownSinceTest, sent) << "sent " << sent;
    }
}

}  // namespace
}  // namespace display
