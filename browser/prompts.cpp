#include "browser/prompts.h"

#include "browser/browser_settings.h"
#include "browser/directory_scan.h"
#include "browser/help_window.h"
#include "pc/clock.h"
#include "textscreen/key_codes.h"
#include "textscreen/line_input.h"
#include "textscreen/screen_primitives.h"

namespace browser {

namespace {

constexpr const char* FileNameTitle = "  Enter filename (or Esc)  ";
constexpr const char* NoFilesTitle = "  No files  - enter filename  ";
constexpr const char* DirectoryTitle = "  Directory of Files  ";
constexpr int FieldWidth = DialogWidth - 2;  // the whole inside of the frame
// A directory prompt answer that lists nothing.
constexpr int NothingThereHz = 800;
constexpr int NothingThereMs = 200;

// The one-line window over the top of the box, editing text. False when the
// window had no room for its screen copy or the user cancelled with Esc; the
// right button keeps the offered text as the answer.
bool Prompt(DirBrowser& b, const char* title, pc::ShortString<80>& text) {
    using namespace textscreen;
    void* copy = TakeScreenCopy();
    if (!copy) return false;
    const BrowserSettings& s = Settings();
    int x = DialogLeft(b);
    DrawFilledBox(x, b.Top, x + DialogWidth - 1, b.Top + 2, s.BoxFore, s.BoxBack, 2);
    PutCentred(x, x + DialogWidth, b.Top, s.KeyFore, s.BoxBack, title);
    EditLine(static_cast<uint8_t>(x + 1), static_cast<uint8_t>(b.Top + 1), FieldWidth, text);
    PutScreenBack(copy);
    return LastEditKey() != KeyEsc;
}

bool HasWildcard(const pc::ShortString<80>& s) {
    return s.Contains('*') || s.Contains('?');
}

}  // namespace

pc::ShortString<80> AskFileName(DirBrowser& b, char first) {
    pc::ShortString<80> text;
    if (first != 0) text = std::string_view(&first, 1);
    if (!Prompt(b, first == 0 ? NoFilesTitle : FileNameTitle, text)) return {};
    return text;
}

EmptyAnswer AskWhenEmpty(DirBrowser& b) {
    b.ResultName = AskFileName(b, 0);
    const pc::ShortString<80>& answer = b.ResultName;
    if (answer.Empty()) return EmptyAnswer::GivenUp;
    if (HasWildcard(answer) || answer.Last() == '\\') {
        b.Spec = answer;
        SplitSpec(b);
        ReloadList(b);
        return EmptyAnswer::AskAgain;
    }
    if (!answer.Contains('\\') && !answer.Contains(':')) {
        b.ResultName = b.Directory + b.ResultName;
        return EmptyAnswer::Accepted;
    }
    // A path or a drive without a mask: asked again while the list is empty.
    return EmptyAnswer::AskAgain;
}

void AskDirectory(DirBrowser& b) {
    pc::ShortString<80> keptDirectory = b.Directory;
    pc::ShortString<80> keptMask = b.Mask;
    pc::ShortString<80> text = b.Directory + b.Mask;
    if (!Prompt(b, DirectoryTitle, text)) return;
    b.Spec = text;
    SplitSpec(b);
    ReloadList(b);
    if (b.Count == 0) {
        // Nothing there: the previous list comes back; Spec keeps what was typed.
        pc::Tone(NothingThereHz, NothingThereMs);
        b.Directory = keptDirectory;
        b.Mask = keptMask;
        ReloadList(b);
    }
}

}  // namespace browser
