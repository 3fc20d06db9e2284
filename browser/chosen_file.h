// LUMI_CHOSEN_FILE: the host path of the file the user chose, written for a
// shell script that started lumidir, and nothing when the user left. The
// browse itself does not change: this runs after the screen is back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace browser {

struct ChosenFileState {
    std::string path;     // where the chosen file's host path goes; empty: nowhere
    std::string failure;  // the line to report once the terminal is back; empty: none
};

// Where the chosen file is named (empty: nowhere), no failure yet.
void StartChosenFile(std::string_view path);
ChosenFileState& ChosenFile();

// What the browse handed back: with result code 0, the DOS name chosen,
// mapped through the drives to its host path; any other code, nothing. The
// file at the state's path is made to hold exactly that path, without a
// line end (an empty file for nothing). False, with the line in failure,
// when it cannot be written.
bool WriteChosenFile(uint16_t resultCode, std::string_view chosenName);

// The failure line on standard error, when there is one. The program calls
// it once the host has put the terminal back.
void ReportChosenFileFailure();

}  // namespace browser
