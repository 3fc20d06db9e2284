#include "browser/browse.h"

#include "browser/browser_settings.h"
#include "browser/command_loop.h"
#include "browser/directory_scan.h"
#include "browser/list_box.h"
#include "dos/directory_services.h"
#include "pc/heap.h"
#include "textscreen/window_kit.h"

namespace browser {

namespace {

int ScreenBytes() {
    return textscreen::ScreenLines() * 160;
}
uint16_t ScreenCells() {
    return static_cast<uint16_t>(textscreen::ScreenLines() * 80);
}

}  // namespace

bool EnterBrowser(DirBrowser& b) {
    if (pc::MaxAvail() < ScreenBytes()) {
        b.OutOfMemory = true;
        return false;
    }
    b.SavedScreen = pc::GetMem(ScreenBytes());
    if (!b.SavedScreen) {
        b.OutOfMemory = true;
        return false;
    }
    textscreen::CopyFromScreen(0, b.SavedScreen, ScreenCells());
    textscreen::GetCursor(b.SavedCursor[0], b.SavedCursor[1], b.SavedCursor[2], b.SavedCursor[3]);
    textscreen::HideCursor();
    return true;
}

void LeaveBrowser(DirBrowser& b) {
    if (Settings().RestoreOnExit && b.SavedScreen)
        textscreen::CopyToScreen(b.SavedScreen, 0, ScreenCells());
    textscreen::SetCursorPos(b.SavedCursor[0], b.SavedCursor[1]);
    textscreen::SetCursorShape(b.SavedCursor[2], b.SavedCursor[3]);
    // The list and the screen copy go at once; nothing may point into them.
    pc::Release(b.EntryMark);
    b.SavedScreen = nullptr;
    b.List.clear();
    b.Count = 0;
}

namespace {

// How the start of a browse went.
enum class Start { Browse, NoScreenCopy, FirstLoadShort, NoStartDir };

Start StartBrowse(DirBrowser& b, const pc::ShortString<80>& fileSpec) {
    BrowserSettings& s = Settings();
    b.Spec = fileSpec;
    b.EntryMark = pc::Mark();
    b.OutOfMemory = false;
    b.Zoomed = false;
    b.Detailed = s.StartDetailed != 0;
    b.Ascending = s.StartAscending == 1;
    b.SortKey = static_cast<SortBy>(s.StartSortKey);
    b.Columns = b.Detailed ? 1 : ShortColumnCount();

    if (!EnterBrowser(b)) return Start::NoScreenCopy;

    pc::String255 startDir;
    if (dos::GetDir(0, startDir) != 0) {
        // The screen copy and the hidden cursor stay as they are (the caller
        // puts back its own); only the memory goes back.
        pc::Release(b.EntryMark);
        b.SavedScreen = nullptr;
        return Start::NoStartDir;
    }
    b.StartDir = startDir;

    b.ResultCode = BrowseResult::Chosen;
    SplitSpec(b);
    PlaceBox(b);
    b.ShortBottom = b.Bottom;
    if (!LoadDirectory(b)) {
        LeaveBrowser(b);
        return Start::FirstLoadShort;
    }
    return Start::Browse;
}

BrowseResult StartCode(Start start) {
    switch (start) {
        case Start::Browse:
            return BrowseResult::Chosen;
        case Start::NoScreenCopy:
        case Start::FirstLoadShort:
            return BrowseResult::NoMemory;
        case Start::NoStartDir:
            break;
    }
    return BrowseResult::NoStartDir;
}

}  // namespace

BrowseResult BeginBrowse(DirBrowser& b, const pc::ShortString<80>& fileSpec) {
    BrowseResult code = StartCode(StartBrowse(b, fileSpec));
    b.ResultCode = code;
    return code;
}

void BrowseDirectory(pc::ShortString<80>& chosenName, const pc::ShortString<80>& fileSpec,
                     BrowseResult& resultCode) {
    DirBrowser b;
    Start start = StartBrowse(b, fileSpec);
    resultCode = StartCode(start);
    // Without a screen copy or a start directory the name is not written; a
    // first load short of memory hands back an empty one.
    if (start == Start::NoScreenCopy || start == Start::NoStartDir) return;
    if (start == Start::FirstLoadShort) {
        chosenName.Clear();
        return;
    }
    CommandLoop(b);
    LeaveBrowser(b);
    resultCode = b.ResultCode;
    chosenName = b.ResultName;
}

}  // namespace browser
