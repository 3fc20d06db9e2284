// A host for in-process tests on the headless backend's timeline: a key
// script (the LUMI_KEYS form, or steps a test writes) handed to the PC on
// the virtual clock, snapshots kept in memory, and all RecordingHost keeps.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "display/key_script.h"
#include "display/screen_dump.h"
#include "pc/keyboard.h"
#include "tests/support/recording_host.h"

namespace testsupport {

class ScriptHost : public RecordingHost {
  public:
    // A script in the LUMI_KEYS form in place of the steps so far, on a
    // clock that starts again at startOfDayMs; a bad script fails the test.
    void Script(const std::string& keys, int64_t startOfDayMs = 12 * 3600 * 1000);

    // Steps a test writes: each comes afterMs after the one before it (the
    // first after start-up), also when added while the program runs.
    ScriptHost& Key(uint8_t ch, uint8_t scan = 0, int afterMs = display::TokenGapMs);
    ScriptHost& Extended(uint8_t scan, int afterMs = display::TokenGapMs) {
        return Key(0, scan, afterMs);
    }
    // One key per character, a gap apart.
    ScriptHost& Text(const char* text);
    // Motion in text cells, 8 mouse pixels each.
    ScriptHost& Move(int dxCells, int dyCells, int afterMs = display::TokenGapMs);
    ScriptHost& Press(int button, int afterMs = display::TokenGapMs);
    ScriptHost& Release(int button, int afterMs = display::TokenGapMs);
    ScriptHost& Click(int button) { return Press(button).Release(button, display::ClickHoldMs); }
    // Anything else the user does at one moment (two buttons at once).
    ScriptHost& Then(int afterMs, std::function<void()> action);

    // Moves the clock on and hands over what is due. A program still
    // waiting long after the script ended gets Esc keys, so a wrong wait
    // fails the test instead of hanging it.
    void Poll(int waitMs) override;

    bool ScriptDone() const { return next_ == steps_.size(); }

    bool exhausted = false;  // the script ran out and Esc keys were sent
    std::map<std::string, display::ScreenImage> snaps;

  private:
    // A step is a script event, or a test's own action at that time.
    struct Step {
        display::ScriptEvent event;
        std::function<void()> action;
    };
    ScriptHost& Add(int afterMs, display::ScriptEvent event, std::function<void()> action = {});
    void Deliver(const display::ScriptEvent& event);

    std::vector<Step> steps_;  // in delivery order
    size_t next_ = 0;
    int64_t endMs_ = 0;  // when the script is used up
    display::PendingKeys pendingKeys_;
};

}  // namespace testsupport
