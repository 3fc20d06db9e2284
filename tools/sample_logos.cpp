/*
 * Draws a fixed set of logos and writes them to a folder. Each picture function paints shapes and
 * text in palette indices, or takes a smooth picture from a seed, and returns the finished GIF
 * bytes. SampleLogos ties these functions to file names, and WriteSampleLogos calls each in turn
 * before adding the text logo, which is built from the same glyphs as the drawn lettering.
 */
#include "tools/sample_logos.h"

#include <algorithm>

#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace tools {

namespace {

std::vector<uint8_t> Lumivent() {
    IndexedPicture p = BlankPicture(640, 350, EgaColours(), 1);
    FillRect(p, 0, 270, 640, 80, 2);
    FillRect(p, 0, 262, 640, 8, 10);
    FillDisc(p, 540, 76, 46, 14);
    FillRing(p, 540, 76, 54, 60, 6);
    DrawText(p, 128, 160, 8, "LUMIVENT", 15);
    FillRect(p, 128, 226, 378, 4, 11);
    return WriteGif(p);
}

std::vector<uint8_t> Sunset() {
    return WriteGif(SmoothPicture(640, 480, 256, 7));
}

std::vector<uint8_t> Rings() {
    IndexedPicture p = BlankPicture(320, 200, EgaColours(), 0);
    // Discs go from the largest to the smallest, each covering the middle of the last and leaving
    // a ring 10 pixels wide. The colours stay within 9 to 15: radius 95 gives 9 + 9 % 7 = 11, and
    // radius 65 gives 15.
    for (int r = 95; r > 0; r -= 10)
        FillDisc(p, 160, 100, r, static_cast<uint8_t>(9 + (r / 10) % 7));
    DrawText(p, 115, 93, 3, "LOGO", 0);
    GifOptions options;
    options.interlace = true;
    return WriteGif(p, options);
}

std::vector<uint8_t> Plasma() {
    return WriteGif(SmoothPicture(512, 300, 256, 3));
}

std::vector<uint8_t> Badge() {
    std::vector<Rgb> colours = {{0, 0, 0}, {128, 0, 0}, {255, 160, 0}, {255, 240, 200}};
    IndexedPicture p = BlankPicture(200, 120, colours, 3);
    FillRect(p, 6, 6, 188, 108, 1);
    FillRect(p, 14, 14, 172, 92, 2);
    DrawText(p, 24, 39, 5, "LOGO", 1);
    GifOptions options;
    // Places the 200 x 120 image inside a larger logical screen, so a viewer has to honour the
    // offset.
    options.left = 100;
    options.top = 50;
    options.screenWidth = 640;
    options.screenHeight = 350;
    return WriteGif(p, options);
}

std::vector<uint8_t> Mono() {
    IndexedPicture p = BlankPicture(640, 350, GreyRamp(2), 1);
    // The black area inset by 10 and the white one inset by 18 leave a black frame 8 pixels wide.
    FillRect(p, 10, 10, 620, 330, 0);
    FillRect(p, 18, 18, 604, 314, 1);
    DrawText(p, 140, 133, 12, "LOGOS", 0);
    return WriteGif(p);
}

std::vector<uint8_t> Tiles() {
    IndexedPicture p = BlankPicture(100, 100, EgaColours(), 0);
    for (int ty = 0; ty < 10; ++ty)
        for (int tx = 0; tx < 10; ++tx)
            FillRect(p, tx * 10, ty * 10, 10, 10, static_cast<uint8_t>((tx + ty * 3) & 15));
    return WriteGif(p);
}

}  // namespace

const std::vector<SampleLogo>& SampleLogos() {
    static const std::vector<SampleLogo> logos = {
        {"LUMIVENT.GIF", "640 x 350, 16 colours: the default logo", Lumivent},
        {"SUNSET.GIF", "640 x 480, 256 colours, photo-like", Sunset},
        {"RINGS.GIF", "320 x 200, 16 colours, interlaced", Rings},
        {"PLASMA.GIF", "512 x 300, 256 colours, photo-like", Plasma},
        {"BADGE.GIF", "200 x 120, 4 colours, placed at 100, 50", Badge},
        {"MONO.GIF", "640 x 350, 2 colours", Mono},
        {"TILES.GIF", "100 x 100, 16 colours", Tiles},
    };
    return logos;
}

std::string TextLogo() {
    // Code page 437: double-line box, full, upper-half and lower-half blocks.
    const std::string topLeft = "\xC9", topRight = "\xBB", bottomLeft = "\xC8",
                      bottomRight = "\xBC", across = "\xCD", down = "\xBA";
    const std::string word = "LUMIVENT";
    // Eight letters of six columns make 48, plus three blanks on the left and two on the right: 53
    // cells between the borders.
    const int inner = static_cast<int>(word.size()) * 6 + 5;
    auto line = [&](const std::string& text) {
        std::string row = "  " + down + "   " + text;
        row.append(static_cast<size_t>(std::max(0, inner - 3 - static_cast<int>(text.size()))),
                   ' ');
        return row + down + "\r\n";
    };
    std::string edge;
    for (int i = 0; i < inner; ++i) edge += across;
    std::string out = "\r\n  " + topLeft + edge + topRight + "\r\n" + line("");
    // Two glyph rows make one text row: the upper one in the upper half.
    for (int row = 0; row < 8; row += 2) {
        std::string text;
        for (size_t k = 0; k < word.size(); ++k) {
            // Column 5 and row 7 lie outside the glyph and read as blank, which gives the gap
            // between letters and the empty lower half of the last text row. The foot of the L
            // therefore becomes five upper-half blocks.
            for (int col = 0; col < 6; ++col) {
                bool upper = GlyphPixel(word[k], col, row);
                bool lower = GlyphPixel(word[k], col, row + 1);
                text += upper ? (lower ? '\xDB' : '\xDF') : (lower ? '\xDC' : ' ');
            }
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out += line(text);
    }
    out += line("");
    out += line("the logo of the day \xFA press a key");
    out += "  " + bottomLeft + edge + bottomRight + "\r\n";
    return out;
}

bool WriteSampleLogos(const std::string& folder) {
    bool ok = true;
    // The save stands before ok, so a failure does not stop the remaining files from being
    // written. The folder must already exist.
    for (const SampleLogo& logo : SampleLogos())
        ok = SaveBytes(folder + "/" + logo.fileName, logo.make()) && ok;
    std::string text = TextLogo();
    ok = SaveBytes(folder + "/" + TextLogoName, std::vector<uint8_t>(text.begin(), text.end())) &&
         ok;
    return ok;
}

}  // namespace tools
