/*
 * Holds the display state's basic operations and carries the PC text screen to the terminal.
 * PresentText builds a frame, and RenderFrame appends the bytes for its changes to out, the buffer
 * AskTerminal also adds queries to, so both keep their order.
 */
#include "display/terminal/text.h"

#include "pc/host_clock.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace display {

void StartTermDisplay(TermDisplay& display, const TermCaps& caps, const WindowSize& size) {
    display = TermDisplay{};
    display.caps = caps;
    display.size = size;
    StartTermScreen(display.screen);
}

int DisplayCols(const TermDisplay& display) {
    return display.size.cols > 0 ? display.size.cols : 80;
}

int DisplayRows(const TermDisplay& display) {
    return display.size.rows > 0 ? display.size.rows : 24;
}

void AskTerminal(TermDisplay& display, std::string_view query) {
    display.out += query;
    display.answerPending = true;
    ++display.answersDue;
    display.askedMs = pc::MonotonicMs();
}

// Counts down one answer per query: with two sent, the first call returns false and the second
// true. An unexpected answer leaves the count at 0.
bool TakeLastAnswer(TermDisplay& display) {
    if (display.answersDue > 0) --display.answersDue;
    display.answerPending = display.answersDue > 0;
    return !display.answerPending;
}

// The wait runs from the latest query, so each new one extends it.
bool AnswerAwaited(const TermDisplay& display, int64_t nowMs) {
    return display.answerPending && nowMs < display.askedMs + AnswerWaitMs;
}

void PresentText(TermDisplay& display, bool changed) {
    // An idle program's screen does not change: comparing is cheaper than building.
    if (!changed && display.screen.valid) return;
    int cols = DisplayCols(display), rows = DisplayRows(display);
    const pc::VideoState& video = pc::Video();
    if (TextScreenFits(video, cols, rows))
        BuildTextFrame(video, pc::Mouse(), pc::MouseCursorShown(), cols, rows, display.caps,
                       display.frame);
    else
        BuildTooSmallFrame(cols, rows, pc::TextColumns, video.rows, display.frame);
    RenderFrame(display.frame, cols, rows, display.screen, display.out);
}

}  // namespace display
