/*
 * Turns the way a run ended into one line of advice and queues it for the exit. HintLumidirEnd
 * gathers the words and LumidirHint builds the line; an empty line queues nothing.
 */
#include "browser/lumidir_hints.h"

#include "browser/dir_browser.h"
#include "host/exit_hints.h"

namespace browser {

namespace {

constexpr std::string_view Expected =
    "expected a file pattern and a colour number, as in lumidir '*.*' 1; quote the pattern, "
    "or the shell expands its wildcards into words of its own";

}  // namespace

std::string LumidirHint(LumidirEnd end, const std::vector<std::string_view>& words) {
    std::string line = "lumidir: ";
    switch (end) {
        case LumidirEnd::Browsed:
            return {};
        case LumidirEnd::NoWords:
            line += "no words";
            break;
        case LumidirEnd::NoColour:
            // With two words or more the second was refused: a pattern expanded to a.txt b.txt
            // gives "b.txt is not a colour number".
            if (words.size() < 2)
                line += "no colour number after " + std::string(words.empty() ? "" : words[0]);
            else
                line += std::string(words[1]) + " is not a colour number";
            break;
        case LumidirEnd::NoMemory:
            // Returns without the advice on words, since the words were accepted here.
            return line + std::string(words.empty() ? "" : words[0]) +
                   ": the folder's entries do not fit in memory: at most " +
                   std::to_string(MaxEntries) + " are listed, fewer under a small LUMI_HEAP_BYTES";
    }
    return line + "; " + std::string(Expected);
}

void HintLumidirEnd(LumidirEnd end, int argc, const char* const* argv) {
    std::vector<std::string_view> words;
    // A null argument still takes a place, so words[1] stays the second word.
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i] ? argv[i] : "");
    const std::string line = LumidirHint(end, words);
    if (!line.empty()) host::AddExitHint(line);
}

}  // namespace browser
