#include "pc/keyboard.h"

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

void PushKey(uint8_t ch, uint8_t scan) {
    if (ch == 3) keyboard.breakPending = true;
    if (keyboard.count >= KeyBufferSize) return;
    int tail = (keyboard.head + keyboard.count) % KeyBufferSize;
    keyboard.buffer[tail] = KeyPair{ch, scan};
    ++keyboard.count;
}

bool KeyBufferEmpty() {
    return keyboard.count == 0;
}

bool BiosKeyWaiting() {
    TheHost().Poll(keyboard.count == 0 ? 10 : 0);
    return keyboard.count > 0;
}

KeyPair BiosReadKey() {
    while (keyboard.count == 0) TheHost().Poll(10);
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
