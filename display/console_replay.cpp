/*
 * Gathers console output as UTF-8 text and hands the whole text so far, not just the new part, to
 * the callback after each change.
 */
#include "display/console_replay.h"

#include <cstdint>

#include "pc/cp437.h"

namespace display {

void StartConsoleReplay(ConsoleReplay& replay, void (*changed)(std::string_view)) {
    // Also drops lines kept earlier, without a call to either callback.
    replay = ConsoleReplay{};
    replay.changed = changed;
}

std::string ConsoleText(std::string_view bytes) {
    std::string text;
    // Only a first guess: byte 219 alone becomes three bytes of UTF-8.
    text.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<uint8_t>(c);
        if (b == 7) continue;
        if (b == 8 || b == 10 || b == 13)
            text += c;
        else
            pc::AppendUtf8(text, pc::Cp437ToUnicode(b));
    }
    return text;
}

void KeepConsoleBytes(ConsoleReplay& replay, std::string_view bytes) {
    replay.lines += ConsoleText(bytes);
    if (replay.changed) replay.changed(replay.lines);
}

void ClearConsoleReplay(ConsoleReplay& replay) {
    replay.lines.clear();
    if (replay.changed) replay.changed({});
}

}  // namespace display
