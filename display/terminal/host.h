// The terminal backend: the PC on the user's terminal. Console lines go out
// as ordinary lines until the program takes the full screen (a direct video
// write, a mode set, a clear); from then on the alternate screen mirrors
// video memory cell for cell, or the graphics screen as a picture (kitty,
// iTerm2, sixel) or symbols. Keys and xterm mouse reports come back as BIOS
// pairs and driver motion. A window smaller than the PC's screen is grown
// where the terminal allows it. Leaving (also by a signal or a crash) puts
// the terminal back (its size too) and writes the console's lines since
// the last clear onto the normal screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "display/picture_format.h"
#include "display/text_colours.h"
#include "pc/host.h"
#include "pc/settings.h"

namespace display {

struct Settings;

struct TerminalConfig {
    int fd = -1;                                   // the terminal; -1: open /dev/tty
    std::string term;                              // TERM
    bool trueColour = false;                       // COLORTERM says truecolor or 24bit
    PictureFormat graphics = PictureFormat::Auto;  // LUMI_GRAPHICS
    TextPalette palette = TextPalette::Auto;       // LUMI_PALETTE
    std::string termProgram;                       // TERM_PROGRAM
    bool kittyWindow = false;                      // KITTY_WINDOW_ID is set
    bool insideTmux = false;    // TMUX is set: Alt keys are as the terminal outside sends them
    bool mlterm = false;        // MLTERM is set (mlterm's, or inherited from one)
    std::string program;        // the name the host's own lines start with
    std::string tracePath;      // LUMI_TRACE
    bool handleSignals = true;  // install the restoring signal handlers

    static TerminalConfig FromSettings(const Settings& settings);
};

// The terminal host on config.fd (kept open, not closed), or on /dev/tty.
// nullptr when no terminal can be opened (error stays empty), or, with the
// reason in error, when the terminal cannot show a full screen (no terminfo
// entry, no cursor addressing: nothing is written to it) or the trace file
// cannot be opened.
std::unique_ptr<pc::Host> MakeTerminalHostWith(const TerminalConfig& config, std::string& error);
// The same as the settings configure it, for the platform start-up.
std::unique_ptr<pc::Host> MakeTerminalHost(std::string_view program, const Settings& settings,
                                           std::string& error);

}  // namespace display
