// The terminal's input adapter: the bytes the tty sends, read without
// waiting and decoded (keydecode) into keys for the BIOS keyboard buffer,
// mouse reports for the driver while the driver is reset, and the
// terminal's answers to our queries for the part that asked them.
#pragma once

#include <cstdint>
#include <string>

#include "display/terminal/keydecode.h"
#include "display/terminal/mouse.h"

namespace display {

// The wait that tells a lone Esc from the start of a sequence.
inline constexpr int EscWaitMs = 20;

// xterm's any-motion mouse reports in SGR form, on and off.
inline constexpr const char* MouseReportsOn = "\x1b[?1000h\x1b[?1003h\x1b[?1006h";
inline constexpr const char* MouseReportsOff = "\x1b[?1006l\x1b[?1003l\x1b[?1000l";

// Where the terminal's answers to our queries go, as decoded (the device
// attributes, the window's pixels, and whatever a new query brings): the
// part that asked reads them, this adapter only hands them on.
class TermAnswers {
  public:
    virtual ~TermAnswers() = default;
    virtual void TakeAnswer(const TermInput& answer) = 0;
};

struct TermInputState {
    std::string pending;      // bytes not decoded yet
    int64_t lastInputMs = 0;  // when bytes last came
    int64_t lastReadMs = -1;  // when the tty was last read, or found empty
    bool mouseReporting = false;
    TermMouseState mouse;
    // A character came that Alt with a printable key gives in 8-bit meta
    // (U+00A0 to U+00FE as UTF-8): Alt-n as "\xc3\xae", say.
    bool eightBitMetaTyped = false;
};

void StartTermInput(TermInputState& input);

// Takes whatever the tty has, without waiting.
void ReadTermInput(TermInputState& input, int fd);
// A wait on the tty ended without input: as good as a read that found nothing.
void NoteTermInputQuiet(TermInputState& input);

// Decodes what was taken so far; a sequence left unfinished for EscWaitMs
// is decided. True when a key or a mouse event reached the PC.
bool DecodeTermInput(TermInputState& input, TermAnswers& answers);

// The longest wait from nowMs that still decides an unfinished sequence
// in time: limitMs when nothing waits.
int64_t EscWaitLeftMs(const TermInputState& input, int64_t nowMs, int64_t limitMs);

// Mouse reports follow the driver: on while it is installed and reset. The
// bytes that switch them go to out; true when they switched.
bool FollowMouseDriver(TermInputState& input, std::string& out);

// The program ends: buttons still held go up.
void StopTermInput(TermInputState& input);

}  // namespace display
