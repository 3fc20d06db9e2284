#include "dos/environment.h"

#include "dos/dos_state.h"

namespace dos {

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

pc::String255 GetEnv(std::string_view name) {
    for (const std::string& entry : Dos().environment) {
        if (entry.size() > name.size() && entry[name.size()] == '=' &&
            std::string_view(entry).substr(0, name.size()) == name)
            return pc::String255(std::string_view(entry).substr(name.size() + 1));
    }
    return {};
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

int ParamCount() {
    const std::string& tail = Dos().commandTail;
    int count = 0;
    for (size_t i = 0; i < tail.size(); ++i)
        if (!IsBlank(tail[i]) && (i == 0 || IsBlank(tail[i - 1]))) ++count;
    return count;
}

pc::String255 ParamStr(int index) {
    if (index == 0) return pc::String255(Dos().programPath);
    const std::string& tail = Dos().commandTail;
    int count = 0;
    size_t i = 0;
    while (i < tail.size()) {
        while (i < tail.size() && IsBlank(tail[i])) ++i;
        size_t start = i;
        while (i < tail.size() && !IsBlank(tail[i])) ++i;
        if (i > start && ++count == index)
            return pc::String255(std::string_view(tail).substr(start, i - start));
    }
    return {};
}

}  // namespace dos
