// Every setting a program's start-up reads from its environment, in one
// place: each LUMI_ value checked against what it accepts before anything
// starts, so a typing error ends the run instead of being ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/picture_format.h"
#include "display/screen_dump.h"
#include "display/text_colours.h"
#include "pc/settings.h"

namespace display {

enum class DisplayChoice { Default, Terminal, Headless, Window, Web };

struct Settings {
    DisplayChoice display = DisplayChoice::Default;  // LUMI_DISPLAY: the backend by its word
    PictureFormat graphics = PictureFormat::Auto;    // LUMI_GRAPHICS
    TextPalette palette = TextPalette::Auto;         // LUMI_PALETTE
    // LUMI_VIDEO_MODE, LUMI_SCREEN_ROWS, LUMI_ADAPTER, LUMI_MOUSE, LUMI_HEAP_BYTES
    pc::PcSettings pc;
    std::string keys;        // LUMI_KEYS: a key script that reads without an error
    std::string startTime;   // LUMI_TIME: HH:MM:SS; empty: the host's time of day
    std::string screenInit;  // LUMI_SCREEN_INIT: a text dump's file
    std::optional<ScreenImage> initialScreen;  // that file's screen
    std::string screenDump;                    // LUMI_SCREEN_DUMP
    std::string snapDir;                       // LUMI_SNAP_DIR
    std::string trace;                         // LUMI_TRACE
    std::string chosenFile;                    // LUMI_CHOSEN_FILE: lumidir's chosen file goes there
    std::string term;                          // TERM
    bool trueColour = false;                   // COLORTERM is truecolor or 24bit
    std::string termProgram;                   // TERM_PROGRAM
    bool kittyWindow = false;                  // KITTY_WINDOW_ID is set
    bool insideTmux = false;                   // TMUX is set
    bool mlterm = false;                       // MLTERM is set
};

// Reads the settings of an environment of NAME=VALUE entries (the first
// entry of a name counts, as for getenv). An empty value is the same as
// none: the default. The files and folders a run writes (LUMI_SCREEN_DUMP,
// LUMI_SNAP_DIR, LUMI_TRACE) must be writable and the drives of the drive
// map (LUMI_DRIVE_A .. LUMI_DRIVE_Z, which DOS maps) folders, so a typing
// error there ends the run before it starts too. False, with one line
// "NAME=VALUE: what is accepted" in error, at the first malformed value.
bool ReadSettings(const std::vector<std::string>& environment, Settings& settings,
                  std::string& error);

// "HH:MM:SS" (LUMI_TIME) as milliseconds after midnight, or -1 when it is
// not a time.
int64_t ParseTimeOfDay(std::string_view text);

}  // namespace display
