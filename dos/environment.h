// The environment block and the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/short_string.h"

namespace dos {

// Whether entry of a NAME=VALUE list is the variable name (compared exactly).
bool NamesVariable(std::string_view entry, std::string_view name);
// The value of name in a NAME=VALUE list, the first entry that has it;
// false when none does.
bool FindEnvValue(const std::vector<std::string>& environment, std::string_view name,
                  std::string_view& value);

// The value of a variable of the environment block, empty when unset.
pc::String255 GetEnv(std::string_view name);
int EnvCount();
pc::String255 EnvStr(int index);  // 1-based "NAME=VALUE"

// Whether a character separates the words of a command line: DOS takes
// every code of 32 or less as a blank.
constexpr bool IsDosBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}
// The words of a command line, split at runs of such characters.
std::vector<std::string> CommandLineWords(std::string_view text);

// The command tail: the host arguments after the program name joined by
// single blanks, as DOS would have passed it.
const std::string& CommandTail();
// Words of the tail, split at runs of characters of code 32 or less.
int ParamCount();
// 0: the DOS path of the program's own file (empty when no drive holds it).
pc::String255 ParamStr(int index);

}  // namespace dos
