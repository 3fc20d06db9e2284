// Writes the window's PC fonts as a C++ source: the 256 glyphs of code page
// 437 at each cell height, taken from Debian's console fonts at build time,
// so the programs carry their fonts and need no font package to run.
//
// Arguments: OUT, then for each of the heights 16, 14 and 8 three more:
// the font (PSF 1, gzipped), a font that fills some codes ("-": none), and
// those codes in hexadecimal, separated by commas ("-": none). A font with
// a Unicode table gives each code the glyph of its CP437 character; one
// without is in its code page's order, glyph n for code n.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "pc/cp437.h"

namespace {

struct PsfFont {
    int height = 0;
    int count = 0;
    std::vector<uint8_t> glyphs;
    std::map<char32_t, int> unicode;  // empty: no table
};

bool Fail(const std::string& why) {
    std::fprintf(stderr, "window font: %s\n", why.c_str());
    return false;
}

bool ReadGzip(const std::string& path, std::vector<uint8_t>& out) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return Fail(path + ": cannot be opened (is console-data installed?)");
    uint8_t buffer[4096];
    int got;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        out.insert(out.end(), buffer, buffer + got);
    gzclose(file);
    return got == 0 || Fail(path + ": not a gzip file");
}

// PSF 1: magic 36h 04h, a mode byte (1: 512 glyphs, 2 or 4: a table
// follows) and the height; the table is 16-bit code points, FFFFh ending
// each glyph's list and FFFEh starting a sequence, which is skipped.
bool ReadPsf(const std::string& path, PsfFont& font) {
    std::vector<uint8_t> d;
    if (!ReadGzip(path, d)) return false;
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) return Fail(path + ": not a PSF 1 font");
    font.count = (d[2] & 1) ? 512 : 256;
    font.height = d[3];
    size_t glyphBytes = static_cast<size_t>(font.count) * font.height;
    if (d.size() < 4 + glyphBytes) return Fail(path + ": cut short");
    font.glyphs.assign(d.data() + 4, d.data() + 4 + glyphBytes);
    if (!(d[2] & 6)) return true;
    int glyph = 0;
    bool inSequence = false;
    for (size_t i = 4 + glyphBytes; i + 1 < d.size() && glyph < font.count; i += 2) {
        unsigned u = d[i] | (d[i + 1] << 8);
        if (u == 0xFFFF) {
            ++glyph;
            inSequence = false;
        } else if (u == 0xFFFE) {
            inSequence = true;
        } else if (!inSequence) {
            font.unicode.emplace(static_cast<char32_t>(u), glyph);
        }
    }
    return true;
}

// The glyph of CP437 code in font: by its table, or by position.
bool GlyphOf(const PsfFont& font, int code, int& glyph) {
    if (font.unicode.empty()) {
        glyph = code;
        return true;
    }
    auto found = font.unicode.find(pc::Cp437ToUnicode(static_cast<uint8_t>(code)));
    if (found == font.unicode.end()) return false;
    glyph = found->second;
    return true;
}

bool MakeSize(int height, const std::string& main, const std::string& fill,
              const std::string& codes, std::string& out) {
    PsfFont font, filler;
    if (!ReadPsf(main, font)) return false;
    if (font.height != height) return Fail(main + ": not " + std::to_string(height) + " rows high");
    std::vector<bool> filled(256, false);
    if (fill != "-") {
        if (!ReadPsf(fill, filler)) return false;
        if (filler.height != height) return Fail(fill + ": another height");
        for (size_t at = 0; codes != "-" && at < codes.size();) {
            size_t comma = codes.find(',', at);
            if (comma == std::string::npos) comma = codes.size();
            filled[std::strtoul(codes.substr(at, comma - at).c_str(), nullptr, 16) & 0xFF] = true;
            at = comma + 1;
        }
    }
    out += "extern const uint8_t WindowGlyphs" + std::to_string(height) + "[256 * " +
           std::to_string(height) + "] = {\n";
    for (int code = 0; code < 256; ++code) {
        const PsfFont& from = filled[code] ? filler : font;
        int glyph = 0;
        if (!GlyphOf(from, code, glyph))
            return Fail((filled[code] ? fill : main) + ": no glyph for CP437 code " +
                        std::to_string(code));
        char line[16];
        out += "   ";
        for (int row = 0; row < height; ++row) {
            std::snprintf(line, sizeof line, " 0x%02X,",
                          from.glyphs[static_cast<size_t>(glyph) * height + row]);
            out += line;
        }
        std::snprintf(line, sizeof line, "  // %02X\n", code);
        out += line;
    }
    out += "};\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 11) {
        std::fprintf(stderr, "usage: window_font_generate OUT (FONT FILL CODES) x 3\n");
        return 2;
    }
    std::string out =
        "// Generated at build time from Debian's console fonts: do not edit.\n"
        "#include <cstdint>\n\nnamespace display {\n\n";
    const int heights[3] = {16, 14, 8};
    for (int i = 0; i < 3; ++i)
        if (!MakeSize(heights[i], argv[2 + i * 3], argv[3 + i * 3], argv[4 + i * 3], out)) return 1;
    out += "\n}  // namespace display\n";
    std::string temp = std::string(argv[1]) + ".part";
    FILE* file = std::fopen(temp.c_str(), "w");
    if (!file) return Fail(temp + ": cannot be written"), 1;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (std::fclose(file) != 0 || !written || std::rename(temp.c_str(), argv[1]) != 0)
        return Fail(std::string(argv[1]) + ": cannot be written"), 1;
    return 0;
}
