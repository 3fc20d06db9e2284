#include "display/terminal/graphics.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "display/terminal/blocks.h"
#include "display/terminal/chafa_picture.h"
#include "display/terminal/sixel.h"
#include "pc/host_clock.h"

namespace display {

namespace {

// Deletes every kitty image and placement; q=2: the terminal answers nothing.
constexpr const char* KittyDelete = "\x1b_Ga=d,d=A,q=2\x1b\\";
// Asks a terminal of the kitty graphics protocol to check a 1 x 1 image;
// one that knows the protocol answers "ESC _ G i=31;OK ESC \".
constexpr const char* KittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";

// The 16 colours as most terminals show them (xterm's defaults).
constexpr uint32_t Term16Rgb[16] = {0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD,
                                    0x00CDCD, 0xE5E5E5, 0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr int CubeLevels[6] = {0, 95, 135, 175, 215, 255};

int Distance(uint32_t a, uint32_t b) {
    int dr = static_cast<int>(a >> 16 & 0xFF) - static_cast<int>(b >> 16 & 0xFF);
    int dg = static_cast<int>(a >> 8 & 0xFF) - static_cast<int>(b >> 8 & 0xFF);
    int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

int NearestLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
        if (std::abs(CubeLevels[i] - v) < std::abs(CubeLevels[best] - v)) best = i;
    return best;
}

bool IsImage(PictureFormat format) {
    return format == PictureFormat::Kitty || format == PictureFormat::Iterm ||
           format == PictureFormat::Sixel;
}

// The picture's pixels at width x height, nearest pixel, 3 bytes each.
void ScaledRgb(const ScreenPicture& picture, int width, int height, std::vector<uint8_t>& rgb) {
    rgb.resize(static_cast<size_t>(width) * height * 3);
    std::vector<int> sourceX(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        sourceX[x] = static_cast<int>(static_cast<long>(x) * picture.width / width);
    uint8_t* out = rgb.data();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row =
            picture.pixels.data() +
            static_cast<size_t>(static_cast<long>(y) * picture.height / height) * picture.width;
        for (int x = 0; x < width; ++x) {
            uint32_t c = picture.rgb[row[sourceX[x]] & 0x0F];
            *out++ = static_cast<uint8_t>(c >> 16);
            *out++ = static_cast<uint8_t>(c >> 8);
            *out++ = static_cast<uint8_t>(c);
        }
    }
}

// libpng reports an error by a longjmp back here, so nothing in this
// function has a destructor to skip; the caller owns the buffers.
bool WritePng(png_structp writer, png_infop info, const ScreenPicture& picture, int width,
              int height, const int* sourceX, png_byte* row, size_t rowBytes, std::string* png) {
    if (setjmp(png_jmpbuf(writer))) return false;
    png_set_write_fn(
        writer, png,
        [](png_structp w, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(w))
                ->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    // Speed over the last bytes: a present is drawn while the program waits.
    png_set_compression_level(writer, 1);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i].red = static_cast<png_byte>(picture.rgb[i] >> 16);
        palette[i].green = static_cast<png_byte>(picture.rgb[i] >> 8);
        palette[i].blue = static_cast<png_byte>(picture.rgb[i]);
    }
    png_set_PLTE(writer, info, palette, 16);
    png_write_info(writer, info);
    for (int y = 0; y < height; ++y) {
        const uint8_t* source =
            picture.pixels.data() +
            static_cast<size_t>(static_cast<long>(y) * picture.height / height) * picture.width;
        std::fill(row, row + rowBytes, 0);
        for (int x = 0; x < width; ++x)
            row[x / 2] |= static_cast<png_byte>((source[sourceX[x]] & 0x0F) << (x % 2 ? 0 : 4));
        png_write_row(writer, row);
    }
    png_write_end(writer, info);
    return true;
}

// The picture scaled (nearest pixel) to width x height as a PNG of 4-bit
// palette indices: a 16-colour picture is small that way, and exact.
bool EncodePng(const ScreenPicture& picture, int width, int height, std::string& png) {
    std::vector<png_byte> row(static_cast<size_t>(width + 1) / 2);
    std::vector<int> sourceX(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        sourceX[x] = static_cast<int>(static_cast<long>(x) * picture.width / width);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    const bool written = info && WritePng(writer, info, picture, width, height, sourceX.data(),
                                          row.data(), row.size(), &png);
    png_destroy_write_struct(&writer, &info);
    return written;
}

void AppendBase64(std::string_view data, std::string& out) {
    static constexpr char Digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        uint32_t v = static_cast<uint8_t>(data[i]) << 16 | static_cast<uint8_t>(data[i + 1]) << 8 |
                     static_cast<uint8_t>(data[i + 2]);
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += Digits[v >> 6 & 63];
        out += Digits[v & 63];
    }
    if (i < data.size()) {
        uint32_t v = static_cast<uint8_t>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<uint8_t>(data[i + 1]) << 8;
        out += Digits[v >> 18 & 63];
        out += Digits[v >> 12 & 63];
        out += i + 1 < data.size() ? Digits[v >> 6 & 63] : '=';
        out += '=';
    }
}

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

// An image (kitty, iTerm2, sixel) placed in the window's middle on the
// border colour.
class ImageOutput : public TermPictureOutput {
  public:
    explicit ImageOutput(PictureFormat format) : format_(format) {}

    void Show(TermDisplay& display, bool changed) override {
        if (display.size.width == 0 && !pixelsAsked_) {
            // The window's pixel size, when the tty does not say. The attributes
            // query after it is answered after it, so once that answer is in no
            // answer is left to reach the shell.
            AskTerminal(display, "\x1b[14t\x1b[c");
            pixelsAsked_ = true;
        }
        WindowSize size = display.size;
        size.cols = DisplayCols(display);
        size.rows = DisplayRows(display);
        PicturePlace place = PlacePicture(format_, size);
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
    ScreenPicture picture_;
    bool drawn_ = false;
    bool pixelsAsked_ = false;
    PicturePlace place_;
    uint32_t border_ = 0;
};

// Character cells, drawn and diffed as a text screen is.
class CellOutput : public TermPictureOutput {
  public:
    explicit CellOutput(PictureFormat format) : format_(format) {}

    void Show(TermDisplay& display, bool changed) override {
        if (!changed && drawn_ && display.screen.valid) return;
        CapturePicture(picture_);
        WindowSize size = display.size;
        size.cols = DisplayCols(display);
        size.rows = DisplayRows(display);
        PicturePlace place = PlacePicture(format_, size);
        BuildPictureFrame(format_, picture_, place, size.cols, size.rows, display.caps,
                          display.frame);
        RenderFrame(display.frame, size.cols, size.rows, display.screen, display.out);
        drawn_ = true;
    }
    void Forget() override { drawn_ = false; }

  private:
    PictureFormat format_;
    ScreenPicture picture_;
    bool drawn_ = false;
};

bool Starts(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

uint8_t NearestOf16(uint32_t rgb) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (Distance(rgb, Term16Rgb[i]) < Distance(rgb, Term16Rgb[best])) best = i;
    return static_cast<uint8_t>(best);
}

uint8_t NearestOf256(uint32_t rgb) {
    int r = NearestLevel(rgb >> 16 & 0xFF), g = NearestLevel(rgb >> 8 & 0xFF),
        b = NearestLevel(rgb & 0xFF);
    uint32_t cube = static_cast<uint32_t>(CubeLevels[r]) << 16 | CubeLevels[g] << 8 | CubeLevels[b];
    int grey = (static_cast<int>(rgb >> 16 & 0xFF) + static_cast<int>(rgb >> 8 & 0xFF) +
                static_cast<int>(rgb & 0xFF)) /
               3;
    int step = std::clamp((grey - 8 + 5) / 10, 0, 23);
    uint32_t level = static_cast<uint32_t>(8 + 10 * step);
    uint32_t greyRgb = level << 16 | level << 8 | level;
    if (Distance(rgb, greyRgb) < Distance(rgb, cube)) return static_cast<uint8_t>(232 + step);
    return static_cast<uint8_t>(16 + 36 * r + 6 * g + b);
}

uint32_t NearestTermColour(uint32_t rgb, const TermCaps& caps) {
    if (caps.trueColour) return RgbColour | rgb;
    if (caps.colours >= 256) return NearestOf256(rgb);
    return NearestOf16(rgb);
}

PicturePlace PlacePicture(PictureFormat format, const WindowSize& size) {
    PicturePlace place;
    int termCols = std::max(size.cols, 1), termRows = std::max(size.rows, 1);
    if (size.width > 0 && size.height > 0) {
        place.cellWidth = std::max(size.width / termCols, 1);
        place.cellHeight = std::max(size.height / termRows, 1);
    }
    const int cw = place.cellWidth, ch = place.cellHeight;
    int availRows = termRows;
    int maxWidth = termCols * cw;
    if (IsImage(format)) {
        availRows = std::max(termRows - 1, 1);
        maxWidth = std::min(maxWidth, 2 * 640);
    }
    // 4:3 in pixels: width = 4/3 of the height, as large as fits.
    int width = std::min(maxWidth, availRows * ch * 4 / 3);
    place.cols = std::clamp(width / cw, 1, termCols);
    place.rows = std::clamp((place.cols * cw * 3 / 4 + ch / 2) / ch, 1, availRows);
    place.width = place.cols * cw;
    place.height = place.rows * ch;
    place.col = (termCols - place.cols) / 2;
    place.row = (availRows - place.rows) / 2;
    return place;
}

void EncodeImage(PictureFormat format, const ScreenPicture& picture, const PicturePlace& place,
                 std::string& out) {
    if (picture.width <= 0 || picture.height <= 0) return;
    if (format == PictureFormat::Sixel) {
        EncodeSixel(picture, place.width, place.height, out);
        return;
    }
    std::string png;
    if (!EncodePng(picture, place.width, place.height, png)) return;
    std::string base64;
    AppendBase64(png, base64);
    std::string cells = std::to_string(place.cols) + ",r=" + std::to_string(place.rows);
    if (format == PictureFormat::Iterm) {
        out += "\x1b]1337;File=inline=1;size=" + std::to_string(png.size()) +
               ";width=" + std::to_string(place.cols) + ";height=" + std::to_string(place.rows) +
               ";preserveAspectRatio=0:" + base64 + "\a";
        return;
    }
    // Kitty takes the data in chunks of at most 4096 bytes; q=2: no answers.
    constexpr size_t Chunk = 4096;
    for (size_t at = 0; at < base64.size() || at == 0; at += Chunk) {
        bool last = at + Chunk >= base64.size();
        out += "\x1b_G";
        if (at == 0) out += "a=T,f=100,q=2,c=" + cells + ',';
        out += last ? "m=0;" : "m=1;";
        out.append(base64, at, Chunk);
        out += "\x1b\\";
        if (last) break;
    }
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
    if (format == PictureFormat::Blocks) {
        // Ours: as sharp as libchafa's half blocks, in a tenth of the time.
        DrawBlocks(picture, place.col, place.row, place.cols, place.rows, caps, frame);
        return;
    }
    std::vector<uint8_t> rgb;
    ScaledRgb(picture, picture.width, picture.height, rgb);
    bool indexed = !caps.trueColour && caps.colours >= 256;
    std::vector<ChafaCell> cells;
    ChafaSymbolCells(ChafaSymbols::All, indexed, rgb, picture.width, picture.height, place.cols,
                     place.rows, place.cellWidth, place.cellHeight, cells);
    auto colour = [&](uint32_t c) -> uint32_t {
        if (indexed) return c;
        return caps.trueColour ? RgbColour | c : NearestOf16(c);
    };
    for (int row = 0; row < place.rows && place.row + row < termRows; ++row) {
        for (int col = 0; col < place.cols && place.col + col < termCols; ++col) {
            const ChafaCell& c = cells[static_cast<size_t>(row) * place.cols + col];
            TermCell& cell = frame.At(place.col + col, place.row + row);
            cell.fg = colour(c.fg);
            cell.bg = colour(c.bg);
            cell.ch = c.ch;
            cell.style = 0;
            // A shape between two equal colours is a blank: fewer bytes.
            if (cell.fg == cell.bg) cell.ch = U' ';
        }
    }
}

bool AskTerminalForGraphics(const GraphicsHints& hints) {
    return hints.way == GraphicsWay::Auto;
}

bool AskTerminalForKitty(const GraphicsHints& hints) {
    // The Linux console would print the query as text; tmux and screen
    // take the sequence as the window's new title.
    const std::string& term = hints.term;
    return AskTerminalForGraphics(hints) && term != "linux" && !Starts(term, "linux-") &&
           !Starts(term, "screen") && !Starts(term, "tmux");
}

PictureFormat ChooseFormat(const GraphicsHints& hints, const GraphicsAnswers& answers) {
    if (hints.way != PictureFormat::Auto) return hints.way;  // as the setting forces it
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

std::unique_ptr<TermPictureOutput> MakePictureOutput(PictureFormat format) {
    if (IsImage(format)) return std::make_unique<ImageOutput>(format);
    return std::make_unique<CellOutput>(format);
}

void TermGraphics::Choose(PictureFormat format) {
    format_ = format;
    output_ = MakePictureOutput(format);
}

bool TermGraphics::Ready(TermDisplay& display) {
    if (output_) return true;
    if (!AskTerminalForGraphics(hints_)) {
        Choose(ChooseFormat(hints_, answers_));
    } else if (!asked_) {
        // The attributes come last: a terminal answers in order, so once
        // they are in, a kitty answer would have come before them.
        AskTerminal(display,
                    (AskTerminalForKitty(hints_) ? std::string(KittyQuery) : "") + "\x1b[c");
        asked_ = true;
        return false;
    } else if (pc::MonotonicMs() - display.askedMs >= AnswerWaitMs) {
        Choose(ChooseFormat(hints_, answers_));  // no answer: the environment decides
    } else {
        return false;
    }
    return true;
}

void TermGraphics::TakeAnswer(TermDisplay& display, const TermInput& answer) {
    if (answer.kind == TermInputKind::KittyGraphics) {
        answers_.kitty = answers_.kitty || answer.ok;
    } else if (answer.kind == TermInputKind::DeviceAttributes) {
        display.answerPending = false;
        if (asked_ && !output_) {
            answers_.answered = true;
            answers_.sixel = answer.sixel;
            Choose(ChooseFormat(hints_, answers_));
        }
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

void TermGraphics::Leave(TermDisplay& display) {
    if (!output_) return;
    display.out += output_->RemoveBytes();
    output_->Forget();
}

void TermGraphics::Forget() {
    if (output_) output_->Forget();
}

void TermGraphics::Resized() {
    if (output_) output_->Resized();
}

}  // namespace display
