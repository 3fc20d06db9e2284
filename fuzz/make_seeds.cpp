// Writes the fuzz target's seed pictures, small files made by our own GIF
// writer that reach the reader's and decoder's paths, into the folder given.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/gif_writer.h"
#include "tools/sample_pictures.h"

namespace {

// make is a plain function pointer, so the lambdas in Seeds may capture nothing. A picture is
// built only when main calls its function.
struct Seed {
    const char* name;
    std::vector<uint8_t> (*make)();
};

// Keeps the first entries of the colour table and folds the pixels into them by remainder, so no
// index points past the table: with 8 colours, pixel 13 becomes 5. colours must not be zero.
tools::IndexedPicture Cut(tools::IndexedPicture p, int colours) {
    p.colours.resize(static_cast<size_t>(colours));
    for (uint8_t& pixel : p.pixels) pixel = static_cast<uint8_t>(pixel % colours);
    return p;
}

const Seed Seeds[] = {
    {"flat16.gif", [] { return tools::WriteGif(tools::FlatLogo(40, 24, 16)); }},
    {"smooth256.gif", [] { return tools::WriteGif(tools::SmoothPicture(24, 12, 256)); }},
    {"two_colours.gif", [] { return tools::WriteGif(Cut(tools::NoisePicture(20, 9, 2, 2), 2)); }},
    {"interlaced.gif",
     [] {
         tools::GifOptions o;
         o.interlace = true;
         return tools::WriteGif(Cut(tools::FlatLogo(17, 11, 16, 2), 8), o);
     }},
    {"clear_every_5.gif",
     [] {
         tools::GifOptions o;
         o.lzw.clearEvery = 5;
         return tools::WriteGif(tools::FlatLogo(30, 10, 16, 3), o);
     }},
    {"local_table_comment.gif",
     [] {
         tools::GifOptions o;
         o.globalTable = false;
         o.localTable = true;
         o.localColours = tools::GreyRamp(16);
         o.extensions = {tools::CommentExtension("seed")};
         return tools::WriteGif(tools::FlatLogo(16, 16, 16, 4), o);
     }},
    {"no_clear_no_end.gif",
     [] {
         tools::GifOptions o;
         // With no leading clear code and no end code, the decoder has to start and stop without
         // either.
         o.lzw.leadingClear = false;
         o.lzw.endCode = false;
         return tools::WriteGif(tools::FlatLogo(12, 12, 16, 5), o);
     }},
    {"code_size_8_four_colours.gif",
     [] {
         tools::GifOptions o;
         // Four colours need only 2 bits; a code size of 8 makes the codes start at 9 bits.
         o.minCodeSize = 8;
         return tools::WriteGif(Cut(tools::FlatLogo(20, 20, 16, 6), 4), o);
     }},
    {"wider_than_screen.gif",
     [] { return tools::WriteGif(tools::BlankPicture(700, 2, tools::EgaColours(), 3)); }},
    {"taller_interlaced.gif",
     [] {
         tools::GifOptions o;
         // The 600 rows are stored in four passes of 75, 75, 150 and 300 rows, not from top to
         // bottom.
         o.interlace = true;
         return tools::WriteGif(tools::BlankPicture(2, 600, tools::EgaColours(), 5), o);
     }},
    {"full_table_no_clear.gif",
     [] {
         tools::GifOptions o;
         o.lzw.clearWhenFull = false;
         return tools::WriteGif(Cut(tools::NoisePicture(64, 40, 16, 4), 4), o);
     }},
    {"one_byte_sub_blocks.gif",
     [] {
         tools::GifOptions o;
         // Codes for 16 colours are at least 5 bits wide, so a sub-block of one data byte makes a
         // code run on into the next sub-block.
         o.subBlockSizes = {1, 7};
         return tools::WriteGif(tools::FlatLogo(16, 8, 16, 7), o);
     }},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    bool ok = true;
    // The save stands to the left of && ok, so the remaining seeds are still written after one
    // fails.
    for (const Seed& seed : Seeds)
        ok = tools::SaveBytes(std::string(argv[1]) + "/" + seed.name, seed.make()) && ok;
    if (!ok) std::fprintf(stderr, "make_seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
