// The one-line prompts over the top of the box: a file name typed in the
// list, a name when the list is empty, and another directory (Alt-C).
#pragma once

#include "browser/dir_browser.h"
#include "pc/short_string.h"

namespace browser {

// The filename prompt opened with first in its field, or, with first 0, the
// no-files prompt. Empty when cancelled or when the screen copy has no room.
pc::ShortString<80> AskFileName(DirBrowser& browser, char first);
// What an answer at the no-files prompt did.
enum class EmptyAnswer {
    Accepted = 0,  // a name, in ResultName
    AskAgain = 1,  // asked again while the list stays empty (it may have been reloaded)
    GivenUp = 99,  // an empty answer or Esc
};
// The no-files prompt and what its answer does to the list.
EmptyAnswer AskWhenEmpty(DirBrowser& browser);
// The directory prompt; a directory that lists nothing beeps and loads the
// previous one again.
void AskDirectory(DirBrowser& browser);

}  // namespace browser
