// Reading the DIR listing of the logo directory: its GIF entries, counted
// in one pass and picked by number in another.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/short_string.h"

namespace logopick {

inline constexpr int ListingBufferBytes = 1024;

using EntryName = pc::ShortString<32>;

// A file line of a DIR listing whose extension is GIF: no blank in
// column 1, " GIF" in columns 9 to 12.
bool IsGifEntry(std::string_view line);
// The name from an entry's first 12 columns: column 9 becomes a dot, blanks go.
EntryName NameFromColumns(std::string_view columns);

struct ListingCount {
    int16_t EntryCount = 0;
    uint8_t CurrentEntry = 0;  // number of the logo's own entry, modulo 256
};

// The first pass; false (with its message on the screen) when the listing
// cannot be opened.
bool CountEntries(std::string_view path, std::string_view logoName, ListingCount& count);
// The second pass: the name of the last entry numbered n (modulo 256), or
// empty; an unreadable listing gives its message and an empty name.
EntryName PickEntry(std::string_view path, uint8_t n);

}  // namespace logopick
