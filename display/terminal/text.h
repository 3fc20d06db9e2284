// The terminal's text presenter, and the display state it shares with the
// picture outputs: what the terminal can show, its size, the cells our
// output left on it, the bytes on their way to it, and whether a question
// to it still waits for its answer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "display/terminal/render.h"
#include "display/terminal/tty.h"

namespace display {

// How long a terminal may take to answer a query.
inline constexpr int AnswerWaitMs = 300;

struct TermDisplay {
    TermCaps caps;
    WindowSize size;             // cells, and pixels when the terminal says
    GraphicsLimit limit;         // the largest sixel, when the terminal says
    CellPixels cell;             // a cell's pixels, when the terminal says
    TermScreen screen;           // what the terminal shows, as far as our output made it so
    TermFrame frame;             // what it should show (built afresh at each present)
    std::string out;             // bytes for the terminal, written at the next flush
    bool answerPending = false;  // a query whose answer has not come yet
    int answersDue = 0;          // queries sent whose device attributes have not come
    int64_t askedMs = 0;         // when the last was sent
};

void StartTermDisplay(TermDisplay& display, const TermCaps& caps, const WindowSize& size);

// The terminal's size in cells; 80 x 24 when it does not say.
int DisplayCols(const TermDisplay& display);
int DisplayRows(const TermDisplay& display);

// Sends a query, which ends with the device attributes query ("ESC [ c");
// the answer is awaited, also on leaving, so it never reaches the shell as
// typed text.
void AskTerminal(TermDisplay& display, std::string_view query);
// The device attributes came: true when they end the last query sent (a
// terminal answers in order, so everything asked before is in).
bool TakeLastAnswer(TermDisplay& display);
// Whether an answer is still due at nowMs.
bool AnswerAwaited(const TermDisplay& display, int64_t nowMs);

// The PC's text screen on the terminal: the changed cells, the hardware
// cursor and the mouse's text cursor; in a terminal too small for all of
// it, a notice that says so instead. Unchanged and still valid: nothing.
void PresentText(TermDisplay& display, bool changed);

}  // namespace display
