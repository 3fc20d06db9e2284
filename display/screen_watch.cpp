#include "display/screen_watch.h"

#include <algorithm>
#include <cstring>

#include "display/screen_picture.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace display {

void StartScreenWatch(ScreenWatch& watch) {
    watch = ScreenWatch{};
}

void PresentScreen(ScreenWatch& watch, ScreenOutput& output) {
    const pc::VideoState& video = pc::Video();
    if (video.modeSets != watch.modeSets) {
        watch.modeSets = video.modeSets;
        output.ModeSet();
    }
    if (pc::IsTextMode()) {
        output.ShowText(TextChanged(watch));
        return;
    }
    // The picture is compared only once the output can draw it, so the
    // first picture it draws counts as changed.
    if (!output.PictureReady()) return;
    output.ShowPicture(GraphicsChanged(watch.graphics));
}

// A true result also updates the snapshot, so asking twice in a row reports a change once.
bool TextChanged(ScreenWatch& watch) {
    const pc::VideoState& video = pc::Video();
    const pc::MouseState& mouse = pc::Mouse();
    size_t textBytes =
        static_cast<size_t>(std::clamp(video.rows, 0, pc::MaxTextRows)) * pc::TextColumns * 2;
    // The cursor and mouse state alter the display without touching text memory. Keeping all as
    // int leaves no padding bytes to upset memcmp.
    int facts[] = {video.mode,        video.rows,       video.cursorCol,        video.cursorRow,
                   video.cursorStart, video.cursorEnd,  pc::MouseCursorShown(), mouse.x,
                   mouse.y,           mouse.cursorType, mouse.screenMask,       mouse.cursorMask};
    std::vector<uint8_t>& snapshot = watch.text;
    size_t size = textBytes + sizeof facts;
    // Compared first, copied only when different: an idle screen costs reads only.
    bool changed = snapshot.size() != size ||
                   std::memcmp(snapshot.data(), video.text, textBytes) != 0 ||
                   std::memcmp(snapshot.data() + textBytes, facts, sizeof facts) != 0;
    if (changed) {
        snapshot.resize(size);
        std::memcpy(snapshot.data(), video.text, textBytes);
        std::memcpy(snapshot.data() + textBytes, facts, sizeof facts);
    }
    return changed;
}

void StartPresentPace(PresentPace& pace) {
    pace = PresentPace{};
}

bool PresentDue(PresentPace& pace, int64_t nowMs) {
    if (nowMs - pace.lastMs >= PresentIntervalMs) return true;
    // Held only if the last present sent something; otherwise PresentWaitMs keeps the caller's
    // full limit.
    if (pace.sent) pace.held = true;
    return false;
}

void PresentDone(PresentPace& pace, int64_t nowMs, bool sent) {
    pace.lastMs = nowMs;
    pace.held = false;
    pace.sent = sent;
    // What the program drew is out: its next key test need not wait for it.
    if (sent) pc::NoteScreenShown();
}

int64_t PresentWaitMs(const PresentPace& pace, int64_t nowMs, int64_t limitMs) {
    if (!pace.held) return limitMs;
    // What is left of the interval; zero or negative once it has passed.
    return std::min<int64_t>(limitMs, pace.lastMs + PresentIntervalMs - nowMs);
}

void PresentAtOnce(PresentPace& pace) {
    // Puts the last present far back: at clock 50 the elapsed time reads 1050 ms.
    pace.lastMs = -1000;
}

}  // namespace display
