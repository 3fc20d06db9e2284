// The browser's commands in one table: for each key code, the label that
// stands for it, the setting that allows it, what it does and its line in
// the help window. A key's row is all there is to know about the key.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "browser/browser_settings.h"
#include "browser/dir_browser.h"

namespace browser {

// A key label as the settings hold it now (a host may change the text).
using LabelOf = std::string_view (*)(const BrowserSettings&);
template <auto Field>
std::string_view Label(const BrowserSettings& settings) {
    return (settings.*Field).View();
}

// A command's line in the help window, beside its label; row 0: not listed.
struct HelpLine {
    int row = 0;  // from the window's top
    const char* text = nullptr;
    // The label whose length places the text; null: the command's own.
    LabelOf placedBy = nullptr;
    // Listed even while the command's setting is off.
    bool listedWhenOff = false;
};

struct Command {
    uint8_t key;                          // the key code, upper-cased
    LabelOf label;                        // null: the key has no label
    uint8_t BrowserSettings::*allowedBy;  // null: always allowed
    void (*action)(DirBrowser&);
    HelpLine help = {};
};

// Every command, each key code once.
std::span<const Command> Commands();
// The command of a key code, or null.
const Command* CommandForKey(uint8_t key);
// Whether the settings let the command run.
bool Allowed(const Command& command, const BrowserSettings& settings);
// Whether the help window lists the command under these settings.
bool Listed(const Command& command, const BrowserSettings& settings);

// The printable keys with no command of their own open the filename prompt
// with that character (when TypeNameEnabled).
inline constexpr uint8_t FirstTypedKey = 33;
inline constexpr uint8_t LastTypedKey = 126;

// Carries out one key code (already upper-cased): its command when the
// settings allow it, else the filename prompt for a printable key. Sets
// Finished when the key ended browsing.
void CarryOutKey(DirBrowser& browser, uint8_t key);

}  // namespace browser
