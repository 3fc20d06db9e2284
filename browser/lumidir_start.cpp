/*
 * Starts the program's parts in a fixed order, the platform first, and ends by handing over the
 * path for the chosen file.
 */
#include "browser/lumidir_start.h"

#include "browser/browser_clock.h"
#include "browser/browser_settings.h"
#include "browser/chosen_file.h"
#include "textscreen/toolkit_start.h"

namespace browser {

void StartLumidir(const display::PlatformStart& platform) {
    display::StartPlatform(platform, LumidirHeapBytes);
    textscreen::StartToolkit();
    StartClock();
    InitBrowserSettings();
    StartChosenFile(platform.chosenFile);
}

}  // namespace browser
