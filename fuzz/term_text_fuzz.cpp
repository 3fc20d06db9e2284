// libFuzzer target for the text the terminal is sent for the PC's text
// screen: random cells and attributes, cursor, border, mouse cursor and
// terminal, drawn once and then again after changes. The bytes must be
// printable UTF-8 (no character from 80h to 9Fh either) and escape
// sequences the renderer writes, each whole: a CSI (parameters,
// intermediates, a final byte), or an OSC or DCS of printable bytes up to
// its terminator. No other control byte may reach the terminal.
//
// The input: mode, rows, terminal size, capabilities, cursor, border and
// mouse (see below), then the cells of the first screen repeated over it,
// which also say what the second screen changes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/terminal/text.h"
#include "fuzz/fuzz_input.h"
#include "pc/mouse.h"
#include "pc/settings.h"
#include "pc/video.h"

namespace {

constexpr uint8_t Esc = 0x1B;
constexpr uint8_t Bel = 0x07;

__attribute__((no_sanitize("coverage"))) bool Printable(uint8_t b) {
    return b >= 0x20 && b < 0x7F;
}

// An OSC or DCS body from `at` up to its terminator (ST, or BEL for an
// OSC): where it ends, after the terminator.
__attribute__((no_sanitize("coverage"))) size_t StringEnd(std::string_view out, size_t at,
                                                          bool osc) {
    for (; at < out.size(); ++at) {
        auto b = static_cast<uint8_t>(out[at]);
        if (osc && b == Bel) return at + 1;
        if (b == Esc) {
            fuzz::Check(at + 1 < out.size() && out[at + 1] == '\\', "a string ends with ST");
            return at + 2;
        }
        fuzz::Check(Printable(b), "a string's body is printable");
    }
    fuzz::Fail("a string ends before the output does");
}

// "ESC [" at `at`: where the sequence ends, after its final byte.
__attribute__((no_sanitize("coverage"))) size_t CsiEnd(std::string_view out, size_t at) {
    at += 2;
    while (at < out.size() && out[at] >= 0x30 && out[at] <= 0x3F) ++at;
    while (at < out.size() && out[at] >= 0x20 && out[at] <= 0x2F) ++at;
    fuzz::Check(at < out.size() && out[at] >= 0x40 && out[at] <= 0x7E,
                "a CSI ends with its final byte");
    return at + 1;
}

// One UTF-8 character at `at`: where it ends.
__attribute__((no_sanitize("coverage"))) size_t CharacterEnd(std::string_view out, size_t at) {
    auto lead = static_cast<uint8_t>(out[at]);
    if (lead < 0x80) {
        fuzz::Check(Printable(lead), "no control byte outside an escape sequence");
        return at + 1;
    }
    const size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                        : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                       : 0;
    fuzz::Check(need != 0 && at + need <= out.size(), "text is UTF-8");
    char32_t c = lead & (0x7F >> need);
    for (size_t k = 1; k < need; ++k) {
        auto b = static_cast<uint8_t>(out[at + k]);
        fuzz::Check((b & 0xC0) == 0x80, "text is UTF-8");
        c = c << 6 | (b & 0x3F);
    }
    fuzz::Check(c >= (need == 2   ? 0x80u
                      : need == 3 ? 0x800u
                                  : 0x10000u) &&
                    c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF),
                "text is UTF-8 in its shortest form");
    fuzz::Check(c < 0x80 || c > 0x9F, "no C1 control in the text");
    return at + need;
}

// The check is the target's own, not the renderer's: left out of the
// coverage, its compares neither lead the fuzzer nor cost a sixth of the time.
__attribute__((no_sanitize("coverage"))) void CheckTerminalBytes(std::string_view out) {
    for (size_t at = 0; at < out.size();) {
        if (static_cast<uint8_t>(out[at]) != Esc) {
            at = CharacterEnd(out, at);
            continue;
        }
        fuzz::Check(at + 1 < out.size(), "an escape sequence is whole");
        const char kind = out[at + 1];
        if (kind == '[')
            at = CsiEnd(out, at);
        else if (kind == ']' || kind == 'P')
            at = StringEnd(out, at + 2, kind == ']');
        else
            fuzz::Fail("an escape is a CSI, an OSC or a DCS");
    }
}

constexpr uint8_t TextModes[] = {0, 1, 2, 3, 7};
constexpr int TextRows[] = {25, 25, 43, 50};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input{data, size};
    const uint8_t modeByte = input.Byte();
    const uint8_t sizeByte = input.Byte();
    const uint8_t capsByte = input.Byte();

    pc::PcSettings settings;
    settings.videoMode = TextModes[modeByte % std::size(TextModes)];
    settings.screenRows = TextRows[(modeByte >> 4) % std::size(TextRows)];
    pc::StartVideo(settings);
    pc::VideoState& video = pc::Video();
    video.cursorCol = input.Byte() % pc::TextColumns;
    video.cursorRow = input.Byte() % video.rows;
    video.cursorStart = input.Byte();
    video.cursorEnd = input.Byte();
    video.borderColour = input.Byte();
    pc::StartMouse(true);
    pc::MouseState& mouse = pc::Mouse();
    const uint8_t mouseByte = input.Byte();
    mouse.showCounter = (mouseByte & 1) ? 0 : -1;
    mouse.x = static_cast<int>(input.Word() % 640);
    mouse.y = static_cast<int>(input.Word() % 400);
    mouse.screenMask = static_cast<uint16_t>(input.Word());
    mouse.cursorMask = static_cast<uint16_t>(input.Word());

    display::TermCaps caps;
    caps.colours = (capsByte & 3) == 0 ? 8 : (capsByte & 3) == 1 ? 16 : 256;
    caps.trueColour = (capsByte & 4) != 0;
    caps.palette = (capsByte & 8) ? display::TextPalette::Terminal : display::TextPalette::Auto;
    caps.cursorShapes = static_cast<display::CursorShapes>((capsByte >> 4) % 3);
    // 80 x 25 mostly; larger (centred, with a border) or too small for the screen.
    display::WindowSize window;
    window.cols = (sizeByte & 3) == 3 ? 20 + sizeByte % 100 : 80;
    window.rows = (sizeByte & 12) == 12 ? 5 + (sizeByte >> 4) * 4 : video.rows;
    display::TermDisplay term;
    display::StartTermDisplay(term, caps, window);

    const std::string_view cells = input.Rest();
    const size_t screenBytes = static_cast<size_t>(video.rows) * pc::TextColumns * 2;
    for (size_t i = 0; i < screenBytes; ++i)
        video.text[i] = cells.empty() ? 0 : static_cast<uint8_t>(cells[i % cells.size()]);
    display::PresentText(term, true);
    CheckTerminalBytes(term.out);

    // Changes: every three bytes of the cells name a byte of the screen (a
    // word) and give it a new value.
    term.out.clear();
    for (size_t i = 0; i + 2 < cells.size(); i += 3) {
        const size_t at =
            (static_cast<uint8_t>(cells[i]) | static_cast<uint8_t>(cells[i + 1]) << 8);
        video.text[at % screenBytes] = static_cast<uint8_t>(cells[i + 2]);
    }
    video.cursorCol = (video.cursorCol + 1) % pc::TextColumns;
    mouse.x = (mouse.x + 8) % 640;
    display::PresentText(term, true);
    CheckTerminalBytes(term.out);
    return 0;
}
