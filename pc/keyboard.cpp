/*
 * Keeps typed keys in one ring and decides how long the host may wait when nobody types. Backends
 * add keys with PushKey; BiosKeyWaiting and BiosReadKey first let the host poll, then look at the
 * ring. Key tests and long runs of mouse queries share one back-off, which NoteInput makes short
 * again.
 */
#include "pc/keyboard.h"

#include <algorithm>

#include "pc/pc.h"

namespace pc {

namespace {
KeyboardState keyboard;
}

void StartKeyboard() {
    keyboard = KeyboardState{};
}

KeyboardState& Keyboard() {
    return keyboard;
}

// The break flag goes up before the check for room, so Ctrl-C gets through even when the ring is
// full and the key itself is dropped.
void PushKey(uint8_t ch, uint8_t scan) {
    NoteInput();
    if (ch == 3) keyboard.breakPending = true;
    if (keyboard.count >= KeyBufferSize) return;
    // With head 30 and 5 keys waiting, the new one goes to slot 35 % 32 = 3.
    int tail = (keyboard.head + keyboard.count) % KeyBufferSize;
    keyboard.buffer[tail] = KeyPair{ch, scan};
    ++keyboard.count;
}

bool KeyBufferEmpty() {
    return keyboard.count == 0;
}

void NoteInput() {
    keyboard.nextWaitMs = ShortKeyWaitMs;
}

void NoteScreenShown() {
    keyboard.shownSinceTest = true;
}

void NoteClockRead(int64_t localMs) {
    keyboard.clockReadMs = localMs;
}

int EmptyKeyTestWaitMs() {
    if (keyboard.shownSinceTest) {
        keyboard.shownSinceTest = false;
        return 0;
    }
    int wait = keyboard.nextWaitMs;
    // Successive waits run 10, 20, 40, 80, 160, then 200 ms.
    keyboard.nextWaitMs = std::min(wait * 2, LongestKeyWaitMs);
    int64_t now = TheHost().LocalTimeMs();
    if (keyboard.clockReadMs == INT64_MIN || now - keyboard.clockReadMs >= ClockWatchMs)
        return wait;
    // Every second of the time of day starts on a mark, so no wait hides one.
    int64_t sinceMark = now % ClockMarkMs;
    // The remainder of a negative time is negative; this brings it back to 0 to 49. At 1230 ms it
    // is 30, so the wait is at most 20.
    if (sinceMark < 0) sinceMark += ClockMarkMs;
    return std::min(wait, ClockMarkMs - static_cast<int>(sinceMark));
}

int MouseQueryWaitMs() {
    if (++keyboard.mouseQueriesInARow <= MouseQueriesBeforeWait) return 0;
    return EmptyKeyTestWaitMs();
}

bool BiosKeyWaiting() {
    keyboard.mouseQueriesInARow = 0;
    TheHost().Poll(keyboard.count == 0 ? EmptyKeyTestWaitMs() : 0);
    return keyboard.count > 0;
}

KeyPair BiosReadKey() {
    keyboard.mouseQueriesInARow = 0;
    while (keyboard.count == 0) TheHost().Poll(EmptyKeyTestWaitMs());
    KeyPair k = keyboard.buffer[keyboard.head];
    keyboard.head = (keyboard.head + 1) % KeyBufferSize;
    --keyboard.count;
    return k;
}

bool TakeBreak() {
    if (!keyboard.breakPending) return false;
    keyboard.breakPending = false;
    // The Ctrl-C itself does not stay behind as a key.
    for (int i = 0; i < keyboard.count; ++i) {
        int at = (keyboard.head + i) % KeyBufferSize;
        if (keyboard.buffer[at].ch != 3) continue;
        // Later keys move up one slot, so their order stays.
        for (int j = i; j + 1 < keyboard.count; ++j) {
            keyboard.buffer[(keyboard.head + j) % KeyBufferSize] =
                keyboard.buffer[(keyboard.head + j + 1) % KeyBufferSize];
        }
        --keyboard.count;
        break;
    }
    return true;
}

}  // namespace pc
