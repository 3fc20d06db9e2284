// libFuzzer target for the terminal's input decoder: whatever bytes a tty
// sends (keys, mouse reports, the terminal's answers). Each decode reads a
// copy of exactly the bytes it is given, so a read past them is the
// sanitizers' to report; each step must make progress once nothing more
// comes, and the events must not depend on how the bytes were split
// between reads.
//
// The input: one byte of split points (each of its bits, in turn, cuts the
// stream after a byte), one byte of flags (1: the driver has mouse
// reports on), then the bytes the terminal sends.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/terminal/input.h"
#include "display/terminal/keydecode.h"
#include "fuzz/fuzz_input.h"
#include "pc/host_clock.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace {

// The longest unfinished sequence the decoder may hold back (its longest
// answer string); more must be decided without waiting for the rest.
constexpr size_t LongestWait = 256;

bool SameEvent(const display::TermInput& a, const display::TermInput& b) {
    return a.kind == b.kind && a.key.ch == b.key.ch && a.key.scan == b.key.scan &&
           a.mouse.button == b.mouse.button && a.mouse.press == b.mouse.press &&
           a.mouse.release == b.mouse.release && a.mouse.wheel == b.mouse.wheel &&
           a.mouse.col == b.mouse.col && a.mouse.row == b.mouse.row && a.sixel == b.sixel &&
           a.ok == b.ok && a.width == b.width && a.height == b.height && a.xterm == b.xterm &&
           a.cursorStyle == b.cursorStyle;
}

// One decode on a copy of exactly the pending bytes, with its properties.
size_t DecodeStep(std::string_view pending, bool flush, display::TermInput& event) {
    std::unique_ptr<char[]> exact(new char[pending.size()]);
    std::memcpy(exact.get(), pending.data(), pending.size());
    size_t used =
        display::DecodeTermInput(std::string_view(exact.get(), pending.size()), flush, event);
    fuzz::Check(used <= pending.size(), "a decode uses no more bytes than it has");
    if (used == 0) {
        fuzz::Check(!flush, "a flushed decode of bytes always makes progress");
        fuzz::Check(pending.size() < LongestWait, "an unfinished sequence is held back briefly");
        fuzz::Check(event.kind == display::TermInputKind::None, "no event without bytes used");
    } else {
        fuzz::Check(event.kind != display::TermInputKind::None, "bytes used give an event");
    }
    if (event.kind == display::TermInputKind::Mouse)
        fuzz::Check(event.mouse.col >= 1 && event.mouse.row >= 1, "mouse cells count from 1");
    return used;
}

// Decodes pending as far as it goes, as the input adapter does after a read.
void DecodeAll(std::string& pending, bool flush, std::vector<display::TermInput>& events) {
    while (!pending.empty()) {
        display::TermInput event;
        size_t used = DecodeStep(pending, flush, event);
        if (used == 0) break;
        pending.erase(0, used);
        events.push_back(event);
    }
}

// The events of the stream read in the pieces the cuts say, then the rest
// decided when nothing more comes.
std::vector<display::TermInput> EventsOf(std::string_view stream, uint8_t cuts) {
    std::vector<display::TermInput> events;
    std::string pending;
    for (size_t i = 0; i < stream.size(); ++i) {
        pending += stream[i];
        if (i + 1 == stream.size() || (cuts >> (i % 8) & 1)) DecodeAll(pending, false, events);
    }
    DecodeAll(pending, true, events);
    fuzz::Check(pending.empty(), "everything is decoded once nothing more comes");
    return events;
}

class IgnoreAnswers : public display::TermAnswers {
  public:
    void TakeAnswer(const display::TermInput&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input{data, size};
    const uint8_t cuts = input.Byte();
    const uint8_t flags = input.Byte();
    const std::string_view stream = input.Rest();

    std::vector<display::TermInput> whole = EventsOf(stream, 0);
    std::vector<display::TermInput> split = EventsOf(stream, cuts);
    fuzz::Check(whole.size() == split.size(), "the same events however the reads split the bytes");
    for (size_t i = 0; i < whole.size(); ++i)
        fuzz::Check(SameEvent(whole[i], split[i]),
                    "the same events however the reads split the bytes");

    // The adapter itself, with the keyboard and the mouse driver it feeds.
    pc::StartKeyboard();
    pc::StartMouse(true);
    display::TermInputState state;
    display::StartTermInput(state);
    state.mouseReporting = (flags & 1) != 0;
    state.pending = std::string(stream);
    state.lastInputMs = pc::MonotonicMs() - display::EscWaitMs - 1;
    IgnoreAnswers answers;
    display::DecodeTermInput(state, answers);
    fuzz::Check(state.pending.empty(), "the adapter decodes everything once nothing more comes");
    display::StopTermInput(state);
    fuzz::Check(pc::Mouse().buttons == 0, "no button stays held when the program ends");
    return 0;
}
