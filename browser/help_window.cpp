#include "browser/help_window.h"

namespace browser {

void ShowHelp(DirBrowser&) {}

}  // namespace browser
