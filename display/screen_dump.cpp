/*
 * Turns the PC's screen into bytes for a file, and a text dump back into a screen. In a text mode
 * CaptureScreen copies video memory and cursor into a ScreenImage, which FormatTextDump writes
 * out; ParseTextDump and LoadScreen go the opposite way. In graphics CaptureGraphics looks each
 * pixel up in the palette and EncodePng hands the RGB bytes to libpng, opened at run time. The
 * video state counts the cursor from 0 and the image from 1, so capture and load convert.
 * ScreenDumpBytes and ScreenDumpExtension each ask for the current mode, so they agree only if it
 * does not change between the two calls.
 */
#include "display/screen_dump.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "display/png_library.h"
#include "pc/ascii.h"
#include "pc/cp437.h"
#include "pc/ega.h"
#include "pc/video.h"

namespace display {

namespace {

// A cell is two bytes, the character and then its attribute, so column col has them at col * 2 and
// col * 2 + 1.
constexpr int RowBytes = pc::TextColumns * 2;

// The lines of a text, without their "\n" (and a "\r" before it).
std::vector<std::string_view> SplitLines(std::string_view text) {
    // The views point into text, which must outlive them. A final "\n" adds no empty line:
    // "a\nb\n" and "a\nb" both give two.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool ReadInt(std::string_view text, int low, int high, int& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the test of end is what refuses
    // "12x". value may have been written even when the result is false.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

std::string RowName(int row) {
    return "row " + std::to_string(row + 1);
}

bool ParseCharacters(std::string_view line, int row, uint8_t* cells, std::string& error) {
    size_t i = 0;
    int col = 0;
    while (i < line.size()) {
        // Tested before the next character is stored, so a long line cannot write past the row's
        // 80 cells.
        if (col == pc::TextColumns) {
            error = RowName(row) + " has more than 80 characters";
            return false;
        }
        char32_t c = pc::NextUtf8(line, i);
        int byte = pc::UnicodeToCp437(c);
        if (byte < 0) {
            error = RowName(row) + ", column " + std::to_string(col + 1) + ": no CP437 character";
            return false;
        }
        // Fills the even bytes of the row; ParseAttributes fills the odd ones.
        cells[col * 2] = static_cast<uint8_t>(byte);
        ++col;
    }
    if (col != pc::TextColumns) {
        error = RowName(row) + " has " + std::to_string(col) + " characters, not 80";
        return false;
    }
    return true;
}

bool ParseAttributes(std::string_view line, int row, uint8_t* cells, std::string& error) {
    // RowBytes serves here as a count of digits: 80 attributes of two digits each are 160 too.
    if (line.size() != RowBytes) {
        error = "attributes of " + RowName(row) + ": not 160 hex digits";
        return false;
    }
    for (int col = 0; col < pc::TextColumns; ++col) {
        int high = pc::HexDigitValue(line[col * 2]), low = pc::HexDigitValue(line[col * 2 + 1]);
        if (high < 0 || low < 0) {
            error = "attributes of " + RowName(row) + ": not 160 hex digits";
            return false;
        }
        cells[col * 2 + 1] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

bool ParseCursor(std::string_view line, int rows, ScreenImage& image, std::string& error) {
    std::vector<std::string_view> words;
    size_t start = 0;
    // With <= a space at the end of the line still yields an empty last word. That word, like one
    // from a doubled space, makes the count differ from 5 and the line is refused.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    int col = 0, row = 0, top = 0, bottom = 0;
    if (words.size() != 5 || words[0] != "cursor" || !ReadInt(words[1], 1, pc::TextColumns, col) ||
        !ReadInt(words[2], 1, rows, row) || !ReadInt(words[3], 0, 255, top) ||
        !ReadInt(words[4], 0, 255, bottom)) {
        error = "not a cursor line: " + std::string(line);
        return false;
    }
    image.cursorCol = col;
    image.cursorRow = row;
    image.cursorTop = static_cast<uint8_t>(top);
    image.cursorBottom = static_cast<uint8_t>(bottom);
    return true;
}

}  // namespace

ScreenImage CaptureScreen() {
    const pc::VideoState& video = pc::Video();
    ScreenImage image;
    // The clamp keeps to the row counts ParseTextDump accepts, so a captured screen can be read
    // back.
    image.rows = std::clamp(pc::ScreenRows(), 1, pc::MaxTextRows);
    image.cells.assign(video.text, video.text + image.rows * RowBytes);
    image.cursorCol = video.cursorCol + 1;
    image.cursorRow = video.cursorRow + 1;
    image.cursorTop = video.cursorStart;
    image.cursorBottom = video.cursorEnd;
    return image;
}

void LoadScreen(const ScreenImage& image) {
    pc::VideoState& video = pc::Video();
    int rows = std::min({image.rows, video.rows, pc::MaxTextRows});
    // Also bounded by the cells the image really holds, in case they are fewer than its rows call
    // for.
    size_t bytes = std::min(image.cells.size(), static_cast<size_t>(rows) * RowBytes);
    std::memcpy(video.text, image.cells.data(), bytes);
    video.cursorCol = std::clamp(image.cursorCol, 1, pc::TextColumns) - 1;
    // A cursor below the rows loaded moves to the last of them: row 40 of a 43-row image on a
    // 25-row screen becomes index 24. The inner max keeps the clamp's upper bound from falling
    // below its lower one.
    video.cursorRow = std::clamp(image.cursorRow, 1, std::max(rows, 1)) - 1;
    video.cursorStart = image.cursorTop;
    video.cursorEnd = image.cursorBottom;
}

std::string FormatTextDump(const ScreenImage& image) {
    std::string out;
    // The loops index by rows alone, so cells must hold rows x 160 bytes.
    const uint8_t* cells = image.cells.data();
    for (int row = 0; row < image.rows; ++row) {
        for (int col = 0; col < pc::TextColumns; ++col)
            pc::AppendUtf8(out, pc::Cp437ToUnicode(cells[row * RowBytes + col * 2]));
        out += '\n';
    }
    out += "--\n";
    for (int row = 0; row < image.rows; ++row) {
        for (int col = 0; col < pc::TextColumns; ++col) {
            uint8_t attr = cells[row * RowBytes + col * 2 + 1];
            out += pc::HexDigitChar(attr >> 4);
            out += pc::HexDigitChar(attr);
        }
        out += '\n';
    }
    out += "--\n";
    char line[64];
    std::snprintf(line, sizeof line, "cursor %d %d %d %d\n", image.cursorCol, image.cursorRow,
                  image.cursorTop, image.cursorBottom);
    out += line;
    return out;
}

bool ParseTextDump(std::string_view text, ScreenImage& image, std::string& error) {
    std::vector<std::string_view> lines = SplitLines(text);
    // The first "--" ends the characters, and its index is the number of rows. A screen row cannot
    // be mistaken for it, as a row has 80 characters.
    auto separator = std::find(lines.begin(), lines.end(), std::string_view("--"));
    int rows = static_cast<int>(separator - lines.begin());
    if (separator == lines.end() || rows < 1 || rows > pc::MaxTextRows) {
        error = "no screen of 1 to 50 rows before a line \"--\"";
        return false;
    }
    // For 25 rows: characters at 0 to 24, "--" at 25, attributes at 26 to 50, "--" at 51, cursor
    // at 52, so 53 lines. The count is tested first because the index relies on it.
    if (lines.size() != 2 * static_cast<size_t>(rows) + 3 || lines[2 * rows + 1] != "--") {
        error = "not " + std::to_string(rows) + " attribute lines, \"--\" and a cursor line";
        return false;
    }
    // Filled apart and moved out at the end, so image is unchanged when any line is refused.
    ScreenImage result;
    result.rows = rows;
    result.cells.assign(static_cast<size_t>(rows) * RowBytes, 0);
    for (int row = 0; row < rows; ++row) {
        uint8_t* cells = result.cells.data() + row * RowBytes;
        if (!ParseCharacters(lines[row], row, cells, error) ||
            !ParseAttributes(lines[rows + 1 + row], row, cells, error))
            return false;
    }
    if (!ParseCursor(lines[2 * rows + 2], rows, result, error)) return false;
    image = std::move(result);
    return true;
}

// Bits 2, 1 and 0 are the 2/3 parts of red, green and blue, bits 5, 4 and 3 the 1/3 parts. 0x14
// has bits 4 and 2 set: red AA, green 55, blue 0, so 0xAA5500.
uint32_t EgaColour(uint8_t value) {
    auto channel = [value](int twoThirdsBit, int oneThirdBit) -> uint32_t {
        return ((value >> twoThirdsBit) & 1 ? 0xAA : 0) + ((value >> oneThirdBit) & 1 ? 0x55 : 0);
    };
    return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

std::vector<uint8_t> CaptureGraphics() {
    const pc::VideoState& video = pc::Video();
    std::vector<uint8_t> rgb;
    rgb.reserve(pc::GraphicsWidth * pc::GraphicsHeight * 3);
    for (int y = 0; y < pc::GraphicsHeight; ++y) {
        for (int x = 0; x < pc::GraphicsWidth; ++x) {
            uint32_t colour = EgaColour(video.palette[pc::EgaPixel(x, y) & 15]);
            rgb.push_back(static_cast<uint8_t>(colour >> 16));
            rgb.push_back(static_cast<uint8_t>(colour >> 8));
            rgb.push_back(static_cast<uint8_t>(colour));
        }
    }
    return rgb;
}

std::string EncodePng(const std::vector<uint8_t>& rgb, int width, int height) {
    if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * height * 3)
        return {};
    // A missing library gives the same empty string as a wrong size or a failed write; the caller
    // cannot tell them apart.
    if (!OpenPng()) return {};
    const PngFunctions& lib = Png();
    png_image image;
    // libpng's simplified interface wants the structure zeroed, with its version set, before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!lib.ImageWriteToMemory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
        lib.ImageFree(&image);
        return {};
    }
    std::string out(size, '\0');
    if (!lib.ImageWriteToMemory(&image, out.data(), &size, 0, rgb.data(), 0, nullptr)) {
        lib.ImageFree(&image);
        return {};
    }
    lib.ImageFree(&image);
    // The second call leaves in size the number of bytes it wrote; the string is cut to that.
    out.resize(size);
    return out;
}

// A text dump has at least its separators and cursor line, so an empty result means that the PNG
// could not be made.
std::string ScreenDumpBytes() {
    if (pc::IsTextMode()) return FormatTextDump(CaptureScreen());
    return EncodePng(CaptureGraphics(), pc::GraphicsWidth, pc::GraphicsHeight);
}

std::string_view ScreenDumpExtension() {
    return pc::IsTextMode() ? ".txt" : ".png";
}

}  // namespace display
