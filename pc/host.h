// What the PC needs from the world around it. A backend (display/) implements
// it; the PC calls it and never knows which backend runs.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc {

class Host {
  public:
    virtual ~Host() = default;

    // The program looked for input (a key-pending test, a mouse query).
    // The host may present the screen, hands any input it has to the
    // keyboard and the mouse, and waits up to waitMs when it has none,
    // ending the wait as soon as input comes (waits grow to 200 ms while a
    // program spins on an empty keyboard, so a key must not sit them out).
    virtual void Poll(int waitMs) = 0;

    // Local time in milliseconds since 1970-01-01 00:00 local time.
    virtual int64_t LocalTimeMs() = 0;

    // Speaker tone and pause; each call lasts that long.
    virtual void Tone(int frequency, int ms) = 0;
    virtual void Delay(int ms) = 0;
    // The console's bell character.
    virtual void Bell() = 0;

    // One line for the trace (tones, mode sets, program executions).
    virtual void Trace(std::string_view line) = 0;

    // Bytes the console layer teletyped, as written (CP437).
    virtual void ConsoleOutput(std::string_view bytes) = 0;
    // The console cleared the screen.
    virtual void ConsoleCleared() = 0;

    // The program ends: present the last screen, write dumps, put the
    // terminal back. Called once, before the process exits.
    virtual void Finish(int exitCode) = 0;
};

// A host for unit tests and tools: real clock, no input, no sound.
class NullHost : public Host {
  public:
    void Poll(int) override {}
    int64_t LocalTimeMs() override;
    void Tone(int, int) override {}
    void Delay(int) override {}
    void Bell() override {}
    void Trace(std::string_view) override {}
    void ConsoleOutput(std::string_view) override {}
    void ConsoleCleared() override {}
    void Finish(int) override {}
};

}  // namespace pc
