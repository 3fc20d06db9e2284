#include "display/terminal/negotiation.h"

#include "display/terminal/kitty.h"
#include "pc/host_clock.h"

namespace display {

namespace {

bool Starts(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

void Choose(FormatNegotiation& negotiation) {
    negotiation.format = ChooseFormat(negotiation.hints, negotiation.answers);
    negotiation.chosen = true;
}

}  // namespace

bool AskTerminalForGraphics(const GraphicsHints& hints) {
    return hints.way == PictureFormat::Auto;
}

bool AskTerminalForKitty(const GraphicsHints& hints) {
    // The Linux console would print the query as text; tmux and screen
    // take the sequence as the window's new title.
    const std::string& term = hints.term;
    return AskTerminalForGraphics(hints) && term != "linux" && !Starts(term, "linux-") &&
           !Starts(term, "screen") && !Starts(term, "tmux");
}

PictureFormat ChooseFormat(const GraphicsHints& hints, const GraphicsAnswers& answers) {
    // A format the setting names is the format.
    if (hints.way != PictureFormat::Auto) return hints.way;
    if (answers.kitty) return PictureFormat::Kitty;
    // A terminal that answered for itself (tmux inside kitty, say) is no
    // kitty whatever the environment it inherited says.
    if (!answers.answered &&
        (hints.kittyWindow || hints.term == "xterm-kitty" || hints.term == "xterm-ghostty"))
        return PictureFormat::Kitty;
    const std::string& program = hints.termProgram;
    if (program == "iTerm.app" || program == "WezTerm" || program == "mintty" ||
        Starts(hints.term, "mintty"))
        return PictureFormat::Iterm;
    if (answers.sixel) return PictureFormat::Sixel;
    return PictureFormat::Symbols;
}

bool NegotiateFormat(FormatNegotiation& negotiation, TermDisplay& display) {
    if (negotiation.chosen) return true;
    bool ask = AskTerminalForGraphics(negotiation.hints);
    if (ask && !negotiation.asked) {
        // The attributes come last: a terminal answers in order, so once
        // they are in, a kitty answer would have come before them.
        std::string query;
        if (display.size.width <= 0 || display.size.height <= 0) query += WindowPixelsQuery;
        query += GraphicsLimitQuery;
        query += CellPixelsQuery;
        negotiation.pixelsAsked = true;
        if (AskTerminalForKitty(negotiation.hints)) query += KittyQuery;
        AskTerminal(display, query + "\x1b[c");
        negotiation.asked = true;
        return false;
    }
    if (ask && pc::MonotonicMs() - display.askedMs < AnswerWaitMs) return false;
    // Nothing to ask, or no answer in time: the environment decides.
    Choose(negotiation);
    return true;
}

bool TakeFormatAnswer(FormatNegotiation& negotiation, const TermInput& answer) {
    if (answer.kind == TermInputKind::KittyGraphics) {
        negotiation.answers.kitty = negotiation.answers.kitty || answer.ok;
    } else if (answer.kind == TermInputKind::DeviceAttributes && negotiation.asked &&
               !negotiation.chosen) {
        negotiation.answers.answered = true;
        negotiation.answers.sixel = answer.sixel;
        Choose(negotiation);
        return true;
    }
    return false;
}

}  // namespace display
