// The host's command line as the PC's DOS programs read it: each word from
// the host's UTF-8 to code page 437, and a word that is a host path (it
// begins with "/", or its first folder is one of the working folder's) in
// its DOS form, so the programs' own path logic (the folder and mask split,
// the directory test) sees a DOS path. DOS words (C:\X, \X\*.*, X.GIF) stay
// as typed. This is the host's side: the programs never see a host word.
#pragma once

#include <string>
#include <string_view>

#include "dos/dos_state.h"

namespace host {

// One word as the program gets it, and a line for standard error when the
// word could not be given as typed (empty: none).
struct DosWord {
    std::string text;  // CP437
    std::string note;  // UTF-8, without the program's name
};

// Whether the word is a host path: it begins with "/", or the part before
// its first "/" names a folder of the working folder.
bool IsHostPathWord(std::string_view word, const std::string& workingFolder);

// The word in the form the program reads. A host path is split at "/" and
// "\" (a backslash in a host path is the DOS separator it is in every DOS
// path: '/home\me\rot' is /home/me/rot); its longest part that exists is
// named through the drives (aliases where the names need them), the rest
// follows as typed. Any other word is converted to CP437; one that code
// page 437 cannot spell but that names an entry of the working folder
// becomes that entry's DOS name. DOS must be started (the drives).
DosWord HostWordToDos(std::string_view word, const std::string& workingFolder);

// The arguments and the values of LTMP and COMSPEC of a program started
// from the host, translated in place: DOS is started on the startup to know
// the drives when a word needs them (a host path, or a word the code page
// cannot spell). Each word that could not be given as typed gets a line on
// standard error that begins with the program's name.
void TranslateCommandLine(std::string_view program, dos::DosStartup& startup);

}  // namespace host
