/*
 * Turns one upper-cased key code into one action through a constant table that is checked while
 * compiling. CarryOutKey finds the key's row, asks Allowed whether the row's setting is on, and
 * runs the action on the browser state; a code without a row may instead start the filename
 * prompt. Listed puts the same setting test to the help lines, so keys and help follow the same
 * settings. The table never changes at run time: what varies is the settings passed in or read at
 * each key.
 */
#include "browser/commands.h"

#include "browser/command_actions.h"
#include "browser/help_window.h"
#include "browser/prompts.h"
#include "textscreen/key_codes.h"

namespace browser {

namespace {

using namespace textscreen;
using S = BrowserSettings;

// Space leaves as Esc does.
constexpr uint8_t KeySpace = ' ';

// clang-format off
constexpr Command CommandTable[] = {
    // key, its label, the setting that allows it, what it does; the help line
    {KeyDown,          nullptr,               nullptr,               LineDown},
    {MouseDown,        nullptr,               nullptr,               LineDown},
    {KeyUp,            nullptr,               nullptr,               LineUp},
    {MouseUp,          nullptr,               nullptr,               LineUp},
    {KeyRight,         nullptr,               nullptr,               NextEntry},
    {KeyLeft,          nullptr,               nullptr,               PreviousEntry},
    {MouseRight,       nullptr,               nullptr,               MouseRightInRow},
    {MouseLeft,        nullptr,               nullptr,               MouseLeftInRow},
    {KeyHome,          nullptr,               nullptr,               Home},
    {KeyEnd,           nullptr,               nullptr,               End},
    {KeyCtrlHome,      nullptr,               nullptr,               ListHome},
    {KeyCtrlEnd,       nullptr,               nullptr,               ListEnd},
    {KeyPgUp,          nullptr,               nullptr,               PageUp},
    {KeyPgDn,          nullptr,               nullptr,               PageDown},
    {KeyAltD,          Label<&S::LabelAltD>,  &S::SortEnabled,       SortCommand<SortBy::Dos>,
        {2, "sort in native DOS order"}},
    {KeyAltN,          Label<&S::LabelAltN>,  &S::SortEnabled,       SortCommand<SortBy::Name>,
        {3, "sort alphabetically by file Name"}},
    {KeyAltE,          Label<&S::LabelAltE>,  &S::SortEnabled,       SortCommand<SortBy::Ext>,
        {4, "sort alphabetically by file Extension"}},
    {KeyAltS,          Label<&S::LabelAltS>,  &S::SortEnabled,       SortCommand<SortBy::Size>,
        {5, "sort by file Size"}},
    {KeyAltT,          Label<&S::LabelAltT>,  &S::SortEnabled,       SortCommand<SortBy::Time>,
        {6, "sort by date/Time of file"}},
    {KeyAltO,          Label<&S::LabelAltO>,  &S::SortEnabled,       FlipOrder,
        {7, "sort in ascending or descending Order"}},
    // Listed whether or not TAB works, its text in line with the Alt lines'.
    {KeyTab,           Label<&S::LabelTab>,   &S::TabEnabled,        SwitchDisplay,
        {8, "toggle filename display mode", Label<&S::LabelAltZ>, true}},
    {KeyAltZ,          Label<&S::LabelAltZ>,  &S::ZoomEnabled,       SwitchBoxLength,
        {9, "toggle long/short box size"}},
    {KeyAltC,          Label<&S::LabelAltC>,  &S::DirChangeEnabled,  AskDirectory,
        {10, "change to new drive/directory"}},
    {KeyAltB,          Label<&S::LabelAltB>,  &S::DirChangeEnabled,  UpToParent,
        {11, "backup to parent directory"}},
    {KeyF2,            Label<&S::LabelF2>,    &S::HelpEnabled,       ShowHelp},
    {KeyEnter,         nullptr,               nullptr,               Choose},
    {MouseLeftButton,  nullptr,               nullptr,               Choose},
    {KeyEsc,           nullptr,               nullptr,               Leave},
    {KeySpace,         nullptr,               nullptr,               Leave},
    {MouseRightButton, nullptr,               nullptr,               Leave},
};
// clang-format on

constexpr bool IsTypedKey(uint8_t key) {
    // Both ends count. Space is 32, just below the range, which is why it can have a row of its
    // own and still pass KeysApart.
    return key >= FirstTypedKey && key <= LastTypedKey;
}

// A key with two rows would run the first only; one among the typed keys
// could no longer be typed into the filename prompt.
constexpr bool KeysApart() {
    for (const Command& a : CommandTable) {
        if (IsTypedKey(a.key)) return false;
        int rows = 0;
        // The row counts itself, so a unique key gives 1 and a key entered twice gives 2.
        for (const Command& b : CommandTable) rows += b.key == a.key;
        if (rows != 1) return false;
    }
    return true;
}
// Checked by the compiler, so a new row with a clashing key stops the build.
static_assert(KeysApart(), "each key code has one command and leaves the typed keys alone");

// Two lines on one row would write over each other.
constexpr bool HelpLinesApart() {
    for (const Command& a : CommandTable) {
        // Row 0 is shared by every command without a help line, such as LineDown and ShowHelp;
        // counted, they would fail the check.
        if (a.help.row == 0) continue;
        int lines = 0;
        for (const Command& b : CommandTable) lines += b.help.row == a.help.row;
        if (lines != 1) return false;
    }
    return true;
}
static_assert(HelpLinesApart(), "each help line has a row of its own");

}  // namespace

std::span<const Command> Commands() {
    // The table has static storage, so the span, like the pointers from CommandForKey, stays valid
    // throughout the run.
    return CommandTable;
}

const Command* CommandForKey(uint8_t key) {
    // The order of the rows does not matter here, since KeysApart lets at most one match.
    for (const Command& command : CommandTable)
        if (command.key == key) return &command;
    return nullptr;
}

bool Allowed(const Command& command, const BrowserSettings& s) {
    // The null test must come first: reading through a null member pointer is undefined. Any
    // nonzero setting counts as on.
    return !command.allowedBy || s.*command.allowedBy != 0;
}

bool Listed(const Command& command, const BrowserSettings& s) {
    // With their settings at 0, TAB keeps its line through listedWhenOff while Alt-Z loses its
    // own; F2 has row 0 and is never listed.
    return command.help.row != 0 && (command.help.listedWhenOff || Allowed(command, s));
}

void CarryOutKey(DirBrowser& b, uint8_t key) {
    const BrowserSettings& s = Settings();
    if (const Command* command = CommandForKey(key)) {
        if (Allowed(*command, s)) command->action(b);
        // Reached with the setting off too, so a disabled command key does nothing at all.
        return;
    }
    // Codes outside 33 to 126 without a row are ignored. A typed "a" arrives as 65, so the prompt
    // opens with "A".
    if (IsTypedKey(key) && s.TypeNameEnabled) TypeName(b, static_cast<char>(key));
}

}  // namespace browser
