// A program of the tests that draws one picture in the format its argument
// names ("symbols" or "blocks") on an 80 x 25 terminal of 24-bit colour and
// writes the terminal's bytes to standard output: run where libchafa cannot
// be loaded, its symbols must be the blocks' bytes.
#include <cstdio>
#include <cstring>
#include <string>

#include "display/screen_picture.h"
#include "display/terminal/picture_output.h"
#include "display/terminal/picture_place.h"
#include "display/terminal/render.h"
#include "pc/video.h"

int main(int argc, char** argv) {
    if (argc != 2 ||
        (std::strcmp(argv[1], "symbols") != 0 && std::strcmp(argv[1], "blocks") != 0)) {
        std::fprintf(stderr, "usage: symbols_probe symbols|blocks\n");
        return 2;
    }
    display::PictureFormat format = std::strcmp(argv[1], "symbols") == 0
                                        ? display::PictureFormat::Symbols
                                        : display::PictureFormat::Blocks;
    // Diagonal stripes of all 16 colours: edges that libchafa draws in
    // other shapes than half blocks.
    display::ScreenPicture picture;
    picture.width = 640;
    picture.height = 350;
    picture.pixels.resize(640 * 350);
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            picture.pixels[static_cast<size_t>(y) * 640 + x] =
                static_cast<uint8_t>((x / 37 + y / 23) & 0x0F);
    for (int i = 0; i < 16; ++i) picture.rgb[i] = display::EgaColourRgb(pc::DefaultEgaPalette[i]);
    picture.border = picture.rgb[1];
    display::TermCaps caps;
    caps.colours = 256;
    caps.trueColour = true;
    display::PicturePlace place = display::PlacePicture(format, {80, 25, 0, 0});
    display::TermFrame frame;
    display::BuildPictureFrame(format, picture, place, 80, 25, caps, frame);
    display::TermScreen screen;
    std::string out;
    display::RenderFrame(frame, 80, 25, screen, out);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
