#include "browser/command_actions.h"

#include <algorithm>

#include "browser/browser_paths.h"
#include "browser/browser_settings.h"
#include "browser/directory_scan.h"
#include "browser/entry_text.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "browser/prompts.h"
#include "browser/sorting.h"
#include "textscreen/window_kit.h"

namespace browser {

namespace {

using namespace textscreen;

int PageSize(const DirBrowser& b) {
    return b.Columns * b.Rows;
}

// The bar from Current to n, both on the page: two entries redrawn.
void MoveTo(DirBrowser& b, int n) {
    DrawEntry(b, b.Current);
    b.Current = n;
    DrawBar(b, n);
}

// The old box goes with the screen found at the start; the new one is drawn
// over it.
void PutBackStartScreen(const DirBrowser& b) {
    if (b.SavedScreen) CopyToScreen(b.SavedScreen, 0, static_cast<uint16_t>(ScreenLines() * 80));
}

void RedrawBox(DirBrowser& b) {
    DrawListBox(b);
    DrawHeader(b);
    DrawPage(b);
}

bool IsWildcardSpec(const pc::ShortString<80>& s) {
    return s.Contains('*') || s.Contains('?') || s.Last() == '\\';
}

}  // namespace

void LineDown(DirBrowser& b) {
    if (b.Current + b.Columns > b.Count) return;
    DrawEntry(b, b.Current);
    b.Current += b.Columns;
    if (b.Current > b.LastShown)
        ScrollDown(b);
    else
        DrawBar(b, b.Current);
}

void LineUp(DirBrowser& b) {
    if (b.Current <= b.Columns) return;
    DrawEntry(b, b.Current);
    b.Current -= b.Columns;
    if (b.Current < b.FirstShown)
        ScrollUp(b);
    else
        DrawBar(b, b.Current);
}

void NextEntry(DirBrowser& b) {
    if (b.Current >= b.Count) return;
    DrawEntry(b, b.Current);
    b.Current += 1;
    if (b.Current > b.LastShown)
        ScrollDown(b);
    else
        DrawBar(b, b.Current);
}

void PreviousEntry(DirBrowser& b) {
    if (b.Current <= 1) return;
    DrawEntry(b, b.Current);
    b.Current -= 1;
    if (b.Current < b.FirstShown)
        ScrollUp(b);
    else
        DrawBar(b, b.Current);
}

void MouseRightInRow(DirBrowser& b) {
    if (b.Current % b.Columns != 0 && b.Current < b.LastShown) MoveTo(b, b.Current + 1);
}

void MouseLeftInRow(DirBrowser& b) {
    // A page that does not start a row (left so by the display switch)
    // keeps the bar on it.
    if (b.Columns > 1 && b.Current % b.Columns != 1 && b.Current > b.FirstShown)
        MoveTo(b, b.Current - 1);
}

void Home(DirBrowser& b) {
    if (b.Columns == 1) {
        if (b.FirstShown == 1)
            MoveTo(b, 1);
        else
            GoTop(b);
        return;
    }
    if (b.Current % b.Columns == 1) return;
    int first = b.Current - (b.Current - 1) % b.Columns;
    // On a page that does not start a row the first entry of the bar's row
    // can lie above the page; the bar stops at the page's first entry.
    MoveTo(b, std::max(first, b.FirstShown));
}

void End(DirBrowser& b) {
    if (b.Columns == 1) {
        if (b.Count <= b.LastShown)
            MoveTo(b, b.Count);
        else
            GoBottom(b);
        return;
    }
    if (b.Current % b.Columns == 0) return;
    MoveTo(b, std::min(b.Current + b.Columns - b.Current % b.Columns, b.LastShown));
}

void ListHome(DirBrowser& b) {
    if (b.Current <= 1) return;
    if (b.FirstShown == 1)
        MoveTo(b, 1);
    else
        GoTop(b);
}

void ListEnd(DirBrowser& b) {
    if (b.Current >= b.Count) return;
    if (b.LastShown == b.Count) {
        MoveTo(b, b.Count);
        return;
    }
    b.LastShown = b.Count;
    FirstFromLast(b);
    b.Current = b.Count;
    DrawPage(b);
}

void PageUp(DirBrowser& b) {
    if (b.Current <= 1) return;
    int p = PageSize(b);
    if (b.FirstShown > 1) b.FirstShown = std::max(b.FirstShown - p, 1);
    LastFromFirst(b);
    b.Current = std::max(b.Current - p, 1);
    DrawPage(b);
}

void PageDown(DirBrowser& b) {
    if (b.Current >= b.Count) return;
    int p = PageSize(b);
    if (b.LastShown < b.Count) {
        b.FirstShown += p;
        b.LastShown += p;
        b.Current += p;
        if (b.LastShown > b.Count) {
            b.LastShown = b.Count;
            FirstFromLast(b);
            if (b.Current < b.FirstShown) {
                while (b.Current < b.FirstShown) b.Current += b.Columns;
            } else if (b.Current > b.LastShown) {
                b.Current = b.LastShown;
            }
            // A one-row page can leave the column step past the list's end.
            b.Current = std::min(b.Current, b.LastShown);
        }
        DrawPage(b);
        return;
    }
    // The last page: the bar goes a page down, or to the end from the
    // bottom row.
    DrawEntry(b, b.Current);
    if (b.Current + b.Columns > b.Count)
        b.Current = b.LastShown;
    else
        b.Current += p;
    b.Current = std::min(b.Current, b.LastShown);
    DrawBar(b, b.Current);
}

// The page is the one that holds Current, the last page filled to the full
// page size.
void SwitchDisplay(DirBrowser& b) {
    b.Detailed = !b.Detailed;
    b.Columns = b.Detailed ? 1 : ShortColumnCount();
    PutBackStartScreen(b);
    PlaceBox(b);
    if (b.Zoomed) {
        b.Bottom = Settings().ZoomBottom;
        b.Rows = b.Bottom - b.ListTop - 1;
    }
    int p = PageSize(b);
    b.FirstShown = 0;
    do {
        b.FirstShown = b.FirstShown == 0 ? 1 : b.FirstShown + p;
        b.LastShown = p + b.FirstShown - 1;
        if (b.LastShown > b.Count) {
            b.LastShown = b.Count;
            if (b.LastShown - (p - 1) > 0) b.FirstShown = b.LastShown - (p - 1);
        }
    } while (!(b.FirstShown <= b.Current && b.Current <= b.LastShown));
    RedrawBox(b);
}

void SwitchBoxLength(DirBrowser& b) {
    const BrowserSettings& s = Settings();
    if (b.Zoomed) {
        PutBackStartScreen(b);
        b.Zoomed = false;
        b.Bottom = b.ShortBottom;
        b.Rows = b.Bottom - b.ListTop - 1;
        LastFromFirst(b);
        if (b.Current > b.LastShown) b.Current = b.LastShown;
        RedrawBox(b);
        return;
    }
    if (s.ZoomBottom <= b.Bottom || s.ZoomBottom > ScreenLines()) return;
    PutBackStartScreen(b);
    b.Zoomed = true;
    b.Bottom = s.ZoomBottom;
    b.Rows = b.Bottom - b.ListTop - 1;
    LastFromFirst(b);
    RedrawBox(b);
}

void FlipOrder(DirBrowser& b) {
    b.Ascending = !b.Ascending;
    b.FirstShown = 1;
    b.Current = 1;
    LastFromFirst(b);
    DrawPage(b);
}

void ChangeSortKey(DirBrowser& b, SortBy key) {
    if (key == b.SortKey) return;
    b.SortKey = key;
    ResortList(b);
}

void UpToParent(DirBrowser& b) {
    // A root ("C:\") has no parent to go to.
    if (b.Directory.Length() <= 3) return;
    b.Directory = ParentDir(b.Directory);
    ReloadList(b);
}

void Choose(DirBrowser& b) {
    const FileEntry* entry = EntryAt(b, b.Current);
    if (!entry) return;
    pc::ShortString<12> name = EntryFileName(*entry);
    if (entry->Attr & dos::Directory) {
        if (name == "..")
            b.Directory = ParentDir(b.Directory);
        else
            b.Directory = AddBackslash(b.Directory + name);
        if (Settings().ReturnDirectory) {
            b.ResultName = StripBackslash(b.Directory);
            EndBrowse(b, BrowseResult::Chosen);
        } else {
            ReloadList(b);
        }
        return;
    }
    b.ResultName = b.Directory + name;
    EndBrowse(b, BrowseResult::Chosen);
}

// A wildcard or a directory lists anew; a plain name is chosen in the
// directory shown; a name with a drive or a path is handed back as typed.
void TypeName(DirBrowser& b, char first) {
    b.ResultName = AskFileName(b, first);
    if (b.ResultName.Empty()) return;
    if (b.ResultName.Last() == ':') b.ResultName += "*.*";
    if (IsWildcardSpec(b.ResultName)) {
        b.Spec = b.ResultName;
        SplitSpec(b);
        ReloadList(b);
        return;
    }
    if (!b.ResultName.Contains('\\') && !b.ResultName.Contains(':'))
        b.ResultName = b.Directory + b.ResultName;
    EndBrowse(b, BrowseResult::Chosen);
}

void Leave(DirBrowser& b) {
    b.ResultName.Clear();
    EndBrowse(b, BrowseResult::Left);
}

void EndBrowse(DirBrowser& b, BrowseResult code) {
    b.ResultCode = code;
    b.Finished = true;
}

}  // namespace browser
