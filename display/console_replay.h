// The console replay: the lines the console wrote since the last clear
// (or since the full screen began), kept as the terminal's text and written
// again onto the normal screen on leaving, so messages stay readable after
// the alternate screen is gone. A backend may be told of every change (the
// terminal's signal handlers keep a copy to write).
#pragma once

#include <string>
#include <string_view>

namespace display {

struct ConsoleReplay {
    // Converted as they come, so a long listing costs no more than its length.
    std::string lines;
    // Given the lines after every change; nullptr: nobody asks.
    void (*changed)(std::string_view lines) = nullptr;
};

void StartConsoleReplay(ConsoleReplay& replay, void (*changed)(std::string_view) = nullptr);

// CP437 console bytes as the terminal's lines: the bell is rung on its
// own, line ends and backspaces act, every other byte is its character.
std::string ConsoleText(std::string_view bytes);

// Keeps bytes the console wrote on the full screen.
void KeepConsoleBytes(ConsoleReplay& replay, std::string_view bytes);
// The screen was cleared, or the full screen began: the lines so far are gone
// from the PC's screen (or still on the normal one).
void ClearConsoleReplay(ConsoleReplay& replay);

}  // namespace display
