/*
 * Makes pictures of palette indices, one byte a pixel, together with the palettes they use. Two
 * makers paint a field of sines, one with an ordered dither and one by spreading the colour error;
 * the others paint flat shapes or noise. Each starts from BlankPicture and takes its random
 * choices from the seed, so the same arguments give the same picture. The shape and text routines
 * paint in place and clip at the picture's edges.
 */
#include "tools/sample_pictures.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

// A small deterministic generator, so fixtures are the same on every run.
struct Random {
    uint32_t state;
    // A state of zero would stay zero through every shift and xor, so seed 0 is replaced.
    explicit Random(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

constexpr int Bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A level 0..levels-1 for a value 0..1 with a dither threshold 0..15.
int DitherLevel(double value, int levels, int threshold) {
    // The fraction above the lower level decides how many of the 16 thresholds round up. A value
    // of 0.4 with 8 levels scales to 2.8: thresholds 0 to 12 give level 3 and 13 to 15 give level
    // 2, an average close to 2.8 over a 4 x 4 block.
    double scaled = std::clamp(value, 0.0, 1.0) * (levels - 1);
    int level = static_cast<int>(scaled);
    double fraction = scaled - level;
    if (fraction > (threshold + 0.5) / 16.0) ++level;
    return std::min(level, levels - 1);
}

// Spreads the levels evenly over 0 to 255: four levels give 0, 85, 170 and 255. There must be at
// least two levels, or this divides by zero.
uint8_t Level(int level, int levels) {
    return static_cast<uint8_t>(level * 255 / (levels - 1));
}

// The colour (each channel 0..1) of the smooth field at a pixel: sums of
// sines whose phases come from the seed.
struct Field {
    double red, green, blue;
};
// Position is scaled to 0..1 first, so the same seed gives the same scene at any size. The
// amplitudes around 0.5 keep each channel within 0..1; blue's 0.45 and 0.05 add up to 0.5 for that
// reason.
Field SmoothField(int x, int y, int width, int height, const double* phase) {
    const double u = static_cast<double>(x) / std::max(width, 1);
    const double v = static_cast<double>(y) / std::max(height, 1);
    return Field{0.5 + 0.5 * std::sin(5.1 * u + 2.3 * v + phase[0]) * std::cos(3.7 * v + phase[1]),
                 0.5 + 0.5 * std::sin(4.3 * v - 1.9 * u + phase[2]),
                 0.5 + 0.45 * std::cos(6.2 * std::hypot(u - 0.4, v - 0.6) + phase[3]) +
                     0.05 * std::sin(9.0 * u + phase[4])};
}

// The 5 x 7 glyphs, one row a byte, bit 4 the leftmost column.
struct Glyph {
    char letter;
    uint8_t rows[7];
};
constexpr Glyph Font[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// Returns null for a character without a glyph, such as a space or a lower-case letter.
const Glyph* FindGlyph(char c) {
    for (const Glyph& g : Font)
        if (g.letter == c) return &g;
    return nullptr;
}

}  // namespace

std::vector<Rgb> EgaColours() {
    std::vector<Rgb> c(16);
    for (int i = 0; i < 16; ++i) {
        // Bit 3 lifts all three channels by 55h, and bits 2, 1 and 0 add AAh to red, green and
        // blue. Index 12 is thus FFh, 55h, 55h.
        int base = (i & 8) ? 0x55 : 0;
        int add = 0xAA;
        c[i] = Rgb{static_cast<uint8_t>(base + ((i & 4) ? add : 0)),
                   static_cast<uint8_t>(base + ((i & 2) ? add : 0)),
                   static_cast<uint8_t>(base + ((i & 1) ? add : 0))};
    }
    c[6] = Rgb{0xAA, 0x55, 0x00};  // brown, not dark yellow
    return c;
}

std::vector<Rgb> SmallCube16() {
    std::vector<Rgb> c;
    for (int r = 0; r < 2; ++r)
        for (int g = 0; g < 4; ++g)
            for (int b = 0; b < 2; ++b) c.push_back(Rgb{Level(r, 2), Level(g, 4), Level(b, 2)});
    return c;
}

// The nesting fixes the index as (r * 8 + g) * 4 + b, which SmoothPicture computes without a
// search. Changing the loop order here would give its pictures wrong colours.
std::vector<Rgb> ColourCube256() {
    std::vector<Rgb> c;
    for (int r = 0; r < 8; ++r)
        for (int g = 0; g < 8; ++g)
            for (int b = 0; b < 4; ++b) c.push_back(Rgb{Level(r, 8), Level(g, 8), Level(b, 4)});
    return c;
}

std::vector<Rgb> GreyRamp(int count) {
    count = std::max(count, 2);
    std::vector<Rgb> c;
    for (int i = 0; i < count; ++i) {
        uint8_t v = Level(i, count);
        c.push_back(Rgb{v, v, v});
    }
    return c;
}

IndexedPicture BlankPicture(int width, int height, std::vector<Rgb> colours, uint8_t fill) {
    IndexedPicture p;
    p.width = std::max(width, 0);
    p.height = std::max(height, 0);
    p.pixels.assign(static_cast<size_t>(p.width) * p.height, fill);
    p.colours = std::move(colours);
    return p;
}

IndexedPicture SmoothPicture(int width, int height, int colours, uint32_t seed) {
    const bool big = colours > 16;
    IndexedPicture p = BlankPicture(width, height, big ? ColourCube256() : SmallCube16());
    Random random(seed);
    double phase[6];
    // The phases run from 0 to 999 / 159, about 6.28, which is one full turn of a sine.
    for (double& f : phase) f = random.Below(1000) / 159.0;
    const int rLevels = big ? 8 : 2, gLevels = big ? 8 : 4, bLevels = big ? 4 : 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Field f = SmoothField(x, y, width, height, phase);
            const double r = f.red, g = f.green, b = f.blue;
            int t = Bayer4[y & 3][x & 3];
            int ri = DitherLevel(r, rLevels, t);
            // The shifted thresholds keep the three channels from stepping up at the same pixels.
            // The mask wraps them back into 0 to 15.
            int gi = DitherLevel(g, gLevels, (t + 5) & 15);
            int bi = DitherLevel(b, bLevels, (t + 10) & 15);
            // The index follows the cube's loop order: levels 5, 2 and 1 in the large cube give (5
            // * 8 + 2) * 4 + 1 = 169.
            p.pixels[static_cast<size_t>(y) * width + x] =
                static_cast<uint8_t>((ri * gLevels + gi) * bLevels + bi);
        }
    }
    return p;
}

IndexedPicture DitheredPhoto(int width, int height, int colours, uint32_t seed) {
    IndexedPicture p = BlankPicture(width, height, colours > 16 ? ColourCube256() : EgaColours());
    Random random(seed);
    double phase[6];
    for (double& f : phase) f = random.Below(1000) / 159.0;
    // The error still to spread, per channel, on this row and the next (one
    // column of margin each side).
    const size_t span = static_cast<size_t>(width) + 2;
    std::vector<double> here(span * 3), next(span * 3);
    for (int y = 0; y < height; ++y) {
        std::fill(next.begin(), next.end(), 0.0);
        for (int x = 0; x < width; ++x) {
            const Field f = SmoothField(x, y, width, height, phase);
            // Pixel x keeps its error at column x + 1, so the shares for the left and right
            // neighbours stay inside the buffers even at the picture's edges.
            double* e = &here[(x + 1) * 3];
            const double want[3] = {f.red * 255 + e[0], f.green * 255 + e[1], f.blue * 255 + e[2]};
            int best = 0;
            double bestDistance = 1e30;
            for (size_t i = 0; i < p.colours.size(); ++i) {
                const Rgb& c = p.colours[i];
                const double dr = want[0] - c.red, dg = want[1] - c.green, db = want[2] - c.blue;
                const double distance = dr * dr + dg * dg + db * db;
                // The strict comparison keeps the lowest index when two colours are equally near.
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = static_cast<int>(i);
                }
            }
            p.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(best);
            const Rgb& c = p.colours[best];
            const double error[3] = {want[0] - c.red, want[1] - c.green, want[2] - c.blue};
            // Floyd-Steinberg weights: 7/16 goes to the right, then 3/16, 5/16 and 1/16 go below
            // left, below and below right. An error of 16 is passed on as 7, 3, 5 and 1, so
            // nothing is lost inside the picture.
            for (int k = 0; k < 3; ++k) {
                e[3 + k] += error[k] * 7 / 16;
                next[x * 3 + k] += error[k] * 3 / 16;
                next[(x + 1) * 3 + k] += error[k] * 5 / 16;
                next[(x + 2) * 3 + k] += error[k] * 1 / 16;
            }
        }
        // The errors gathered for the row below become the current ones; the old row is cleared at
        // the top of the loop.
        std::swap(here, next);
    }
    return p;
}

IndexedPicture FlatLogo(int width, int height, int colours, uint32_t seed) {
    IndexedPicture p = BlankPicture(width, height, colours > 16 ? ColourCube256() : EgaColours());
    const int n = static_cast<int>(p.colours.size());
    Random random(seed);
    // Both palettes have at least 16 entries, so this gives 1 to 15 and leaves out index 0.
    auto pick = [&] { return static_cast<uint8_t>(1 + random.Below(std::min(n, 16) - 1)); };
    // The picks draw from the generator in this order, so reordering them changes the colours a
    // seed gives. A pick may also match the background, and that shape then does not show.
    uint8_t background = 1 % n, band = pick(), disc = pick(), ring = pick(), bar = pick();
    std::fill(p.pixels.begin(), p.pixels.end(), background);
    FillRect(p, 0, height * 2 / 3, width, height / 6, band);
    FillDisc(p, width / 3, height / 2, std::min(width, height) / 4, disc);
    FillRing(p, width * 2 / 3, height / 2, std::min(width, height) / 6, std::min(width, height) / 4,
             ring);
    for (int i = 0; i < 4; ++i)
        FillRect(p, width / 10 + i * width / 6, height / 8, width / 12, height / 10, bar);
    return p;
}

IndexedPicture NoisePicture(int width, int height, int colours, int used, uint32_t seed) {
    IndexedPicture p = BlankPicture(width, height, colours > 16 ? ColourCube256() : EgaColours());
    if (colours <= 2)
        p.colours = GreyRamp(2);
    else if (colours <= 4)
        p.colours = GreyRamp(4);
    Random random(seed);
    // Limits the indices to entries the palette has. With used at 1 the whole picture is index 0.
    used = std::clamp(used, 1, static_cast<int>(p.colours.size()));
    for (uint8_t& px : p.pixels) px = static_cast<uint8_t>(random.Below(used));
    return p;
}

// Clips to the picture first: x = -5 with w = 10 fills columns 0 to 4.
void FillRect(IndexedPicture& p, int x, int y, int w, int h, uint8_t colour) {
    for (int j = std::max(y, 0); j < std::min(y + h, p.height); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, p.width); ++i)
            p.pixels[static_cast<size_t>(j) * p.width + i] = colour;
}

// Compares squared distances, which avoids a square root, and counts both radii as part of the
// ring. With r1 = 0 the centre is filled too, which is how FillDisc uses it. For r2 = 2 the offset
// (2, 0) is painted and (2, 1) is not.
void FillRing(IndexedPicture& p, int cx, int cy, int r1, int r2, uint8_t colour) {
    const long inner = static_cast<long>(r1) * r1, outer = static_cast<long>(r2) * r2;
    for (int j = std::max(cy - r2, 0); j <= std::min(cy + r2, p.height - 1); ++j) {
        for (int i = std::max(cx - r2, 0); i <= std::min(cx + r2, p.width - 1); ++i) {
            long d = static_cast<long>(i - cx) * (i - cx) + static_cast<long>(j - cy) * (j - cy);
            if (d >= inner && d <= outer) p.pixels[static_cast<size_t>(j) * p.width + i] = colour;
        }
    }
}

void FillDisc(IndexedPicture& p, int cx, int cy, int r, uint8_t colour) {
    FillRing(p, cx, cy, 0, r, colour);
}

// Positions outside the 5 x 7 cell read as blank rather than failing; TextLogo relies on this for
// column 5 and row 7.
bool GlyphPixel(char letter, int col, int row) {
    const Glyph* g = FindGlyph(letter);
    if (!g || col < 0 || col >= 5 || row < 0 || row >= 7) return false;
    return (g->rows[row] & (0x10 >> col)) != 0;
}

void DrawText(IndexedPicture& p, int x, int y, int scale, const std::string& text, uint8_t colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        const Glyph* g = FindGlyph(text[k]);
        // Each character advances six columns, five for the glyph and one for the gap. At scale 8
        // from x = 128 the fourth letter starts at 272. A character without a glyph still takes up
        // its cell.
        int left = x + static_cast<int>(k) * 6 * scale;
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (g->rows[row] & (0x10 >> col))
                    FillRect(p, left + col * scale, y + row * scale, scale, scale, colour);
    }
}

}  // namespace tools
