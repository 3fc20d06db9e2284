#include "browser/prompts.h"

namespace browser {

pc::ShortString<80> AskFileName(DirBrowser&, char) {
    return {};
}

int AskWhenEmpty(DirBrowser&) {
    return 99;
}

void AskDirectory(DirBrowser&) {}

}  // namespace browser
