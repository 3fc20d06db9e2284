/*
 * Plays scripted keys, mouse events and test callbacks into the PC as the virtual clock reaches
 * their times. Script replaces the steps with a parsed text and resets the clock, Add and its
 * wrappers append steps after the current end, and Poll moves the clock and then runs whatever is
 * due.
 */
#include "tests/support/script_host.h"

#include <gtest/gtest.h>

#include <utility>

#include "pc/mouse.h"

namespace testsupport {

namespace {

constexpr uint8_t EscChar = 27, EscScan = 1;

}  // namespace

void ScriptHost::Script(const std::string& keys, int64_t startOfDayMs) {
    display::KeyScript script;
    std::string error;
    EXPECT_TRUE(display::ParseKeyScript(keys, script, error)) << error;
    steps_.clear();
    for (display::ScriptEvent& event : script.events) steps_.push_back({std::move(event), {}});
    next_ = 0;
    // Steps added later count from the script's own end.
    endMs_ = script.endMs;
    pendingKeys_.clear();
    startMs = startOfDayMs;
    nowMs = 0;
    exhausted = false;
}

ScriptHost& ScriptHost::Add(int afterMs, display::ScriptEvent event, std::function<void()> action) {
    // Delays add up: after an end of 0, steps added with 100 and 50 fall due at 100 and 150.
    endMs_ += afterMs;
    event.atMs = endMs_;
    steps_.push_back({std::move(event), std::move(action)});
    return *this;
}

ScriptHost& ScriptHost::Key(uint8_t ch, uint8_t scan, int afterMs) {
    display::ScriptEvent event;
    event.kind = display::ScriptEventKind::Keys;
    event.keys.push_back({ch, scan});
    return Add(afterMs, std::move(event));
}

ScriptHost& ScriptHost::Text(const char* text) {
    for (const char* p = text; *p; ++p) Key(static_cast<uint8_t>(*p));
    return *this;
}

ScriptHost& ScriptHost::Move(int dxCells, int dyCells, int afterMs) {
    display::ScriptEvent event;
    event.kind = display::ScriptEventKind::MouseMove;
    event.dx = dxCells;
    event.dy = dyCells;
    return Add(afterMs, std::move(event));
}

ScriptHost& ScriptHost::Press(int button, int afterMs) {
    display::ScriptEvent event;
    event.kind = display::ScriptEventKind::MouseButton;
    event.button = button;
    event.down = true;
    return Add(afterMs, std::move(event));
}

ScriptHost& ScriptHost::Release(int button, int afterMs) {
    display::ScriptEvent event;
    event.kind = display::ScriptEventKind::MouseButton;
    event.button = button;
    event.down = false;
    return Add(afterMs, std::move(event));
}

ScriptHost& ScriptHost::Then(int afterMs, std::function<void()> action) {
    // The blank event only carries the time, since Poll runs the action in place of delivering it.
    return Add(afterMs, display::ScriptEvent(), std::move(action));
}

void ScriptHost::Poll(int waitMs) {
    RecordingHost::Poll(waitMs);
    // Keys held over go in before those of newly due steps, which keeps them in order.
    display::PushPendingKeys(pendingKeys_);
    while (next_ < steps_.size() && steps_[next_].event.atMs <= nowMs) {
        // A copy, and advanced first: a test's action may add steps or poll.
        Step step = steps_[next_++];
        if (step.action)
            step.action();
        else
            Deliver(step.event);
    }
    // Once the script has been over for ExhaustedAfterMs, Esc is pushed at each poll that finds
    // the key buffer empty, so keys do not pile up.
    if (ScriptDone() && nowMs > endMs_ + display::ExhaustedAfterMs) {
        exhausted = true;
        if (pc::KeyBufferEmpty()) pc::PushKey(EscChar, EscScan);
    }
}

void ScriptHost::Deliver(const display::ScriptEvent& event) {
    // An event that DeliverToPc does not take is a request for a screen capture; a repeated name
    // replaces the earlier capture.
    if (!display::DeliverToPc(event, pendingKeys_)) snaps[event.name] = display::CaptureScreen();
}

}  // namespace testsupport
