// A host on a virtual clock that records what the PC asked of it: the clock
// moves 10 ms at every poll and by the length of every tone and pause.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/host.h"

namespace testsupport {

class RecordingHost : public pc::Host {
  public:
    void Poll(int waitMs) override {
        polls.push_back(waitMs);
        nowMs += 10;
    }
    int64_t LocalTimeMs() override { return startMs + nowMs; }
    void Tone(int frequency, int ms) override {
        tones.emplace_back(frequency, ms);
        nowMs += ms;
    }
    void Delay(int ms) override {
        delays.push_back(ms);
        nowMs += ms;
    }
    void Bell() override { ++bells; }
    void Trace(std::string_view line) override { trace.emplace_back(line); }
    void ConsoleOutput(std::string_view bytes) override { console += bytes; }
    void ConsoleCleared() override { ++clears; }
    void Finish(int code) override { finishedWith = code; }

    int64_t startMs = 0;                     // the local time of the start
    int64_t nowMs = 0;                       // virtual milliseconds since then
    std::vector<int> polls;                  // the wait each poll allowed
    std::vector<std::pair<int, int>> tones;  // frequency, milliseconds
    std::vector<int> delays;
    int bells = 0;
    int clears = 0;
    int finishedWith = -1;
    std::vector<std::string> trace;
    std::string console;
};

}  // namespace testsupport
