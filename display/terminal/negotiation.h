// Which picture format a terminal takes: as the setting forces it, else by
// the terminal's answers to a kitty graphics query and the device
// attributes query (sent once, awaited AnswerWaitMs), then by its
// environment.
#pragma once

#include <string>

#include "display/picture_format.h"
#include "display/terminal/keydecode.h"
#include "display/terminal/text.h"

namespace display {

// What tells which format a terminal takes.
struct GraphicsHints {
    PictureFormat way = PictureFormat::Auto;
    std::string term, termProgram;  // TERM, TERM_PROGRAM
    bool kittyWindow = false;       // KITTY_WINDOW_ID is set
};
struct GraphicsAnswers {
    bool answered = false;  // the device attributes came back in time
    bool kitty = false;     // the kitty graphics query was answered OK
    bool sixel = false;     // the device attributes list sixel
};
PictureFormat ChooseFormat(const GraphicsHints& hints, const GraphicsAnswers& answers);
// Whether the terminal is asked at all (not for a forced format), and
// whether the kitty query goes with the attributes query (not where it
// would show as text or retitle the window).
bool AskTerminalForGraphics(const GraphicsHints& hints);
bool AskTerminalForKitty(const GraphicsHints& hints);

// One terminal's negotiation: what it was asked, what it answered, and
// the format once chosen.
struct FormatNegotiation {
    GraphicsHints hints;
    bool asked = false;
    bool pixelsAsked = false;  // the window's pixel size and a cell's went with the queries
    GraphicsAnswers answers;
    bool chosen = false;
    PictureFormat format = PictureFormat::Symbols;
};

// The window's pixel size (answered "CSI 4 ; height ; width t"), the
// largest graphic (XTSMGRAPHICS: "CSI ? 2 ; 0 ; width ; height S"), and a
// cell's pixels ("CSI 6 ; height ; width t").
inline constexpr const char* WindowPixelsQuery = "\x1b[14t";
inline constexpr const char* GraphicsLimitQuery = "\x1b[?2;1;0S";
inline constexpr const char* CellPixelsQuery = "\x1b[16t";

// True once the format is chosen; the first call for a terminal that must
// be asked sends the queries (with them the graphics limit, a cell's
// pixels, and the window's when the tty gives none) and returns false
// until the answer, or AnswerWaitMs without one (then the environment
// decides).
bool NegotiateFormat(FormatNegotiation& negotiation, TermDisplay& display);
// An answer of the terminal (kitty graphics, the device attributes; others
// are not the negotiation's): true when it chose the format.
bool TakeFormatAnswer(FormatNegotiation& negotiation, const TermInput& answer);

}  // namespace display
