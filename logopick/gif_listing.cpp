/*
 * Turns the lines of a DIR listing into the names of its GIF entries. CountEntries numbers them
 * from 1 and notes the logo's own number; PickEntry reads the listing again to find the name
 * behind a number. Both use ReadListing and IsGifEntry, and must go on sharing that filter, or a
 * number would mean different files in the two passes.
 */
#include "logopick/gif_listing.h"

#include "dos/text_file.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace logopick {

namespace {

void ReadError(std::string_view text, std::string_view path) {
    pc::Write("\a");
    pc::Write(text);
    pc::WriteLn(path);
}

// Reads every line to the end (physical or Ctrl-Z); a failing read or
// close of an opened listing stops the run with the error report.
template <typename EachLine>
void ReadListing(dos::TextFile& text, EachLine each) {
    pc::String255 line;
    while (!dos::TextEof(text)) {
        if (int err = dos::ReadLine(text, line); err != 0) pc::RunError(err);
        each(line);
    }
    if (int err = dos::CloseText(text); err != 0) pc::RunError(err);
}

}  // namespace

bool IsGifEntry(std::string_view line) {
    // The length test comes first because the others read up to column 12.
    return line.size() >= 12 && line[0] != ' ' && line.substr(8, 4) == " GIF";
}

EntryName NameFromColumns(std::string_view columns) {
    EntryName name;
    std::string_view first = columns.substr(0, 12);
    for (size_t i = 0; i < first.size(); ++i) {
        char c = first[i];
        // Only column 9 gives a dot: "LOGO     GIF" becomes LOGO.GIF.
        if (i == 8 && c == ' ') c = '.';
        if (c != ' ') name += c;
    }
    return name;
}

bool CountEntries(std::string_view path, std::string_view logoName, ListingCount& count) {
    count = ListingCount{};
    dos::TextFile text;
    if (dos::OpenText(path, ListingBufferBytes, text) != 0) {
        ReadError(" LOGOSPIN error reading ", path);
        return false;
    }
    ReadListing(text, [&](const pc::String255& line) {
        if (!IsGifEntry(line.View())) return;
        ++count.EntryCount;
        // A later match replaces an earlier one, and 0 remains when none matches.
        if (NameFromColumns(line.View()) == logoName)
            count.CurrentEntry = static_cast<uint8_t>(count.EntryCount);
    });
    return true;
}

EntryName PickEntry(std::string_view path, uint8_t n) {
    EntryName result;
    dos::TextFile text;
    if (dos::OpenText(path, ListingBufferBytes, text) != 0) {
        ReadError(" LOGOSPIN Error reading ", path);
        return result;
    }
    uint8_t k = 0;
    ReadListing(text, [&](const pc::String255& line) {
        if (!IsGifEntry(line.View())) return;
        // Wraps to 0 at entry 256, so with 300 entries n = 1 ends up with entry 257.
        ++k;
        if (k == n) result = NameFromColumns(line.View());
    });
    return result;
}

}  // namespace logopick
