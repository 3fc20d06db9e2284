// A host for the toolkit's tests: a fake clock that moves 10 ms at every poll
// and by the length of every tone and pause, and a script of keys, mouse
// motion and buttons handed to the PC on that clock.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace textscreen_test {

class ScriptHost : public pc::Host {
  public:
    // Each step comes afterMs after the one before it (the first after start).
    ScriptHost& Key(uint8_t ch, uint8_t scan = 0, int afterMs = 50) {
        return Then(afterMs, [ch, scan] { pc::PushKey(ch, scan); });
    }
    ScriptHost& Extended(uint8_t scan, int afterMs = 50) { return Key(0, scan, afterMs); }
    ScriptHost& Text(const char* text) {
        for (const char* p = text; *p; ++p) Key(static_cast<uint8_t>(*p));
        return *this;
    }
    // Motion in text cells, 8 mouse pixels each.
    ScriptHost& Move(int dxCells, int dyCells, int afterMs = 50) {
        return Then(afterMs, [dxCells, dyCells] { pc::MouseMove(dxCells * 8, dyCells * 8); });
    }
    ScriptHost& Press(int button, int afterMs = 50) {
        return Then(afterMs, [button] { pc::MouseButton(button, true); });
    }
    ScriptHost& Release(int button, int afterMs = 50) {
        return Then(afterMs, [button] { pc::MouseButton(button, false); });
    }
    ScriptHost& Click(int button) { return Press(button).Release(button, 100); }
    ScriptHost& Then(int afterMs, std::function<void()> action) {
        lastDueMs_ += afterMs;
        steps_.push_back({lastDueMs_, std::move(action)});
        return *this;
    }

    void Poll(int) override {
        ++polls;
        nowMs += 10;
        while (next_ < steps_.size() && steps_[next_].dueMs <= nowMs) steps_[next_++].action();
        // A program still waiting long after the script ended gets an Esc,
        // so a wrong wait fails the test instead of hanging it.
        if (next_ == steps_.size() && nowMs > lastDueMs_ + 10000 && !exhausted) {
            exhausted = true;
            pc::PushKey(27, 1);
        }
    }
    int64_t LocalTimeMs() override { return nowMs; }
    void Tone(int frequency, int ms) override {
        tones.emplace_back(frequency, ms);
        nowMs += ms;
    }
    void Delay(int ms) override {
        delays.push_back(ms);
        nowMs += ms;
    }
    void Bell() override {}
    void Trace(std::string_view) override {}
    void ConsoleOutput(std::string_view) override {}
    void ConsoleCleared() override {}
    void Finish(int) override {}

    bool ScriptDone() const { return next_ == steps_.size(); }

    int64_t nowMs = 0;
    int polls = 0;
    bool exhausted = false;
    std::vector<std::pair<int, int>> tones;
    std::vector<int> delays;

  private:
    struct Step {
        int64_t dueMs;
        std::function<void()> action;
    };
    std::vector<Step> steps_;
    size_t next_ = 0;
    int64_t lastDueMs_ = 0;
};

}  // namespace textscreen_test
