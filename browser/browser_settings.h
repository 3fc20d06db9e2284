// The browser's module-wide settings (box place and colours, the commands
// that are allowed) and the key labels the header and the help window print.
#pragma once

#include <cstdint>

#include "dos/file_attributes.h"
#include "pc/short_string.h"

namespace browser {

struct BrowserSettings {
    // Box place: honoured within the screen, else centred / row 5 / 8 rows.
    uint8_t BoxLeft = 0;
    uint8_t BoxTop = 0;
    uint8_t ListRows = 0;
    // DOS attribute bits of the scan; the volume-label bit is never used.
    uint8_t ScanAttr = dos::ReadOnly | dos::Directory | dos::Archive;
    // 0..4 frame styles, 5..9 the same with a shadow.
    uint8_t BoxStyle = 1;

    uint8_t BoxFore = 7;
    // Left alone by the colour scheme: a host program sets it.
    uint8_t BoxBack = 0;
    uint8_t KeyFore = 14;
    uint8_t ListBack = 7;
    uint8_t ListFore = 0;
    uint8_t DirFore = 14;
    uint8_t BarFore = 15;
    uint8_t BarBack = 0;

    uint8_t StartDetailed = 1;
    uint8_t ShortColumns = 5;
    uint8_t ShowHeader = 1;
    uint8_t RestoreOnExit = 1;
    uint8_t HelpEnabled = 1;
    uint8_t TabEnabled = 1;
    uint8_t ZoomEnabled = 1;
    uint8_t ZoomBottom = 25;
    uint8_t SortEnabled = 1;
    uint8_t StartSortKey = 1;
    // Only the value 1 starts in ascending order.
    uint8_t StartAscending = 1;
    uint8_t DirChangeEnabled = 1;
    uint8_t ReturnDirectory = 0;
    uint8_t TypeNameEnabled = 1;

    pc::ShortString<3> LabelF2 = "F2";
    pc::ShortString<3> LabelTab = "TAB";
    pc::ShortString<5> LabelAltZ = "Alt-Z";
    pc::ShortString<5> LabelAltB = "Alt-B";
    pc::ShortString<5> LabelAltC = "Alt-C";
    pc::ShortString<5> LabelAltO = "Alt-O";
    pc::ShortString<5> LabelAltS = "Alt-S";
    pc::ShortString<5> LabelAltN = "Alt-N";
    pc::ShortString<5> LabelAltE = "Alt-E";
    pc::ShortString<5> LabelAltT = "Alt-T";
    pc::ShortString<5> LabelAltD = "Alt-D";
};

// The colours of one scheme.
struct ColourScheme {
    uint8_t BoxFore, KeyFore, ListBack, ListFore, DirFore, BarFore, BarBack;
};
inline constexpr ColourScheme MonoScheme = {15, 15, 0, 7, 15, 0, 7};
inline constexpr ColourScheme ColourSchemeDefaults = {7, 14, 7, 0, 14, 15, 0};

// Every setting to its default, the scheme chosen by the video segment (a
// monochrome screen also sets BoxBack to 0; a colour one keeps it), and the
// mouse's horizontal dead zone to 3 cells. Runs after the toolkit's start-ups.
void InitBrowserSettings();
BrowserSettings& Settings();

// ShortColumns as the box can hold it: 0 is taken as 1, above 5 as 5.
int ShortColumnCount();

}  // namespace browser
