// The terminal's input adapter: the tty's bytes to the BIOS keyboard, to
// the mouse driver while it is reset, and the answers to whoever asked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "display/terminal/input.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "pc/regs.h"

namespace display {
namespace {

class RecordingAnswers : public TermAnswers {
  public:
    void TakeAnswer(const TermInput& answer) override { answers.push_back(answer); }
    std::vector<TermInput> answers;
};

class TermInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::StartPc(pc::PcSettings{}, &host, 100000);
        ASSERT_EQ(pipe(fds), 0);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        StartTermInput(input);
    }
    void TearDown() override {
        pc::StartPc(pc::PcSettings{}, nullptr, 100000);
        close(fds[0]);
        close(fds[1]);
    }

    // The terminal sends bytes; the adapter reads and decodes them.
    bool Receive(const std::string& bytes) {
        EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ReadTermInput(input, fds[0]);
        return DecodeTermInput(input, answers);
    }

    pc::NullHost host;
    int fds[2] = {-1, -1};
    TermInputState input;
    RecordingAnswers answers;
};

TEST_F(TermInputTest, AnswersGoOnAsDecodedAndKeysToTheBios) {
    EXPECT_FALSE(Receive("\x1b[?62;4;22c\x1b[4;350;640t"));
    ASSERT_EQ(answers.answers.size(), 2u);
    EXPECT_EQ(answers.answers[0].kind, TermInputKind::DeviceAttributes);
    EXPECT_TRUE(answers.answers[0].sixel);
    EXPECT_EQ(answers.answers[1].kind, TermInputKind::WindowPixels);
    EXPECT_EQ(answers.answers[1].width, 640);
    EXPECT_EQ(answers.answers[1].height, 350);
    EXPECT_TRUE(pc::KeyBufferEmpty());
    EXPECT_TRUE(Receive("x"));
    EXPECT_EQ(pc::BiosReadKey().ch, 'x');
    EXPECT_EQ(answers.answers.size(), 2u);
}

TEST_F(TermInputTest, MouseReportsReachTheDriverOnlyWhileItIsReset) {
    std::string out;
    EXPECT_FALSE(FollowMouseDriver(input, out));
    EXPECT_FALSE(Receive("\x1b[<0;5;5M"));
    EXPECT_EQ(pc::Mouse().buttons, 0);
    pc::Regs r;
    r.ax = 0;
    pc::Int33(r);
    EXPECT_TRUE(FollowMouseDriver(input, out));
    EXPECT_EQ(out, MouseReportsOn);
    EXPECT_TRUE(Receive("\x1b[<0;11;6M"));
    EXPECT_EQ(pc::Mouse().buttons, 1);
    EXPECT_TRUE(Receive("\x1b[<32;13;6M"));  // dragged two cells right
    EXPECT_EQ(pc::Mouse().x, 320 + 16);
    // The program ends with the button down: it goes up.
    StopTermInput(input);
    EXPECT_EQ(pc::Mouse().buttons, 0);
}

// A lone Esc may begin a sequence: it is decided once EscWaitMs passed
// without more, and a wait in between ends in time for that.
TEST_F(TermInputTest, LoneEscWaitsForTheRestOfASequence) {
    EXPECT_FALSE(Receive("\x1b"));
    int64_t left = EscWaitLeftMs(input, input.lastInputMs, 1000);
    EXPECT_EQ(left, EscWaitMs);
    usleep((EscWaitMs + 5) * 1000);
    EXPECT_TRUE(DecodeTermInput(input, answers));
    EXPECT_EQ(pc::BiosReadKey().ch, 0x1B);
    EXPECT_EQ(EscWaitLeftMs(input, input.lastInputMs, 1000), 1000);
}

}  // namespace
}  // namespace display
