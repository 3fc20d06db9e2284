// A host for the PC's own tests: a fake clock, a record of what the PC asked.
#pragma once

#include <string>
#include <vector>

#include "pc/host.h"

namespace pctest {

class RecordingHost : public pc::Host {
  public:
    void Poll(int waitMs) override {
        polls.push_back(waitMs);
        nowMs += 10;
    }
    int64_t LocalTimeMs() override { return nowMs; }
    void Tone(int, int ms) override { nowMs += ms; }
    void Delay(int ms) override { nowMs += ms; }
    void Bell() override { ++bells; }
    void Trace(std::string_view line) override { trace.emplace_back(line); }
    void ConsoleOutput(std::string_view bytes) override { console += bytes; }
    void ConsoleCleared() override { ++clears; }
    void Finish(int code) override { finishedWith = code; }

    std::vector<int> polls;
    int64_t nowMs = 0;
    int bells = 0;
    int clears = 0;
    int finishedWith = -1;
    std::vector<std::string> trace;
    std::string console;
};

}  // namespace pctest
