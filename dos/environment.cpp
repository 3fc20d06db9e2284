/*
 * Looks up variables and splits the command line, both taken from the state that StartDos filled.
 * Nothing is cached: the words are split from the tail again on each ParamCount or ParamStr call.
 */
#include "dos/environment.h"

#include "dos/dos_state.h"

namespace dos {

bool NamesVariable(std::string_view entry, std::string_view name) {
    // The strict size test keeps the index in range, and the "=" at that place keeps "PATH" from
    // matching "PATHEXT=...".
    return entry.size() > name.size() && entry[name.size()] == '=' &&
           entry.substr(0, name.size()) == name;
}

bool FindEnvValue(const std::vector<std::string>& environment, std::string_view name,
                  std::string_view& value) {
    for (const std::string& entry : environment) {
        if (NamesVariable(entry, name)) {
            // The view points into the entry's own string, so it is valid only while the list is
            // left unchanged.
            value = std::string_view(entry).substr(name.size() + 1);
            return true;
        }
    }
    value = {};
    return false;
}

pc::String255 GetEnv(std::string_view name) {
    std::string_view value;
    FindEnvValue(Dos().environment, name, value);
    return pc::String255(value);
}

int EnvCount() {
    return static_cast<int>(Dos().environment.size());
}

pc::String255 EnvStr(int index) {
    if (index < 1 || index > EnvCount()) return {};
    return pc::String255(Dos().environment[index - 1]);
}

const std::string& CommandTail() {
    return Dos().commandTail;
}

std::vector<std::string> CommandLineWords(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsDosBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !IsDosBlank(text[i])) ++i;
        // Blanks at the end of the text leave start equal to i, which must not add an empty word.
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

int ParamCount() {
    return static_cast<int>(CommandLineWords(Dos().commandTail).size());
}

pc::String255 ParamStr(int index) {
    // Index 0 is no word of the tail, so it is answered before the tail is split.
    if (index == 0) return pc::String255(Dos().programPath);
    std::vector<std::string> words = CommandLineWords(Dos().commandTail);
    if (index < 1 || index > static_cast<int>(words.size())) return {};
    return pc::String255(words[static_cast<size_t>(index - 1)]);
}

}  // namespace dos
