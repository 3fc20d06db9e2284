#include "display/term_graphics.h"

#include "display/sixel.h"
#include "display/term_blocks.h"
#include "display/term_tty.h"

namespace display {

namespace {

// A DEC sixel image, 4:3 and fitted to the window's pixels.
class SixelOutput : public TermPictureOutput {
  public:
    void Show(TermDisplay& display, bool changed) override {
        if (display.size.width == 0 && !pixelsAsked_) {
            // The window's pixel size, when the tty does not say. The attributes
            // query after it is answered after it, so once that answer is in no
            // answer is left to reach the shell.
            AskTerminal(display, "\x1b[14t\x1b[c");
            pixelsAsked_ = true;
        }
        int width = 0, height = 0;
        SixelSize(display.size.width, display.size.height, DisplayCols(display),
                  DisplayRows(display), width, height);
        bool sameSize = width == width_ && height == height_;
        if (!changed && drawn_ && sameSize) return;
        CapturePicture(picture_);
        display.out += "\x1b[?25l";
        if (!drawn_ || !sameSize) display.out += "\x1b[0;40m\x1b[2J";
        display.out += "\x1b[H";
        EncodeSixel(picture_, width, height, display.out);
        width_ = width;
        height_ = height;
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

  private:
    ScreenPicture picture_;
    bool drawn_ = false;
    bool pixelsAsked_ = false;
    int width_ = 0, height_ = 0;
};

// Half-block cells, drawn and diffed as a text screen is.
class BlockOutput : public TermPictureOutput {
  public:
    void Show(TermDisplay& display, bool changed) override {
        if (!changed && drawn_ && display.screen.valid) return;
        CapturePicture(picture_);
        int cols = 0, rows = 0;
        BlockFrameSize(DisplayCols(display), DisplayRows(display), cols, rows);
        BuildBlockFrame(picture_, cols, rows, display.caps, display.frame);
        RenderFrame(display.frame, DisplayCols(display), DisplayRows(display), display.screen,
                    display.out);
        drawn_ = true;
    }
    void Forget() override { drawn_ = false; }

  private:
    ScreenPicture picture_;
    bool drawn_ = false;
};

}  // namespace

std::unique_ptr<TermPictureOutput> MakePictureOutput(PictureFormat format) {
    switch (format) {
        case PictureFormat::Sixel:
            return std::make_unique<SixelOutput>();
        case PictureFormat::Blocks:
            break;
    }
    return std::make_unique<BlockOutput>();
}

bool TermGraphics::Ready(TermDisplay& display) {
    if (output_) return true;
    if (way_ == GraphicsWay::Sixel) {
        Choose(PictureFormat::Sixel);
    } else if (way_ == GraphicsWay::Blocks) {
        Choose(PictureFormat::Blocks);
    } else if (!asked_) {
        AskTerminal(display, "\x1b[c");
        asked_ = true;
        return false;
    } else if (MonotonicMs() - display.askedMs >= AnswerWaitMs) {
        Choose(PictureFormat::Blocks);  // no answer: the terminal is not one for sixel
    } else {
        return false;
    }
    return true;
}

void TermGraphics::TakeAnswer(TermDisplay& display, const TermInput& answer) {
    if (answer.kind == TermInputKind::DeviceAttributes) {
        display.answerPending = false;
        if (asked_ && !output_) Choose(answer.sixel ? PictureFormat::Sixel : PictureFormat::Blocks);
    } else if (answer.kind == TermInputKind::WindowPixels) {
        WindowSize& size = display.size;
        if (answer.width <= 0 || answer.height <= 0) return;
        if (answer.width == size.width && answer.height == size.height) return;
        size.width = answer.width;
        size.height = answer.height;
        Forget();
    }
}

void TermGraphics::Show(TermDisplay& display, bool changed) {
    if (output_) output_->Show(display, changed);
}

void TermGraphics::Forget() {
    if (output_) output_->Forget();
}

// Passes the resize on to the output; the format and the terminal's answers still hold for the new
// size.
void TermGraphics::Resized() {
    if (output_) output_->Resized();
}

}  // namespace display
