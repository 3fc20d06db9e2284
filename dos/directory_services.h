// Current drive and directory, drive selection and directory change.
#pragma once

#include <string_view>

#include "pc/short_string.h"

namespace dos {

int CurrentDrive();  // 0 = A
// 0, or 15 when the drive is not mapped (nothing changes).
int SelectDrive(int drive);
// The current directory of a drive as "C:\PATH" (0 = the current drive,
// 1 = A): 0, or 15 when the drive is not mapped.
int GetDir(int drive, pc::String255& dir);
// A drive letter first selects that drive; "X:" alone changes the drive
// only. 3 for a missing directory, 15 for an unmapped drive; a failing call
// changes nothing, the current drive included.
int ChDir(std::string_view path);

}  // namespace dos
