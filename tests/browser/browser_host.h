// A host for the browser's in-process tests: the headless backend's key
// script on a virtual clock (10 ms a poll, tones and pauses by their
// length), snapshots kept in memory, tones recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "display/key_script.h"
#include "display/screen_dump.h"
#include "pc/host.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

namespace browser_test {

class BrowserHost : public pc::Host {
  public:
    // A script in the LUMI_KEYS form; a bad script fails the test.
    void Script(const std::string& keys, int64_t startOfDayMs = 12 * 3600 * 1000) {
        std::string error;
        script_ = display::KeyScript();
        next_ = 0;
        EXPECT_TRUE(display::ParseKeyScript(keys, script_, error)) << error;
        startMs_ = startOfDayMs;
        nowMs = 0;
        exhausted = false;
    }

    void Poll(int) override {
        nowMs += 10;
        while (next_ < script_.events.size() && script_.events[next_].atMs <= nowMs) {
            const display::ScriptEvent& e = script_.events[next_++];
            switch (e.kind) {
                case display::ScriptEventKind::Keys:
                    for (const pc::KeyPair& k : e.keys) pc::PushKey(k.ch, k.scan);
                    break;
                case display::ScriptEventKind::MouseMove:
                    pc::MouseMove(e.dx * 8, e.dy * 8);
                    break;
                case display::ScriptEventKind::MouseButton:
                    pc::MouseButton(e.button, e.down);
                    break;
                case display::ScriptEventKind::Snap:
                    snaps[e.name] = display::CaptureScreen();
                    break;
            }
        }
        // A browser still waiting long after the script ended gets Esc keys,
        // so a wrong wait fails the test instead of hanging it.
        if (next_ == script_.events.size() && nowMs > script_.endMs + 10000) {
            exhausted = true;
            if (pc::KeyBufferEmpty()) pc::PushKey(27, 1);
        }
    }
    int64_t LocalTimeMs() override { return startMs_ + nowMs; }
    void Tone(int frequency, int ms) override {
        tones.emplace_back(frequency, ms);
        nowMs += ms;
    }
    void Delay(int ms) override { nowMs += ms; }
    void Bell() override {}
    void Trace(std::string_view) override {}
    void ConsoleOutput(std::string_view) override {}
    void ConsoleCleared() override {}
    void Finish(int) override {}

    bool ScriptDone() const { return next_ == script_.events.size(); }

    int64_t nowMs = 0;
    bool exhausted = false;
    std::vector<std::pair<int, int>> tones;
    std::map<std::string, display::ScreenImage> snaps;

  private:
    display::KeyScript script_;
    size_t next_ = 0;
    int64_t startMs_ = 0;
};

}  // namespace browser_test
