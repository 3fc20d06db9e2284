// libFuzzer target for the screen dump reader (LUMI_SCREEN_INIT): any text
// as a dump. A dump that reads, written again, reads as the same screen,
// and that writing is the same text; and any screen written reads back as
// itself (a cell of character 0 is written as a blank).
//
// The input: one byte of choice (bit 0 set: the rest is a screen to write,
// else a text to read), then the text or the screen (its rows, the cursor,
// then the cells, repeated to fill it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/screen_dump.h"
#include "fuzz/fuzz_input.h"
#include "pc/video.h"

namespace {

bool SameScreen(const display::ScreenImage& a, const display::ScreenImage& b) {
    return a.rows == b.rows && a.cells == b.cells && a.cursorCol == b.cursorCol &&
           a.cursorRow == b.cursorRow && a.cursorTop == b.cursorTop &&
           a.cursorBottom == b.cursorBottom;
}

// Writes the screen and reads it back: the same screen.
void RoundTrip(const display::ScreenImage& image, const display::ScreenImage& expected) {
    const std::string text = display::FormatTextDump(image);
    display::ScreenImage back;
    std::string error;
    if (!display::ParseTextDump(text, back, error)) fuzz::Fail("a written dump reads: " + error);
    fuzz::Check(SameScreen(back, expected), "a written dump reads as the same screen");
    fuzz::Check(display::FormatTextDump(back) == text, "a dump read back writes the same text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input{data, size};
    const uint8_t choice = input.Byte();
    if ((choice & 1) == 0) {
        display::ScreenImage image;
        std::string error;
        if (display::ParseTextDump(input.Rest(), image, error)) {
            fuzz::Check(error.empty(), "no message for a dump that reads");
            fuzz::Check(image.rows >= 1 && image.rows <= pc::MaxTextRows &&
                            image.cells.size() == static_cast<size_t>(image.rows) * 160,
                        "a dump's screen has its rows of 80 cells");
            RoundTrip(image, image);
        } else {
            fuzz::Check(!error.empty(), "a dump that does not read says why");
        }
        return 0;
    }
    display::ScreenImage image;
    image.rows = 1 + input.Byte() % pc::MaxTextRows;
    image.cursorCol = 1 + input.Byte() % pc::TextColumns;
    image.cursorRow = 1 + input.Byte() % image.rows;
    image.cursorTop = input.Byte();
    image.cursorBottom = input.Byte();
    image.cells.resize(static_cast<size_t>(image.rows) * pc::TextColumns * 2);
    const std::string_view cells = input.Rest();
    for (size_t i = 0; i < image.cells.size(); ++i)
        image.cells[i] = cells.empty() ? 0 : static_cast<uint8_t>(cells[i % cells.size()]);
    display::ScreenImage expected = image;
    for (size_t i = 0; i < expected.cells.size(); i += 2)
        if (expected.cells[i] == 0) expected.cells[i] = ' ';
    RoundTrip(image, expected);
    return 0;
}
