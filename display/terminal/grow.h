// Growing a terminal that is smaller than the PC's text screen, where the
// terminal allows it. Its text area's size is asked with the start's
// queries ("CSI 18 t", answered "CSI 8 ; rows ; cols t"); once a text
// screen does not fit, the size it needs is asked for ("CSI 8 ; rows ;
// cols t", no dimension made smaller) and the present waits, at most
// GrowWaitMs, for the window to take it. At the end the size the terminal
// said goes back, while the window still has the one it was given. A
// terminal that does not answer (xterm by default: its window operations
// are off) is never asked to grow, and shows the notice.
#pragma once

#include <cstdint>
#include <string>

#include "display/terminal/keydecode.h"
#include "display/terminal/tty.h"

namespace display {

inline constexpr const char* TextAreaQuery = "\x1b[18t";
// How long a present waits for the terminal's answer, and then for the
// window to take the size asked for.
inline constexpr int GrowWaitMs = 200;

struct TermGrow {
    bool asked = false;      // the text area's size went with the start's queries
    bool answerDue = false;  // their device attributes have not come yet
    int64_t askedMs = 0;
    int cols = 0, rows = 0;  // the size the terminal said (0: none): what goes back
    bool requested = false;  // the larger size was asked for
    int wantCols = 0, wantRows = 0;
    int64_t requestedMs = 0;
    bool awaited = false;  // ... and the window has not taken it yet
};

// Whether the start asks the text area's size: the window is smaller than
// the PC's screen at start-up, and it is no tmux or screen pane (they
// answer for the pane, which is not theirs to resize).
bool AskTextArea(const WindowSize& size, const std::string& term, bool insideTmux);
// The query went out at nowMs; its answers come in order.
void TextAreaAsked(TermGrow& grow, int64_t nowMs);
// The terminal's answers: its text area's size, and the device attributes
// that end the start's queries (the first to come are theirs).
void TakeTextArea(TermGrow& grow, const TermInput& answer);
void TakeStartAttributes(TermGrow& grow);

enum class GrowWait : uint8_t {
    None,   // present now
    Hold,   // the answer or the window's new size may still come
    Ended,  // the wait for the window ran out: see what size the tty has now
};
// Before a present of a text screen needing needCols x needRows that does
// not fit: asks for the size once (the bytes into out) and says whether
// the present waits.
GrowWait GrowBeforePresent(TermGrow& grow, int needCols, int needRows, int64_t nowMs,
                           std::string& out);
// The longest wait from nowMs before a held present is due again.
int64_t GrowWaitLeftMs(const TermGrow& grow, int64_t nowMs, int64_t limitMs);
// The window has size now: the wait ends once it has what was asked for.
void GrowSizeSeen(TermGrow& grow, const WindowSize& size);

// The bytes that give the terminal back its size, for a window that has
// size now: empty unless it grew as asked (or may yet) and has not
// changed since.
std::string GiveBackBytes(const TermGrow& grow, const WindowSize& size);
// A stop gave the size back (window had size then): the next text screen
// that does not fit asks again.
void GrowGivenBack(TermGrow& grow, const WindowSize& size);

}  // namespace display
