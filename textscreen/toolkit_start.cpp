/*
 * Starts the four parts in turn; each overwrites its own state, so a second call drops settings
 * such as the idle hook.
 */
#include "textscreen/toolkit_start.h"

#include "textscreen/key_input.h"
#include "textscreen/line_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/window_kit.h"

namespace textscreen {

void StartToolkit() {
    DetectScreen();
    StartKeyInput();
    StartWindowKit();
    StartLineInput();
}

}  // namespace textscreen
