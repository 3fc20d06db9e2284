// The text of one list entry in the short and the detailed display.
#pragma once

#include <cstdint>

#include "browser/dir_browser.h"
#include "pc/short_string.h"

namespace browser {

// Width of an entry's text: 12 in the short display, 51 in the detailed one.
inline constexpr int ShortEntryWidth = 12;
inline constexpr int DetailedEntryWidth = 51;

inline constexpr const char* MonthNames[12] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                               "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};

// Name, then "." and the extension when there is one.
pc::ShortString<12> EntryFileName(const FileEntry& entry);
// "RHSA" with a blank for each bit that is not set.
pc::ShortString<4> AttrLetters(uint8_t attributes);
// The name padded to 12; in the detailed display also size or <DIR>, date,
// time on a 12-hour clock and the attribute letters (51 characters, 4 fewer
// when the month is not 1..12).
pc::ShortString<64> FormatEntry(const DirBrowser& browser, const FileEntry& entry);

}  // namespace browser
