// libpng, opened by name the first time a PNG is written (a screen dump or
// snapshot, a kitty or iTerm2 picture): a run that writes none maps neither
// libpng nor zlib. The PNG writers call libpng through the table Png()
// returns instead of by link.
#pragma once

#include <png.h>

namespace display {

// The shared object libpng's runtime package installs.
inline constexpr const char* PngLibraryName = "libpng16.so.16";

// Every libpng function the writers use, once each: the table's fields and
// the names looked up come from this one list.
#define LUMI_PNG_FUNCTIONS(F)                         \
    F(CreateInfoStruct, png_create_info_struct)       \
    F(CreateWriteStruct, png_create_write_struct)     \
    F(DestroyWriteStruct, png_destroy_write_struct)   \
    F(GetIoPtr, png_get_io_ptr)                       \
    F(ImageFree, png_image_free)                      \
    F(ImageWriteToMemory, png_image_write_to_memory)  \
    F(SetCompressionLevel, png_set_compression_level) \
    F(SetIhdr, png_set_IHDR)                          \
    F(SetLongjmpFn, png_set_longjmp_fn)               \
    F(SetPlte, png_set_PLTE)                          \
    F(SetWriteFn, png_set_write_fn)                   \
    F(WriteEnd, png_write_end)                        \
    F(WriteInfo, png_write_info)                      \
    F(WriteRow, png_write_row)

// Each field has the type of the libpng function it stands for.
struct PngFunctions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): name is a field's name, no expression
#define LUMI_PNG_FIELD(name, symbol) decltype(&symbol) name = nullptr;
    LUMI_PNG_FUNCTIONS(LUMI_PNG_FIELD)
#undef LUMI_PNG_FIELD
};

// Opens libpng the first time (later calls answer at once, the first
// answer kept); false when the library or one of its functions is not there.
bool OpenPng();

// The table; only after OpenPng returned true.
const PngFunctions& Png();

}  // namespace display
