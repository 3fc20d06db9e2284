// The environment block and the command line.
#pragma once

#include <string>
#include <string_view>

#include "pc/short_string.h"

namespace dos {

// The value of a variable (names compared exactly), empty when unset.
pc::String255 GetEnv(std::string_view name);
int EnvCount();
pc::String255 EnvStr(int index);  // 1-based "NAME=VALUE"

// The command tail: the host arguments after the program name joined by
// single blanks, as DOS would have passed it.
const std::string& CommandTail();
// Words of the tail, split at runs of characters of code 32 or less.
int ParamCount();
// 0: the DOS path of the program's own file (empty when no drive holds it).
pc::String255 ParamStr(int index);

}  // namespace dos
