// The two kinds of picture output: an image (kitty, iTerm2, sixel) placed
// on the border colour, or character cells (symbols, half blocks) drawn
// and diffed as a text screen is. The terminal area around the picture is
// in the border colour (the EGA overscan register).
#pragma once

#include <memory>
#include <string>

#include "display/picture_format.h"
#include "display/screen_picture.h"
#include "display/terminal/picture_place.h"
#include "display/terminal/render.h"
#include "display/terminal/text.h"

namespace display {

// The picture scaled (nearest pixel) to place's pixels as the image
// format's sequence, from the cursor's cell.
void EncodeImage(PictureFormat format, const ScreenPicture& picture, const PicturePlace& place,
                 std::string& out);

// The whole terminal (termCols x termRows) as cells: the picture as
// symbols (or half blocks) in place, the border colour around it.
void BuildPictureFrame(PictureFormat format, const ScreenPicture& picture,
                       const PicturePlace& place, int termCols, int termRows, const TermCaps& caps,
                       TermFrame& frame);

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
    // The bytes that take the picture off the terminal where clearing the
    // screen does not (kitty's images).
    virtual const char* RemoveBytes() const { return ""; }
};

// The output of a chosen format (not Auto). Where the tty gives no pixel
// size the output asks the terminal for it, unless pixelsAsked (the
// negotiation's queries had it), and again after a resize.
std::unique_ptr<TermPictureOutput> MakePictureOutput(PictureFormat format,
                                                     bool pixelsAsked = false);

}  // namespace display
