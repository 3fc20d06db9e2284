// The text logo: a .LGO file typed by the command interpreter onto a
// white-on-blue screen, shown until a key or a click.
#pragma once

#include "pc/short_string.h"

namespace logoview {

// Whether the file opens for reading as text (a read-only file counts);
// leading blanks are passed over, and an empty name or "-" is never opened.
bool TextFileExists(const pc::String255& name);
// Types ShowFileName through COMSPEC's "/C TYPE", waits, clears the screen.
void ShowTextLogo();

}  // namespace logoview
