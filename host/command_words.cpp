/*
 * Rewrites a program's arguments and two of its environment variables from the host's UTF-8 into
 * code page 437 text, with host paths turned into DOS paths. TranslateCommandLine drives it and
 * changes the startup record in place. It settles the working folder first, then starts DOS if a
 * word needs the drives, and only then translates, because path and name lookups rely on the
 * drives being known. Notes about words that could not be carried over exactly are gathered and
 * written to standard error at the end.
 */
#include "host/command_words.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "dos/dos_path.h"
#include "dos/host_folder.h"
#include "host/cp437_words.h"
#include "pc/cp437.h"
#include "pc/host_io.h"

namespace host {

namespace {

// The variables whose values are DOS text the programs read.
constexpr std::string_view TranslatedVariables[] = {"LTMP", "COMSPEC"};

// Any failure of stat counts as missing, so a dangling symbolic link or an unreadable parent
// folder does too.
bool HostEntryExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The views point into word, which must
// outlive them.
std::vector<std::string_view> PathParts(std::string_view word) {
    std::vector<std::string_view> parts;
    size_t at = 0;
    while (at < word.size()) {
        size_t end = at;
        while (end < word.size() && !IsSeparator(word[end])) ++end;
        if (end > at) parts.push_back(word.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The note for text code page 437 cannot spell: what it was, and what the
// program is given instead.
std::string LossyNote(std::string_view what, std::string_view typed,
                      const Cp437Conversion& converted, const std::string& given) {
    std::string note(what);
    if (converted.invalidUtf8)
        note += " is not UTF-8";
    else
        note += std::string(typed.empty() ? "" : "=") + std::string(typed) +
                ": code page 437 has no " + converted.unmapped;
    // given holds code page 437 bytes, so it is turned back into UTF-8 for the terminal.
    return note + "; given as " + pc::Cp437ToUtf8(given);
}

// The same for a word of the command line.
std::string WordNote(std::string_view word, const Cp437Conversion& converted,
                     const std::string& given) {
    return converted.invalidUtf8 ? LossyNote("a word", "", converted, given)
                                 : LossyNote(word, "", converted, given);
}

// The longest leading run of parts that exists on the host is mapped through the drives, and the
// rest is converted part by part. With "/home/u/new/a.txt" where only "/home/u" exists, known ends
// at 2 and "new" and "a.txt" are appended. The word must not be empty, since its first and last
// characters are read.
DosWord HostPathToDos(std::string_view word, const std::string& workingFolder) {
    const std::vector<std::string_view> parts = PathParts(word);
    std::string existing = word.front() == '/' ? "/" : workingFolder;
    size_t known = 0;
    for (; known < parts.size(); ++known) {
        std::string next = dos::JoinHost(existing, parts[known]);
        if (!HostEntryExists(next)) break;
        existing = std::move(next);
    }
    DosWord out;
    pc::String255 dosPath;
    if (!dos::HostToDos(existing, dosPath)) {
        Cp437Conversion asTyped = Utf8ToCp437(word);
        out.text = asTyped.text;
        out.note = std::string(word) + ": no DOS drive holds this host folder; given as typed";
        return out;
    }
    out.text = dosPath.Str();
    Cp437Conversion lossy;
    for (size_t i = known; i < parts.size(); ++i) {
        // A drive's root already ends in a backslash, which must not be doubled.
        if (out.text.back() != '\\') out.text += '\\';
        Cp437Conversion part = Utf8ToCp437(parts[i]);
        out.text += part.text;
        // Only the first inexact part is kept, so a word gets one note at most.
        if (!part.Exact() && lossy.Exact()) lossy = part;
    }
    // A folder given with its separator keeps it: lumidir reads it as all
    // of the folder's files.
    if (IsSeparator(word.back()) && out.text.back() != '\\') out.text += '\\';
    if (!lossy.Exact()) out.note = WordNote(word, lossy, out.text);
    return out;
}

}  // namespace

// A relative word counts only if its first part is a folder in the working folder: "sub/new.txt"
// passes when "sub" is one, even if "new.txt" does not exist. A backslash alone never makes a host
// path.
bool IsHostPathWord(std::string_view word, const std::string& workingFolder) {
    if (word.empty()) return false;
    if (word.front() == '/') return true;
    const size_t slash = word.find('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    return !workingFolder.empty() &&
           dos::IsHostFolder(dos::JoinHost(workingFolder, word.substr(0, slash)));
}

DosWord HostWordToDos(std::string_view word, const std::string& workingFolder) {
    if (IsHostPathWord(word, workingFolder)) return HostPathToDos(word, workingFolder);
    Cp437Conversion converted = Utf8ToCp437(word);
    DosWord out;
    out.text = converted.text;
    if (converted.Exact()) return out;
    dos::DosName name;
    // An entry of the working folder can still be reached by its DOS name, so that replaces the
    // lossy text and no note is needed.
    if (!workingFolder.empty() && dos::DosNameOf(workingFolder, word, name)) {
        out.text = name.Str();
        return out;
    }
    out.note = WordNote(word, converted, out.text);
    return out;
}

void TranslateCommandLine(std::string_view program, dos::DosStartup& startup) {
    std::string workingFolder;
    if (startup.workingDir.empty()) {
        char cwd[PATH_MAX];
        // If getcwd fails the folder stays empty, and then only words starting with "/" are taken
        // as host paths.
        if (getcwd(cwd, sizeof cwd)) workingFolder = dos::CanonicalHostPath(cwd);
    } else {
        workingFolder = dos::CanonicalHostPath(startup.workingDir);
    }
    // DOS is started, to know the drives, only for a word that needs them:
    // a host path, or one code page 437 cannot spell (it may name an entry
    // of the working folder). Most command lines have none.
    bool needsDrives = false;
    for (const std::string& arg : startup.args)
        if (IsHostPathWord(arg, workingFolder) || !Utf8ToCp437(arg).Exact()) needsDrives = true;
    if (needsDrives) dos::StartDos(startup);
    std::string notes;
    auto noteOf = [&](const std::string& note) {
        if (note.empty()) return;
        notes += std::string(program) + ": " + note + '\n';
    };
    for (std::string& arg : startup.args) {
        DosWord word = HostWordToDos(arg, workingFolder);
        arg = std::move(word.text);
        noteOf(word.note);
    }
    for (std::string& entry : startup.environment) {
        for (std::string_view name : TranslatedVariables) {
            // The size test keeps the index after it in range, and the "=" test skips longer names
            // such as "LTMPX=1".
            if (entry.size() <= name.size() || entry.compare(0, name.size(), name) != 0 ||
                entry[name.size()] != '=')
                continue;
            // This is a copy because entry is overwritten before the note quotes the typed value.
            const std::string value = entry.substr(name.size() + 1);
            Cp437Conversion converted = Utf8ToCp437(value);
            entry = std::string(name) + '=' + converted.text;
            if (!converted.Exact()) noteOf(LossyNote(name, value, converted, converted.text));
        }
    }
    if (!notes.empty()) pc::WriteAll(STDERR_FILENO, notes);
}

}  // namespace host
