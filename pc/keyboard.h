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

// A key test that finds nothing lets the host wait: first ShortKeyWaitMs,
// twice as long at each further empty test up to LongestKeyWaitMs, and
// short again once input comes. The first empty test after the start and
// after each present that showed something does not wait: a program that
// tests the keyboard before it draws draws at once, and one that keeps
// testing keeps its back-off. While the program reads the time of day
// (within ClockWatchMs), a wait ends at the next ClockMarkMs mark of it.
inline constexpr int ShortKeyWaitMs = 10;
inline constexpr int LongestKeyWaitMs = 200;
inline constexpr int ClockMarkMs = 50;
inline constexpr int ClockWatchMs = 1000;
// Mouse queries with no key test between them (a wait for a button to go
// up) start to wait as key tests do after this many.
inline constexpr int MouseQueriesBeforeWait = 8;

struct KeyboardState {
    KeyPair buffer[KeyBufferSize];
    int head = 0, count = 0;
    bool breakPending = false;        // Ctrl-C or Ctrl-Break typed
    int nextWaitMs = ShortKeyWaitMs;  // what the next empty key test may wait
    bool shownSinceTest = true;       // started or presented since the last empty key test
    int mouseQueriesInARow = 0;       // since the last key test
    int64_t clockReadMs = INT64_MIN;  // local time when the program last read the time of day
};

void StartKeyboard();
KeyboardState& Keyboard();

// The backends' side: a key typed. A full buffer drops it. Ctrl-C
// (character 3) also raises the break flag the console looks at.
void PushKey(uint8_t ch, uint8_t scan);
// Input came (a key, mouse motion, a button): the next waits are short.
void NoteInput();
// A backend showed a changed screen: the next empty key test does not wait.
void NoteScreenShown();
// The program read the time of day at localMs: it may be watching the clock.
void NoteClockRead(int64_t localMs);
// The wait for a key test that finds nothing: the growing wait, cut at the
// next mark of the time of day while the program watches the clock, so it
// sees each new second as it comes. Each call counts as one empty test.
int EmptyKeyTestWaitMs();
// The wait for a mouse query (int 33h functions 3, 5, 6): none while key
// tests come between the queries, as in a wait for a key or a click.
int MouseQueryWaitMs();
// The programs' side (interrupt 16h functions 1 and 0). The test polls the
// host and, when nothing is there, lets it wait EmptyKeyTestWaitMs.
bool BiosKeyWaiting();
KeyPair BiosReadKey();
// The buffer as it is, without polling.
bool KeyBufferEmpty();
// Takes the break flag (and the Ctrl-C key itself) when set.
bool TakeBreak();

}  // namespace pc
