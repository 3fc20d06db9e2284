// LUMI_CHOSEN_FILE: the host path of the file the user chose, written for a
// shell script that started lumidir, and nothing when the user left. The
// browse itself does not change: this runs after the screen is back.
#pragma once

#include <string>
#include <string_view>

namespace browser {

struct ChosenFileState {
    std::string path;     // where the chosen file's host path goes; empty: nowhere
    std::string failure;  // the line to report once the terminal is back; empty: none
};

// Where the chosen file is named (empty: nowhere), no failure yet.
void StartChosenFile(std::string_view path);

// The DOS name chosen (empty: none), mapped through the drives to its host
// path: the file at the state's path is made to hold exactly that path,
// without a line end, or nothing. False, with the line in failure, when it
// cannot be written.
bool WriteChosenFile(std::string_view chosenName);

// The failure line on standard error, when there is one. The program calls
// it once the host has put the terminal back.
void ReportChosenFileFailure();

}  // namespace browser
