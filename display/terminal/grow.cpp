/*
 * A small state machine over TermGrow that does no I/O: callers pass in the clock and window size,
 * and send the bytes it produces. A reported size must be recorded before GrowBeforePresent can
 * request a larger one. That request starts a wait, which GrowSizeSeen ends early or a later
 * GrowBeforePresent ends by timeout.
 */
#include "display/terminal/grow.h"

#include <algorithm>

#include "pc/settings.h"
#include "pc/video.h"

namespace display {

namespace {

std::string SizeBytes(int rows, int cols) {
    return "\x1b[8;" + std::to_string(rows) + ';' + std::to_string(cols) + 't';
}

bool Starts(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool AskTextArea(const WindowSize& size, const std::string& term, bool insideTmux) {
    if (insideTmux || Starts(term, "screen") || Starts(term, "tmux")) return false;
    return size.cols < pc::TextColumns || size.rows < pc::PcSettings{}.screenRows;
}

void TextAreaAsked(TermGrow& grow, int64_t nowMs) {
    grow.asked = true;
    grow.answerDue = true;
    grow.askedMs = nowMs;
}

void TakeTextArea(TermGrow& grow, const TermInput& answer) {
    // Once a request is out, a report could carry the grown size and overwrite the one to give
    // back.
    if (!grow.asked || grow.requested || answer.cols <= 0 || answer.rows <= 0) return;
    grow.cols = answer.cols;
    grow.rows = answer.rows;
}

void TakeStartAttributes(TermGrow& grow) {
    grow.answerDue = false;
}

GrowWait GrowBeforePresent(TermGrow& grow, int needCols, int needRows, int64_t nowMs,
                           std::string& out) {
    if (!grow.asked) return GrowWait::None;
    // A late answer still grows the window, at a present after it.
    if (grow.answerDue) return nowMs < grow.askedMs + GrowWaitMs ? GrowWait::Hold : GrowWait::None;
    if (grow.requested) {
        // After the wait, a window that stayed small is not asked again, so presents go ahead.
        if (!grow.awaited) return GrowWait::None;
        if (nowMs < grow.requestedMs + GrowWaitMs) return GrowWait::Hold;
        grow.awaited = false;
        return GrowWait::Ended;
    }
    if (grow.cols <= 0 || grow.rows <= 0) return GrowWait::None;
    // For example, a 100 x 20 terminal needing 80 x 25 is asked for 100 x 25.
    int cols = std::max(grow.cols, needCols), rows = std::max(grow.rows, needRows);
    // The terminal says it is large enough already: there is nothing to ask.
    if (cols == grow.cols && rows == grow.rows) return GrowWait::None;
    out += SizeBytes(rows, cols);
    grow.requested = true;
    grow.awaited = true;
    grow.wantCols = cols;
    grow.wantRows = rows;
    grow.requestedMs = nowMs;
    return GrowWait::Hold;
}

int64_t GrowWaitLeftMs(const TermGrow& grow, int64_t nowMs, int64_t limitMs) {
    // Negative once the deadline has passed: asked at 1000, now 1250 gives -50, so the caller
    // clamps it before polling.
    if (grow.answerDue) return std::min<int64_t>(limitMs, grow.askedMs + GrowWaitMs - nowMs);
    if (grow.awaited) return std::min<int64_t>(limitMs, grow.requestedMs + GrowWaitMs - nowMs);
    return limitMs;
}

void GrowSizeSeen(TermGrow& grow, const WindowSize& size) {
    // A window larger than requested also ends the wait, though GiveBackBytes then leaves its size
    // alone.
    if (grow.awaited && size.cols >= grow.wantCols && size.rows >= grow.wantRows)
        grow.awaited = false;
}

std::string GiveBackBytes(const TermGrow& grow, const WindowSize& size) {
    // A terminal takes its bytes in order: a grow still on its way is undone too.
    bool grown = grow.awaited || (size.cols == grow.wantCols && size.rows == grow.wantRows);
    if (!grow.requested || !grown) return std::string();
    return SizeBytes(grow.rows, grow.cols);
}

void GrowGivenBack(TermGrow& grow, const WindowSize& size) {
    // Tested before the flags are cleared, since the result depends on them. The recorded cols and
    // rows stay, so the next request needs no new query.
    if (GiveBackBytes(grow, size).empty()) return;
    grow.requested = false;
    grow.awaited = false;
}

}  // namespace display
