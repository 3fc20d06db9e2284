#include "browser/program_entry.h"

#include "browser/browse.h"
#include "browser/browser_settings.h"
#include "browser/chosen_file.h"
#include "dos/environment.h"
#include "pc/ascii.h"
#include "pc/short_string.h"
#include "textscreen/window_kit.h"

namespace browser {

namespace {

// The program's layout: one column of ten names at the top right.
constexpr uint8_t ProgramBoxLeft = 65;
constexpr uint8_t ProgramBoxTop = 1;
constexpr uint8_t ProgramListRows = 10;
constexpr uint8_t ProgramColumns = 1;
constexpr uint8_t ProgramScreenSlot = 1;

}  // namespace

bool ColourNumber(std::string_view word, int32_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
    bool hex = i < word.size() && word[i] == '$';
    if (hex) ++i;
    if (i == word.size()) return false;
    const uint64_t base = hex ? 16 : 10;
    const uint64_t limit = hex ? 0xFFFFFFFFull : 2147483647ull;
    uint64_t magnitude = 0;
    for (; i < word.size(); ++i) {
        int digit = hex ? pc::HexDigitValue(word[i])
                        : (word[i] >= '0' && word[i] <= '9' ? word[i] - '0' : -1);
        if (digit < 0) return false;
        magnitude = magnitude * base + static_cast<uint64_t>(digit);
        if (magnitude > limit) return false;
    }
    // A hexadecimal number fills all 32 bits; the sign turns it round.
    uint32_t bits = static_cast<uint32_t>(magnitude);
    if (negative) bits = ~bits + 1u;
    value = static_cast<int32_t>(bits);
    return true;
}

LumidirEnd RunLumidir() {
    // A script's chosen-file path holds nothing when there was no browse.
    if (dos::ParamCount() == 0) {
        WriteChosenFile("");
        return LumidirEnd::NoWords;
    }
    pc::ShortString<80> fileSpec = dos::ParamStr(1);
    int32_t colour = 0;
    if (!ColourNumber(dos::ParamStr(2).View(), colour)) {
        WriteChosenFile("");
        return LumidirEnd::NoColour;
    }

    textscreen::SaveScreen(ProgramScreenSlot);
    BrowserSettings& s = Settings();
    s.BoxLeft = ProgramBoxLeft;
    s.BoxTop = ProgramBoxTop;
    s.ListRows = ProgramListRows;
    s.BoxBack = static_cast<uint8_t>(colour & 0xFF);
    s.StartDetailed = 0;
    s.ShortColumns = ProgramColumns;
    // The program does nothing with the name chosen: the browse is its
    // effect. Only a script that asked for it learns the name.
    pc::ShortString<80> chosenName;
    BrowseResult resultCode = BrowseResult::Chosen;
    BrowseDirectory(chosenName, fileSpec, resultCode);
    textscreen::RestoreScreen(ProgramScreenSlot);
    // Only a chosen name is handed back; every other result, none.
    WriteChosenFile(resultCode == BrowseResult::Chosen ? chosenName.View() : std::string_view());
    return resultCode == BrowseResult::NoMemory ? LumidirEnd::NoMemory : LumidirEnd::Browsed;
}

}  // namespace browser
