// LOGOSHOW's main flow: the file-name rule, the dispatch between a GIF
// picture and a text logo, the display check, the order of the GIF steps,
// every message the viewer writes and the pause after a message.
#pragma once

#include <string_view>

#include "pc/short_string.h"

namespace logoview {

inline constexpr const char* DefaultLogoFile = "C:\\LUMIVENT\\LUMIVENT.GIF";

struct ViewerState {
    pc::ShortString<80> ShowFileName;
};

void StartViewer();
ViewerState& Viewer();

// The file to show from the command line's first argument (none, or "12",
// names the default); ".gif" appended to a name without a dot.
pc::ShortString<80> DecideFileName(int paramCount, std::string_view firstParam);
// The text of up to 4 characters from the name's first dot is ".LGO" or ".lgo".
bool IsTextLogoName(const pc::ShortString<80>& name);

// The messages, exactly as the viewer writes them.
pc::String255 NotFoundMessage(const pc::ShortString<80>& name);
pc::String255 UnknownFileMessage(const pc::ShortString<80>& name);
inline constexpr const char* InvalidFileMessage = "\aNot a valid GIF file.";
inline constexpr const char* ColourMonitorMessage =
    "\aNot a Color Monitor ?? {can't display your GIF logo FILE}";

// Reads the time until its second changes, or a key is pending (not read).
void WaitSecondTick();
// Three second ticks: just over 2 to 3 seconds, or until a key is pending.
void PauseAfterMessage();

// The whole run after start-up, to the point where the program ends with 0.
void RunViewer();

}  // namespace logoview
