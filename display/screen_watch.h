// The seam between "the PC's screen changed" and "show it", for every
// backend that draws the screen (the terminal and the window): a watch on
// video memory, the planes, the palette, the cursors and the mode, a pace
// for presents, and the interface a backend implements to show a text
// screen and the mode 10h picture.
#pragma once

#include <cstdint>
#include <vector>

namespace display {

// Milliseconds between two presents at the most.
inline constexpr int PresentIntervalMs = 15;

// What a backend implements to show the PC. The PC's state is read where
// it lives (pc::Video(), pc::Mouse(), CapturePicture).
class ScreenOutput {
  public:
    virtual ~ScreenOutput() = default;

    // The video mode was set: whatever is shown is stale.
    virtual void ModeSet() = 0;
    // A text mode: video memory, the hardware cursor and the mouse's text
    // cursor; changed says whether any of them differs from the last call.
    virtual void ShowText(bool changed) = 0;
    // Mode 10h: false while the output cannot draw yet (it waits for the
    // terminal to say what it can show); the picture is not compared then.
    virtual bool PictureReady() = 0;
    // Mode 10h: changed says whether the planes or the palette differ from
    // the last call.
    virtual void ShowPicture(bool changed) = 0;
};

// What the last present was made from.
struct ScreenWatch {
    uint32_t modeSets = 0;
    std::vector<uint8_t> text;      // video memory and the cursors' facts
    std::vector<uint8_t> graphics;  // the visible planes and the palette
};

void StartScreenWatch(ScreenWatch& watch);

// One present: tells output of a mode set, then shows the text screen or
// the picture with whether it changed since the last present.
void PresentScreen(ScreenWatch& watch, ScreenOutput& output);

// Whether anything a text screen is drawn from differs from the last call.
bool TextChanged(ScreenWatch& watch);

// When presents go out: at most one per PresentIntervalMs; one due too
// soon after the last is held, and worth a wake-up only while the screen
// changes (the last present sent something).
struct PresentPace {
    int64_t lastMs = -1000;
    bool held = false;  // a present was due but came too soon after the last
    bool sent = false;  // the last present found something to show
};

void StartPresentPace(PresentPace& pace);

// Whether a present may go out at nowMs; when not, it is held if the
// screen was changing.
bool PresentDue(PresentPace& pace, int64_t nowMs);
// A present began at nowMs and showed something (sent: the keyboard hears
// of it, pc::NoteScreenShown) or nothing.
void PresentDone(PresentPace& pace, int64_t nowMs, bool sent);
// The longest wait from nowMs that still meets a held present: limitMs
// when none is held.
int64_t PresentWaitMs(const PresentPace& pace, int64_t nowMs, int64_t limitMs);
// The next present goes out at once (the window changed).
void PresentAtOnce(PresentPace& pace);

}  // namespace display
