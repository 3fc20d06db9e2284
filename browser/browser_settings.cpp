/*
 * Keeps the one settings record the browser's commands read, resets it with colours that suit the
 * screen, and bounds the column count.
 */
#include "browser/browser_settings.h"

#include "pc/video.h"
#include "textscreen/key_input.h"
#include "textscreen/screen_primitives.h"

namespace browser {

namespace {

BrowserSettings settings;

constexpr int MouseSlackCells = 3;

}  // namespace

BrowserSettings& Settings() {
    return settings;
}

void InitBrowserSettings() {
    // The reset below overwrites BoxBack, so the host program's value is saved first.
    uint8_t keptBack = settings.BoxBack;
    settings = BrowserSettings();
    bool mono = textscreen::VideoSegment() == pc::MonoSegment;
    const ColourScheme& scheme = mono ? MonoScheme : ColourSchemeDefaults;
    settings.BoxFore = scheme.BoxFore;
    settings.KeyFore = scheme.KeyFore;
    settings.ListBack = scheme.ListBack;
    settings.ListFore = scheme.ListFore;
    settings.DirFore = scheme.DirFore;
    settings.BarFore = scheme.BarFore;
    settings.BarBack = scheme.BarBack;
    settings.BoxBack = mono ? 0 : keptBack;
    textscreen::MouseSlack() = MouseSlackCells;
}

int ShortColumnCount() {
    // The command loop takes remainders by the column count, so 0 must not get through.
    if (settings.ShortColumns < 1) return 1;
    if (settings.ShortColumns > 5) return 5;
    return settings.ShortColumns;
}

}  // namespace browser
