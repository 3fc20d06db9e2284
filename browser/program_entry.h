// LUMIDIR's command line and its one browse: a file specification and a
// box colour, the browse between a save and a restore of the whole screen.
#pragma once

#include <cstdint>
#include <string_view>

namespace browser {

// The colour word as a number: an optional sign, then decimal digits or "$"
// and hexadecimal digits, nothing after them. False for anything else, for a
// decimal magnitude of 2147483648 or more and a hexadecimal one above
// FFFFFFFFh.
bool ColourNumber(std::string_view word, int32_t& value);

// The program's work once its parts have started: without a specification
// or a colour number it ends without touching the screen; otherwise it
// browses in a narrow box at the top right of the screen, in the colour's
// low 8 bits as background, and puts the screen back. The chosen file's
// host path goes where LUMI_CHOSEN_FILE asked (WriteChosenFile). Returns
// how the run ended, for the host's hint (lumidir_hints.h): the screen and
// the exit code are the same whatever it returns.
enum class LumidirEnd {
    Browsed,
    NoWords,   // no words: nothing to browse
    NoColour,  // no second word, or one that is no colour number
    NoMemory,  // the browse ended short of memory (the screen copy, or the first load)
};
LumidirEnd RunLumidir();

}  // namespace browser
