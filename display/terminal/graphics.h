// The terminal's picture output: the mode 10h screen as a picture in one of
// the formats a terminal takes (kitty, iTerm2, sixel images; symbols or
// half blocks as character cells), and the negotiation that picks the
// format: as configured, else by the terminal's answers to a kitty
// graphics query and the device-attributes query, then by its
// environment. The terminal area around the picture is in the border
// colour (the EGA overscan register).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "display/picture_format.h"
#include "display/screen_picture.h"
#include "display/terminal/keydecode.h"
#include "display/terminal/text.h"

namespace display {

// Where the picture goes: 4:3 as on a PC monitor, as large as fits (the
// images at most twice 640 x 480 and above the last row, so the cursor
// left below an image never scrolls the terminal), centred.
struct PicturePlace {
    int col = 0, row = 0;       // the top-left cell, from 0
    int cols = 1, rows = 1;     // the cells it covers
    int width = 1, height = 1;  // an image's pixels: whole cells, so none is stretched
    int cellWidth = 8, cellHeight = 16;
    bool operator==(const PicturePlace&) const = default;
};
// size: the window in cells and pixels (pixels 0: cells of 8 x 16 assumed).
PicturePlace PlacePicture(PictureFormat format, const WindowSize& size);

// The picture scaled (nearest pixel) to place's pixels as the image
// format's sequence, from the cursor's cell.
void EncodeImage(PictureFormat format, const ScreenPicture& picture, const PicturePlace& place,
                 std::string& out);

// The whole terminal (termCols x termRows) as cells: the picture as
// symbols (or half blocks) in place, the border colour around it.
void BuildPictureFrame(PictureFormat format, const ScreenPicture& picture,
                       const PicturePlace& place, int termCols, int termRows, const TermCaps& caps,
                       TermFrame& frame);

// The terminal's nearest colour: 24-bit when it has that, else the nearest
// of xterm's 256, else of the 16 in the shades terminals give them.
uint32_t NearestTermColour(uint32_t rgb, const TermCaps& caps);
uint8_t NearestOf16(uint32_t rgb);
uint8_t NearestOf256(uint32_t rgb);

// What tells which format a terminal takes.
struct GraphicsHints {
    GraphicsWay way = GraphicsWay::Auto;
    std::string term, termProgram;  // TERM, TERM_PROGRAM
    bool kittyWindow = false;       // KITTY_WINDOW_ID is set
};
struct GraphicsAnswers {
    bool answered = false;  // the device attributes came back in time
    bool kitty = false;     // the kitty graphics query was answered OK
    bool sixel = false;     // the device attributes list sixel
};
PictureFormat ChooseFormat(const GraphicsHints& hints, const GraphicsAnswers& answers);
// Whether the terminal is asked at all (not for a forced format), and
// whether the kitty query goes with the attributes query (not where it
// would show as text or retitle the window).
bool AskTerminalForGraphics(const GraphicsHints& hints);
bool AskTerminalForKitty(const GraphicsHints& hints);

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

std::unique_ptr<TermPictureOutput> MakePictureOutput(PictureFormat format);

// The picture output of a terminal, once its format is known.
class TermGraphics {
  public:
    TermGraphics() = default;
    explicit TermGraphics(GraphicsHints hints) : hints_(std::move(hints)) {}

    // True once the format is chosen; the first call for a terminal that
    // must be asked sends the queries and returns false until the answer,
    // or AnswerWaitMs without one (then the environment decides).
    bool Ready(TermDisplay& display);
    bool Chosen() const { return output_ != nullptr; }
    PictureFormat Format() const { return format_; }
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
    void Choose(PictureFormat format);

    GraphicsHints hints_;
    bool asked_ = false;
    GraphicsAnswers answers_;
    PictureFormat format_ = PictureFormat::Symbols;
    std::unique_ptr<TermPictureOutput> output_;
};

}  // namespace display
