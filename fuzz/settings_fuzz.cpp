// libFuzzer target for the settings reader: any environment. A refusal is
// one line that starts with the name of a variable the environment sets; a
// name set twice counts the first time, so the environment followed by a
// copy of itself reads the same.
//
// The input: a screen dump's text up to the first NUL, then the entries,
// each ended by a NUL (no environment holds one). LUMI_SCREEN_INIT=@ names
// a file of the fuzzer's own that holds that text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "display/settings.h"
#include "fuzz/fuzz_input.h"

namespace {

// The fuzzer's screen dump file, made at the first input that names it.
const std::string& DumpPath() {
    static const std::string path = [] {
        std::string made = "/tmp/lumi_settings_fuzz.XXXXXX";
        if (const char* tmp = std::getenv("TMPDIR")) made = std::string(tmp) + made.substr(4);
        int fd = mkstemp(made.data());
        if (fd < 0) fuzz::Fail("no temporary file for the screen dump");
        close(fd);
        static std::string removed;
        removed = made;
        std::atexit([] { unlink(removed.c_str()); });
        return made;
    }();
    return path;
}

void WriteDump(std::string_view text) {
    std::FILE* f = std::fopen(DumpPath().c_str(), "wb");
    if (!f) fuzz::Fail("the screen dump file cannot be written");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

bool Control(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

// The error line names a variable the environment gives, before its "=".
bool NamesAVariable(const std::string& error, const std::vector<std::string>& environment) {
    size_t equals = error.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    std::string_view name = std::string_view(error).substr(0, equals);
    for (const std::string& entry : environment)
        if (std::string_view(entry).substr(0, entry.find('=')) == name) return true;
    return false;
}

bool SameSettings(const display::Settings& a, const display::Settings& b) {
    return a.display == b.display && a.graphics == b.graphics && a.palette == b.palette &&
           a.pc.videoMode == b.pc.videoMode && a.pc.screenRows == b.pc.screenRows &&
           a.pc.adapter == b.pc.adapter && a.pc.mouse == b.pc.mouse &&
           a.pc.heapBytes == b.pc.heapBytes && a.keys == b.keys && a.startTime == b.startTime &&
           a.screenInit == b.screenInit &&
           a.initialScreen.has_value() == b.initialScreen.has_value() &&
           a.screenDump == b.screenDump && a.snapDir == b.snapDir && a.trace == b.trace &&
           a.chosenFile == b.chosenFile && a.term == b.term && a.trueColour == b.trueColour &&
           a.termProgram == b.termProgram && a.kittyWindow == b.kittyWindow &&
           a.insideTmux == b.insideTmux && a.mlterm == b.mlterm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    size_t end = rest.find('\0');
    const std::string_view dump = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::vector<std::string> environment;
    bool dumpNamed = false;
    while (!rest.empty()) {
        end = rest.find('\0');
        std::string entry(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (entry == "LUMI_SCREEN_INIT=@") {
            entry = "LUMI_SCREEN_INIT=" + DumpPath();
            dumpNamed = true;
        }
        environment.push_back(std::move(entry));
    }
    if (dumpNamed) WriteDump(dump);

    display::Settings settings;
    std::string error;
    const bool read = display::ReadSettings(environment, settings, error);
    if (!read) {
        fuzz::Check(!error.empty(), "a refusal says why");
        for (char c : error) fuzz::Check(!Control(c), "a refusal is one line");
        fuzz::Check(NamesAVariable(error, environment), "a refusal names its variable");
    } else {
        fuzz::Check(error.empty(), "no message for settings that read");
    }

    std::vector<std::string> twice = environment;
    twice.insert(twice.end(), environment.begin(), environment.end());
    display::Settings again;
    std::string againError;
    fuzz::Check(display::ReadSettings(twice, again, againError) == read && againError == error,
                "a variable set twice counts the first time");
    if (read)
        fuzz::Check(SameSettings(settings, again), "a variable set twice counts the first time");
    return 0;
}
