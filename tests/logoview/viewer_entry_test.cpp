/*
 * Checks the viewer's steps around the picture itself: turning the argument into a file name,
 * telling text logos from GIFs, the message texts, and the pause after a message. The name and
 * message tests compare returned strings only. The pause test starts the emulated PC with a host
 * whose clock moves when it is polled, so three seconds pass without real waiting.
 */
#include "logoview/viewer_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/keyboard.h"
#include "pc/pc.h"
#include "tests/logoview/viewer_harness.h"

namespace {

struct NameCase {
    const char* name;
    int paramCount;
    std::string param;
    std::string shown;
    bool textLogo;
};

TEST(DecideFileName, DefaultDotRuleAndDispatch) {
    const std::string eighty(80, 'A');
    const NameCase cases[] = {
        {"no argument", 0, "", "C:\\LUMIVENT\\LUMIVENT.GIF", false},
        {"12 names the default", 1, "12", "C:\\LUMIVENT\\LUMIVENT.GIF", false},
        {"12.GIF is a file", 1, "12.GIF", "12.GIF", false},
        {"no dot: .gif appended", 1, "LOGO", "LOGO.gif", false},
        {"a dot in a folder: nothing appended", 1, "C:\\PICS.OLD\\LOGO", "C:\\PICS.OLD\\LOGO",
         false},
        {"text logo upper case", 1, "LOGO.LGO", "LOGO.LGO", true},
        {"text logo lower case", 1, "logo.lgo", "logo.lgo", true},
        {"mixed case is a GIF", 1, "LOGO.Lgo", "LOGO.Lgo", false},
        {"the first dot decides", 1, "C:\\X.LGO\\PIC.GIF", "C:\\X.LGO\\PIC.GIF", true},
        {"four characters from the dot", 1, "LOGO.LGOX", "LOGO.LGOX", true},
        {"cut to 80, no room for .gif", 1, eighty + "BC", eighty, false},
        {"room for part of .gif", 1, std::string(78, 'B'), std::string(78, 'B') + ".g", false},
    };
    for (const NameCase& c : cases) {
        // The name holds at most 80 characters and the rest is dropped: after 78 letters only ".g"
        // of the extension fits.
        pc::ShortString<80> name = logoview::DecideFileName(c.paramCount, c.param);
        EXPECT_EQ(name.Str(), c.shown) << c.name;
        // Judged on the finished name by the four characters from its first dot, so the .LGO of a
        // folder counts even when the file ends in .GIF.
        EXPECT_EQ(logoview::IsTextLogoName(name), c.textLogo) << c.name;
    }
}

TEST(Messages, ExactTexts) {
    pc::ShortString<80> name = "LOGO.gif";
    EXPECT_EQ(logoview::NotFoundMessage(name).Str(), "GIF file LOGO.gif not found ??");
    EXPECT_EQ(logoview::UnknownFileMessage(name).Str(), "\aUnknown filename: \"LOGO.gif\"");
    EXPECT_STREQ(logoview::InvalidFileMessage, "\aNot a valid GIF file.");
    EXPECT_STREQ(logoview::ColourMonitorMessage,
                 "\aNot a Color Monitor ?? {can't display your GIF logo FILE}");
    // The longest name still fits the message.
    pc::ShortString<80> longest(std::string(80, 'N'));
    // 9 characters before the name and 13 after it make 102, so the message needs a longer string
    // type than the name.
    EXPECT_EQ(logoview::NotFoundMessage(longest).Length(), 9 + 80 + 13);
}

// A clock that moves 10 ms at every poll, and a key at a given poll.
class ClockHost : public pc::NullHost {
  public:
    int64_t now = 0;
    // With -1 no key comes, because the poll count is already 1 at the first comparison.
    int keyAtPoll = -1;
    int polls = 0;
    void Poll(int) override {
        now += 10;
        if (++polls == keyAtPoll) pc::PushKey('z', 0x2C);
    }
    // Reading the time does not move it; only Poll does.
    int64_t LocalTimeMs() override { return now; }
};

struct PauseCase {
    const char* name;
    int64_t startMs;  // within the second
    int keyAtPoll;
    int64_t lastsMs;
};

TEST(PauseAfterMessage, ThreeSecondTicksOrAPendingKey) {
    // The pause counts changes of the clock's second, not elapsed time: from 990 ms the first
    // change comes after 10 ms and two full seconds follow, 2010 ms in all. Poll 50 brings its key
    // at 500 ms.
    const PauseCase cases[] = {
        {"started at the turn of a second", 0, -1, 3000},
        {"started late in a second", 990, -1, 2010},
        {"started mid-second", 500, -1, 2500},
        {"a key ends it at once", 0, 50, 500},
    };
    for (const PauseCase& c : cases) {
        ClockHost host;
        // Counting from noon keeps midnight out of the pause.
        host.now = 12 * 3600 * 1000 + c.startMs;
        host.keyAtPoll = c.keyAtPoll;
        pc::StartPc({}, &host, logoview::LogoshowHeapBytes);
        pc::StartConsole();
        const int64_t start = host.now;
        logoview::PauseAfterMessage();
        // The margin of 30 ms is three polls.
        EXPECT_NEAR(static_cast<double>(host.now - start), static_cast<double>(c.lastsMs), 30.0)
            << c.name;
        // A key that ended the pause is not read.
        EXPECT_EQ(!pc::KeyBufferEmpty(), c.keyAtPoll > 0) << c.name;
        // The host dies at the end of this round, so the PC is started again without it.
        pc::StartPc({}, nullptr, logoview::LogoshowHeapBytes);
    }
}

}  // namespace
