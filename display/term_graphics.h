// The terminal's picture output: the mode 10h screen as a picture in one of
// the formats a terminal takes (sixel, half blocks), and the negotiation
// that picks the format: as configured, else by the terminal's answer to
// the device-attributes query. A format is one TermPictureOutput; another
// (kitty, iTerm2) is another implementation and a row in the choice.
#pragma once

#include <cstdint>
#include <memory>

#include "display/keydecode.h"
#include "display/screen_picture.h"
#include "display/term_text.h"
#include "display/terminal.h"

namespace display {

class TermPictureOutput {
  public:
    virtual ~TermPictureOutput() = default;
    // Appends to display.out what brings the terminal to the PC's picture;
    // changed says whether the planes or the palette differ from the last call.
    virtual void Show(TermDisplay& display, bool changed) = 0;
    // What was drawn is gone (a mode set, back from a stop, another pixel
    // size): the next Show draws it whole.
    virtual void Forget() = 0;
    // The window was resized: what the format learnt of it is stale too.
    virtual void Resized() { Forget(); }
};

enum class PictureFormat : uint8_t { Sixel, Blocks };

std::unique_ptr<TermPictureOutput> MakePictureOutput(PictureFormat format);

// The picture output of a terminal, once its format is known.
class TermGraphics {
  public:
    explicit TermGraphics(GraphicsWay way) : way_(way) {}

    // True once the format is chosen; the first call for a terminal that
    // must be asked sends the query and returns false until the answer,
    // or AnswerWaitMs without one (then half blocks).
    bool Ready(TermDisplay& display);
    // An answer of the terminal: the device attributes (sixel or not), the
    // window's pixel size (a picture drawn for another size is redrawn).
    void TakeAnswer(TermDisplay& display, const TermInput& answer);

    void Show(TermDisplay& display, bool changed);
    void Forget();
    void Resized();

  private:
    void Choose(PictureFormat format) { output_ = MakePictureOutput(format); }

    GraphicsWay way_;
    bool asked_ = false;
    std::unique_ptr<TermPictureOutput> output_;
};

}  // namespace display
