// The BIOS keyboard buffer of (character, scan code) pairs. An extended key
// has character 0 and its scan code.
#pragma once

#include <cstdint>

namespace pc {

struct KeyPair {
    uint8_t ch = 0;
    uint8_t scan = 0;
};

inline constexpr int KeyBufferSize = 32;

struct KeyboardState {
    KeyPair buffer[KeyBufferSize];
    int head = 0, count = 0;
    bool breakPending = false;  // Ctrl-C or Ctrl-Break typed
};

void StartKeyboard();
KeyboardState& Keyboard();

// The backends' side: a key typed. A full buffer drops it. Ctrl-C
// (character 3) also raises the break flag the console looks at.
void PushKey(uint8_t ch, uint8_t scan);
// The programs' side (interrupt 16h functions 1 and 0). The test polls the
// host and, when nothing is there, lets it wait up to 10 ms.
bool BiosKeyWaiting();
KeyPair BiosReadKey();
// The buffer as it is, without polling.
bool KeyBufferEmpty();
// Takes the break flag (and the Ctrl-C key itself) when set.
bool TakeBreak();

}  // namespace pc
