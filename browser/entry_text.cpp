/*
 * Builds the fixed-column text of one list row from an entry's data. FormatEntry starts with the
 * padded name and, in the detailed display, appends the further columns in order. Nothing is drawn
 * and no state is kept.
 */
#include "browser/entry_text.h"

#include "textscreen/string_helpers.h"

namespace browser {

using textscreen::LongToText;
using textscreen::PadLeft;
using textscreen::PadRight;

pc::ShortString<12> EntryFileName(const FileEntry& entry) {
    pc::ShortString<12> name = entry.Name;
    if (!entry.Ext.Empty()) {
        name += '.';
        name += entry.Ext;
    }
    return name;
}

pc::ShortString<4> AttrLetters(uint8_t attributes) {
    pc::ShortString<4> letters = "    ";
    if (attributes & dos::ReadOnly) letters.Set(0, 'R');
    if (attributes & dos::Hidden) letters.Set(1, 'H');
    if (attributes & dos::SysFile) letters.Set(2, 'S');
    if (attributes & dos::Archive) letters.Set(3, 'A');
    return letters;
}

pc::ShortString<64> FormatEntry(const DirBrowser& browser, const FileEntry& entry) {
    pc::ShortString<64> text = PadRight(EntryFileName(entry), ShortEntryWidth, ' ');
    if (!browser.Detailed) return text;

    if (entry.Attr & dos::Directory)
        text += PadLeft("<DIR>", 8, ' ');
    else
        text += PadLeft(LongToText(entry.Size), 8, ' ');
    text += "    ";

    // The high word holds the date and the low word the time: a date of 0x5A21 gives 45, 1 and 1,
    // so Jan 01,2025.
    uint32_t date = entry.Time >> 16;
    uint32_t time = entry.Time & 0xFFFF;
    int year = 1980 + static_cast<int>(date >> 9);
    int month = static_cast<int>((date >> 5) & 15);
    int day = static_cast<int>(date & 31);
    int hour = static_cast<int>(time >> 11);
    int minute = static_cast<int>((time >> 5) & 63);

    // Four bits can also hold 0 or 13 to 15, which would index outside the table.
    if (month >= 1 && month <= 12) text += MonthNames[month - 1];
    text += PadLeft(LongToText(day), 2, '0');
    text += ',';
    text += LongToText(year);
    text += "    ";
    // Hour 13 becomes 1 and 12 stays 12, while midnight stays 0 and reads " 0:05a".
    text += PadLeft(LongToText(hour > 12 ? hour - 12 : hour), 2, ' ');
    text += ':';
    text += PadLeft(LongToText(minute), 2, '0');
    text += hour < 12 ? 'a' : 'p';
    text += "  ";
    text += AttrLetters(entry.Attr);
    return text;
}

}  // namespace browser
