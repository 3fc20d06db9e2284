#include "browser/command_loop.h"

#include "browser/browser_clock.h"
#include "browser/browser_settings.h"
#include "browser/command_actions.h"
#include "browser/commands.h"
#include "browser/prompts.h"
#include "pc/ascii.h"
#include "textscreen/key_input.h"

namespace browser {

namespace {

using namespace textscreen;

// Where the clock stands in the detailed display, and its colour.
constexpr uint8_t DetailedClockCol = 66;
constexpr uint8_t DetailedClockRow = 3;
constexpr uint8_t DetailedClockFore = 15;

// The no-files prompt while the list is empty; false when it ended browsing.
bool FillEmptyList(DirBrowser& b) {
    while (b.Count == 0) {
        EmptyAnswer answer = AskWhenEmpty(b);
        if (answer == EmptyAnswer::Accepted) {
            EndBrowse(b, BrowseResult::Chosen);
            return false;
        }
        if (answer == EmptyAnswer::GivenUp) {
            b.ResultName.Clear();
            EndBrowse(b, BrowseResult::NothingChosen);
            return false;
        }
        // The prompt may have loaded a list: the loop goes on with it.
    }
    return true;
}

}  // namespace

void InstallIdleHook(const DirBrowser& b) {
    if (b.Detailed) {
        ClockState& clock = Clock();
        clock.ClockCol = DetailedClockCol;
        clock.ClockRow = DetailedClockRow;
        clock.ClockFore = DetailedClockFore;
        clock.ClockBack = Settings().BoxBack;
        SetIdleHook(DrawClock);
    } else {
        SetIdleHook(NoIdle);
    }
}

void CommandLoop(DirBrowser& b) {
    b.Finished = false;
    if (!FillEmptyList(b)) return;
    for (;;) {
        InstallIdleHook(b);
        uint8_t key = pc::UpperAscii(ReadKeyCode());
        CarryOutKey(b, key);
        if (b.Finished) return;
        if (!FillEmptyList(b)) return;
    }
}

}  // namespace browser
