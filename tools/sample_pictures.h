// Synthetic pictures for the sample logos, the fixtures and the benchmarks:
// smooth photo-like fields dithered to a palette, flat logos with a few
// colours in large areas, and noise (the worst case for LZW).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gif_writer.h"

namespace tools {

// The EGA's sixteen colours (0, 55h, AAh and FFh levels).
std::vector<Rgb> EgaColours();
// 2 x 4 x 2 levels of red, green and blue.
std::vector<Rgb> SmallCube16();
// 8 x 8 x 4 levels of red, green and blue.
std::vector<Rgb> ColourCube256();
// count shades from black to white (count at least 2).
std::vector<Rgb> GreyRamp(int count);

// A smooth colour field (sums of sines) reduced to a 16- or 256-entry
// cube with an ordered dither, so neighbouring pixels vary as in a photo.
IndexedPicture SmoothPicture(int width, int height, int colours, uint32_t seed = 1);
// The same kind of field reduced to the EGA's 16 colours or the 256-entry
// cube by Floyd-Steinberg error diffusion, as image tools convert a photo.
IndexedPicture DitheredPhoto(int width, int height, int colours, uint32_t seed = 1);
// A few colours in large areas: bands, discs, rings, bars.
IndexedPicture FlatLogo(int width, int height, int colours, uint32_t seed = 1);
// Every pixel drawn at random from the first `used` colours of `colours`.
IndexedPicture NoisePicture(int width, int height, int colours, int used, uint32_t seed = 1);

// Drawing helpers for the sample logos.
void FillRect(IndexedPicture& p, int x, int y, int w, int h, uint8_t colour);
void FillDisc(IndexedPicture& p, int cx, int cy, int r, uint8_t colour);
void FillRing(IndexedPicture& p, int cx, int cy, int r1, int r2, uint8_t colour);
// Block capitals of a 5 x 7 font, each cell scale x scale pixels; letters
// the font lacks are left blank.
void DrawText(IndexedPicture& p, int x, int y, int scale, const std::string& text, uint8_t colour);

// Whether a cell of the 5 x 7 font is set (false outside it and for letters
// the font lacks).
bool GlyphPixel(char letter, int col, int row);

IndexedPicture BlankPicture(int width, int height, std::vector<Rgb> colours, uint8_t fill = 0);

}  // namespace tools
