// The terminal's picture output: the mode 10h screen in the format the
// negotiation chooses (negotiation), through that format's output
// (picture_output: an image by kitty, iTerm2 or sixel, or cells of
// symbols or half blocks), redrawn when the window's pixel size changes.
#pragma once

#include <memory>
#include <utility>

#include "display/picture_format.h"
#include "display/terminal/keydecode.h"
#include "display/terminal/negotiation.h"
#include "display/terminal/picture_output.h"
#include "display/terminal/text.h"

namespace display {

// The picture output of a terminal, once its format is known.
class TermGraphics {
  public:
    TermGraphics() = default;
    explicit TermGraphics(GraphicsHints hints) { negotiation_.hints = std::move(hints); }

    // True once the format is chosen; the first call for a terminal that
    // must be asked sends the queries and returns false until the answer,
    // or AnswerWaitMs without one (then the environment decides).
    bool Ready(TermDisplay& display);
    bool Chosen() const { return output_ != nullptr; }
    PictureFormat Format() const { return negotiation_.format; }
    // An answer of the terminal: kitty graphics, the device attributes,
    // the window's pixel size (a picture drawn for another size is redrawn).
    void TakeAnswer(TermDisplay& display, const TermInput& answer);

    void Show(TermDisplay& display, bool changed);
    // The picture is left (a mode set): what the screen's clearing leaves
    // of it is removed, and the next Show draws it whole.
    void Leave(TermDisplay& display);
    void Forget();
    void Resized();
    // What takes the picture off the terminal at the end.
    const char* RemoveBytes() const { return output_ ? output_->RemoveBytes() : ""; }

  private:
    FormatNegotiation negotiation_;
    std::unique_ptr<TermPictureOutput> output_;
};

}  // namespace display
