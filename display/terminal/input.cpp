/*
 * Gathers the tty's bytes in pending, decodes them one event at a time and passes on keys, mouse
 * reports and query answers. ReadTermInput only collects; DecodeTermInput consumes, and leaves an
 * unfinished tail for a later call until EscWaitMs has passed since lastInputMs. EscWaitLeftMs
 * works from the same two values, so a caller's wait ends when that tail is due. FollowMouseDriver
 * sets the flag that lets mouse reports through.
 */
#include "display/terminal/input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string_view>

#include "display/terminal/keydecode.h"
#include "pc/host_clock.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace display {

namespace {

bool Handle(TermInputState& input, const TermInput& in, TermAnswers& answers) {
    switch (in.kind) {
        case TermInputKind::Key:
            pc::PushKey(in.key.ch, in.key.scan);
            return true;
        case TermInputKind::Mouse:
            // Reports still pending after the switch-off are dropped here.
            if (!input.mouseReporting) return false;
            ApplyMouseReport(input.mouse, in.mouse);
            return true;
        case TermInputKind::None:
        case TermInputKind::Ignored:
            return false;
        default:
            answers.TakeAnswer(in);
            return false;
    }
}

// One character that Alt with a key from Space to "~" sends where Alt sets
// the eighth bit (bytes C2 A0 to C3 BE).
bool EightBitMetaCharacter(std::string_view bytes) {
    if (bytes.size() != 2) return false;
    auto lead = static_cast<uint8_t>(bytes[0]), next = static_cast<uint8_t>(bytes[1]);
    if (lead == 0xC2) return next >= 0xA0 && next <= 0xBF;
    return lead == 0xC3 && next >= 0x80 && next <= 0xBE;
}

}  // namespace

void StartTermInput(TermInputState& input) {
    input = TermInputState{};
    StartTermMouse(input.mouse);
}

void ReadTermInput(TermInputState& input, int fd) {
    input.lastReadMs = pc::MonotonicMs();
    char buffer[4096];
    for (;;) {
        // fd must be non-blocking: the loop ends only when a read brings no bytes, so a blocking
        // one would wait here.
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            input.pending.append(buffer, static_cast<size_t>(n));
            input.lastInputMs = pc::MonotonicMs();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
}

void NoteTermInputQuiet(TermInputState& input) {
    input.lastReadMs = pc::MonotonicMs();
}

bool DecodeTermInput(TermInputState& input, TermAnswers& answers) {
    bool delivered = false;
    bool flush = pc::MonotonicMs() - input.lastInputMs >= EscWaitMs;
    while (!input.pending.empty()) {
        TermInput in;
        size_t used = DecodeTermInput(input.pending, flush, in);
        if (used == 0) break;
        // Looks at the bytes before erase removes them.
        if (EightBitMetaCharacter(std::string_view(input.pending).substr(0, used)))
            input.eightBitMetaTyped = true;
        input.pending.erase(0, used);
        delivered |= Handle(input, in, answers);
    }
    return delivered;
}

int64_t EscWaitLeftMs(const TermInputState& input, int64_t nowMs, int64_t limitMs) {
    if (input.pending.empty()) return limitMs;
    // Last input at 1000, now 1015, limit 50: 5 ms are left. Overdue input gives a negative
    // result.
    return std::min<int64_t>(limitMs, input.lastInputMs + EscWaitMs - nowMs);
}

bool FollowMouseDriver(TermInputState& input, std::string& out) {
    const pc::MouseState& mouse = pc::Mouse();
    bool reporting = mouse.installed && mouse.reset;
    if (reporting == input.mouseReporting) return false;
    out += reporting ? MouseReportsOn : MouseReportsOff;
    input.mouseReporting = reporting;
    // Must come before StartTermMouse, which clears the held mask; otherwise the driver would keep
    // those buttons down.
    if (!reporting) ReleaseHeldButtons(input.mouse);
    StartTermMouse(input.mouse);
    return true;
}

void StopTermInput(TermInputState& input) {
    if (input.mouseReporting) ReleaseHeldButtons(input.mouse);
}

}  // namespace display
