// libtinfo, opened by name when the terminal backend starts: a headless or
// window run maps none of it. The tty's terminfo look-ups call it through
// the table TermInfoLibrary() returns instead of by link.
#pragma once

#include <string>

// terminfo's entry, opaque here: curses.h's macros (lines, columns) stay
// out of the files that include this one.
struct term;

namespace display {

// The shared object ncurses' terminfo package installs (ABI 6).
inline constexpr const char* TinfoLibraryName = "libtinfo.so.6";

// Every terminfo function the tty uses, once each: the table's fields and
// the names looked up come from this one list.
#define LUMI_TINFO_FUNCTIONS(F) \
    F(SetupTerm, setupterm)     \
    F(GetNumber, tigetnum)      \
    F(GetString, tigetstr)      \
    F(SetCurTerm, set_curterm)  \
    F(DelCurTerm, del_curterm)

// Each field has the type of the function it stands for (the library's
// file checks each against term.h).
struct TinfoFunctions {
    int (*SetupTerm)(const char* name, int fd, int* error) = nullptr;
    int (*GetNumber)(const char* capability) = nullptr;
    char* (*GetString)(const char* capability) = nullptr;
    term* (*SetCurTerm)(term* entry) = nullptr;
    int (*DelCurTerm)(term* entry) = nullptr;
};

// Opens libtinfo the first time (later calls answer at once, the first
// answer kept); false, with the line that says so in error, when the
// library or one of its functions is not there.
bool OpenTinfo(std::string& error);

// The table; only after OpenTinfo returned true.
const TinfoFunctions& Tinfo();

}  // namespace display
