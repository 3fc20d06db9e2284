/*
 * Turns the DOS time into a 12-hour text and writes it at the place and in the colours held in one
 * shared state. The command loop sets that state before it installs the drawing hook.
 */
#include "browser/browser_clock.h"

#include "pc/clock.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/string_helpers.h"

namespace browser {

namespace {

ClockState clock;

pc::ShortString<2> TwoDigits(int n) {
    return textscreen::PadLeft(textscreen::LongToText(n), 2, '0');
}

}  // namespace

void StartClock() {
    clock = ClockState();
}

ClockState& Clock() {
    return clock;
}

pc::ShortString<13> ClockText() {
    pc::DosTime now = pc::GetTime();
    pc::ShortString<13> text;
    const char* suffix;
    if (now.hour < 12) {
        text = textscreen::LongToText(now.hour);
        suffix = " a.m.";
    } else if (now.hour == 12) {
        text = "12";
        suffix = " p.m.";
    } else {
        // Hour 13 gives " 1" and hour 23 gives "11", so the afternoon text keeps one width.
        text = textscreen::PadLeft(textscreen::LongToText(now.hour - 12), 2, ' ');
        suffix = " p.m.";
    }
    text += ':';
    text += TwoDigits(now.minute);
    text += ':';
    text += TwoDigits(now.second);
    text += suffix;
    return text;
}

// The hook passes no arguments, so place and colours come from the shared state.
void DrawClock() {
    textscreen::PutTextAttr(clock.ClockCol, clock.ClockRow,
                            textscreen::MakeAttr(clock.ClockFore, clock.ClockBack), ClockText());
}

void NoIdle() {}

}  // namespace browser
