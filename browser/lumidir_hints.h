// The host's line on standard error for a lumidir run that ends at once,
// silently on the PC's screen: what was expected, and that a shell expands
// an unquoted file pattern. The screen and the exit code stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "browser/program_entry.h"

namespace browser {

// The line for how a run ended, given the host's words after the program's
// name; empty when the run needs none.
std::string LumidirHint(LumidirEnd end, const std::vector<std::string_view>& words);

// The same from main's arguments, queued for the end of the run
// (host/exit_hints.h).
void HintLumidirEnd(LumidirEnd end, int argc, const char* const* argv);

}  // namespace browser
