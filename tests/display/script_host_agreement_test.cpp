// The tests' scripted host and the headless backend put the same script on
// the same timeline: every key, motion and button reaches the PC at the
// same poll, also a text longer than the BIOS buffer while the program
// reads slowly. In-process tests can then stand for headless runs.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "display/headless/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/pc.h"
#include "tests/support/case_name.h"
#include "tests/support/script_host.h"

namespace {

struct AgreementCase {
    const char* name;
    const char* keys;
    int readEvery;  // the program takes the buffer's keys every n-th poll
};

void PrintTo(const AgreementCase& c, std::ostream* os) {
    *os << c.name;
}

const AgreementCase agreementCases[] = {
    {"named keys a gap apart", "Enter Esc F2 Alt-Z Ctrl-End", 1},
    {"waits between keys", "Down Wait:200 Up Wait:35 Tab Wait:5 Space", 1},
    {"a text longer than the buffer, read slowly",
     "\"The quick brown fox jumps over the lazy dog, twice over: the quick brown fox.\"", 25},
    {"motion, clicks and presses", "Mouse:3,-2 Click:Left Press:Right Mouse:-1,4 Release:Right", 3},
};

// What the PC has after each poll, one line a poll: the keys taken from
// the buffer (every readEvery-th poll), the keys waiting, the pointer.
std::string Timeline(pc::Host& host, const AgreementCase& c, int polls) {
    std::ostringstream out;
    for (int i = 1; i <= polls; ++i) {
        host.Poll(10);
        out << i << ":";
        if (i % c.readEvery == 0) {
            while (!pc::KeyBufferEmpty()) {
                pc::KeyPair key = pc::BiosReadKey();
                out << " " << int(key.ch) << "/" << int(key.scan);
            }
        }
        const pc::MouseState& m = pc::Mouse();
        out << " waiting " << pc::Keyboard().count << " at " << m.x << "," << m.y << " buttons "
            << int(m.buttons) << "\n";
    }
    return out.str();
}

class ScriptHostAgreement : public ::testing::TestWithParam<AgreementCase> {
  protected:
    void TearDown() override { pc::StartPc(pc::PcSettings{}, nullptr, 0); }
};

TEST_P(ScriptHostAgreement, SameDeliveriesAtTheSamePolls) {
    const AgreementCase& c = GetParam();
    display::KeyScript script;
    std::string error;
    ASSERT_TRUE(display::ParseKeyScript(c.keys, script, error)) << error;
    // Past the script's end, short of the headless backend's exhausted stop.
    const int polls = static_cast<int>(script.endMs / 10) + 100;

    display::HeadlessConfig config;
    config.keys = c.keys;
    config.startTime = "12:00:00";
    std::unique_ptr<display::HeadlessHost> headless = display::HeadlessHost::Create(config, error);
    ASSERT_NE(headless, nullptr) << error;
    pc::StartPc(pc::PcSettings{}, headless.get(), 0);
    const std::string expected = Timeline(*headless, c, polls);
    pc::StartPc(pc::PcSettings{}, nullptr, 0);
    headless.reset();

    testsupport::ScriptHost scripted;
    scripted.Script(c.keys);
    pc::StartPc(pc::PcSettings{}, &scripted, 0);
    EXPECT_EQ(Timeline(scripted, c, polls), expected);
    EXPECT_FALSE(scripted.exhausted);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptHostAgreement, ::testing::ValuesIn(agreementCases),
                         testsupport::CaseName());

}  // namespace
