#include "display/console_replay.h"

#include <cstdint>

#include "display/terminal/signals.h"
#include "pc/cp437.h"

namespace display {

void StartConsoleReplay(ConsoleReplay& replay, bool toSignals) {
    replay = ConsoleReplay{};
    replay.toSignals = toSignals;
}

std::string ConsoleText(std::string_view bytes) {
    std::string text;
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
    if (replay.toSignals) SetReplayBytes(replay.lines);
}

void ClearConsoleReplay(ConsoleReplay& replay) {
    replay.lines.clear();
    if (replay.toSignals) SetReplayBytes({});
}

}  // namespace display
