#include "display/terminal/picture_output.h"

#include <algorithm>

#include "display/terminal/blocks.h"
#include "display/terminal/colours.h"
#include "display/terminal/iterm.h"
#include "display/terminal/kitty.h"
#include "display/terminal/negotiation.h"
#include "display/terminal/sixel.h"
#include "display/terminal/symbols.h"

namespace display {

namespace {

// SGR for a background colour as TermCell colours are given.
void AppendBackground(uint32_t colour, std::string& out) {
    if (colour & RgbColour) {
        out += "\x1b[48;2;" + std::to_string(colour >> 16 & 0xFF) + ';' +
               std::to_string(colour >> 8 & 0xFF) + ';' + std::to_string(colour & 0xFF) + 'm';
    } else if (colour < 8) {
        out += "\x1b[" + std::to_string(40 + colour) + 'm';
    } else if (colour < 16) {
        out += "\x1b[" + std::to_string(100 + colour - 8) + 'm';
    } else {
        out += "\x1b[48;5;" + std::to_string(colour) + 'm';
    }
}

// The window's pixel size, when the tty does not say, and for an image a
// cell's (a window's pixels may not be its cells'), once per window size.
// The attributes query after them is answered after them, so once that
// answer is in no answer is left to reach the shell.
void AskPixels(TermDisplay& display, bool& asked, bool cell) {
    if (asked) return;
    std::string query;
    if (display.size.width <= 0 || display.size.height <= 0) query += WindowPixelsQuery;
    if (cell) query += CellPixelsQuery;
    if (query.empty()) return;
    AskTerminal(display, query + "\x1b[c");
    asked = true;
}

// An image (kitty, iTerm2, sixel) placed in the window's middle on the
// border colour.
class ImageOutput : public TermPictureOutput {
  public:
    ImageOutput(PictureFormat format, bool pixelsAsked)
        : format_(format), pixelsAsked_(pixelsAsked) {}

    void Show(TermDisplay& display, bool changed) override {
        // An image past the last row would scroll the window: a cell's
        // pixels are asked, again after a resize (a new font brings one).
        AskPixels(display, pixelsAsked_, true);
        WindowSize size = display.size;
        size.cols = DisplayCols(display);
        size.rows = DisplayRows(display);
        PicturePlace place = PlacePicture(format_, size, display.limit, display.cell);
        bool samePlace = drawn_ && place == place_;
        if (!changed && samePlace) return;
        CapturePicture(picture_);
        display.out += "\x1b[?25l";
        if (!samePlace || picture_.border != border_) {
            display.out += "\x1b[0m";
            AppendBackground(NearestTermColour(picture_.border, display.caps), display.out);
            display.out += "\x1b[2J";
        }
        if (format_ == PictureFormat::Kitty) display.out += KittyDelete;
        display.out +=
            "\x1b[" + std::to_string(place.row + 1) + ';' + std::to_string(place.col + 1) + 'H';
        EncodeImage(format_, picture_, place, display.out);
        display.out += "\x1b[0m";
        place_ = place;
        border_ = picture_.border;
        drawn_ = true;
        // The cells under the picture are not what the text screen had.
        StartTermScreen(display.screen);
        display.screen.cursorShown = false;
    }
    void Forget() override { drawn_ = false; }
    void Resized() override {
        drawn_ = false;
        pixelsAsked_ = false;
    }
    const char* RemoveBytes() const override {
        return format_ == PictureFormat::Kitty ? KittyDelete : "";
    }

  private:
    PictureFormat format_;
    bool pixelsAsked_;
    ScreenPicture picture_;
    bool drawn_ = false;
    PicturePlace place_;
    uint32_t border_ = 0;
};

// Character cells, drawn and diffed as a text screen is.
class CellOutput : public TermPictureOutput {
  public:
    CellOutput(PictureFormat format, bool pixelsAsked)
        : format_(format), pixelsAsked_(pixelsAsked) {}

    void Show(TermDisplay& display, bool changed) override {
        // Cells of the window's real shape keep the picture 4:3.
        AskPixels(display, pixelsAsked_, false);
        WindowSize size = display.size;
        size.cols = DisplayCols(display);
        size.rows = DisplayRows(display);
        PicturePlace place = PlacePicture(format_, size, {}, display.cell);
        if (!changed && drawn_ && display.screen.valid && place == place_) return;
        CapturePicture(picture_);
        BuildPictureFrame(format_, picture_, place, size.cols, size.rows, display.caps,
                          display.frame);
        RenderFrame(display.frame, size.cols, size.rows, display.screen, display.out);
        place_ = place;
        drawn_ = true;
    }
    void Forget() override { drawn_ = false; }
    void Resized() override {
        drawn_ = false;
        pixelsAsked_ = false;
    }

  private:
    PictureFormat format_;
    bool pixelsAsked_;
    ScreenPicture picture_;
    bool drawn_ = false;
    PicturePlace place_;
};

}  // namespace

void EncodeImage(PictureFormat format, const ScreenPicture& picture, const PicturePlace& place,
                 std::string& out) {
    if (picture.width <= 0 || picture.height <= 0) return;
    if (format == PictureFormat::Sixel)
        EncodeSixel(picture, place.width, place.height, out);
    else if (format == PictureFormat::Iterm)
        EncodeIterm(picture, place, out);
    else
        EncodeKitty(picture, place, out);
}

void BuildPictureFrame(PictureFormat format, const ScreenPicture& picture,
                       const PicturePlace& place, int termCols, int termRows, const TermCaps& caps,
                       TermFrame& frame) {
    if (frame.cols != termCols || frame.rows != termRows) frame.Resize(termCols, termRows);
    frame.cursor = TermCursor{};
    TermCell border;
    border.ch = U' ';
    border.bg = NearestTermColour(picture.border, caps);
    border.fg = border.bg;
    std::fill(frame.cells.begin(), frame.cells.end(), border);
    if (picture.width <= 0 || picture.height <= 0) return;
    // Blocks are ours: as sharp as libchafa's half blocks, in a tenth of the
    // time; they stand in for symbols where libchafa is not installed.
    if (format == PictureFormat::Blocks || !DrawSymbols(picture, place, caps, frame))
        DrawBlocks(picture, place.col, place.row, place.cols, place.rows, caps, frame);
}

std::unique_ptr<TermPictureOutput> MakePictureOutput(PictureFormat format, bool pixelsAsked) {
    if (IsImageFormat(format)) return std::make_unique<ImageOutput>(format, pixelsAsked);
    return std::make_unique<CellOutput>(format, pixelsAsked);
}

}  // namespace display
