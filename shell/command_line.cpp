/*
 * Runs one DOS command line inside this process. RunComSpec checks for the /C switch and passes
 * the rest to RunCommand, which has TakeRedirection cut out the output target, opens that target,
 * and only then parses the name and calls the matching command. Commands write to a sink that is
 * either the caller's output or the redirected file, while trouble with the file itself is
 * reported on the caller's output.
 */
#include <unistd.h>

#include <cerrno>

#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "dos/environment.h"
#include "pc/ascii.h"
#include "shell/commands.h"
#include "shell/messages.h"

namespace shell {

namespace {

// Compares the last path component in capitals: "C:\TMP\nul.txt" leaves "NUL.TXT" and matches,
// while "NULL" does not.
bool IsNulDevice(std::string_view target) {
    std::string upper;
    for (char c : target) upper += pc::UpperAscii(c);
    // DOS finds the device under any folder and with any extension.
    size_t slash = upper.find_last_of("\\/:");
    std::string_view name =
        std::string_view(upper).substr(slash == std::string::npos ? 0 : slash + 1);
    return name == "NUL" || name.substr(0, 4) == "NUL.";
}

struct CommandEntry {
    std::string_view name;
    int id;
};
enum CommandId { Dir, Copy, Del, Type };
constexpr CommandEntry CommandTable[] = {
    {"DIR", Dir}, {"COPY", Copy}, {"DEL", Del}, {"ERASE", Del}, {"TYPE", Type},
};

}  // namespace

// On a surplus the message names the first path too many: with most at 2 and three paths, that is
// paths[2].
bool PathCountFits(const Words& paths, size_t most, ShellOutput& out) {
    if (paths.empty()) {
        PutLine(out, ParameterMissing);
        return false;
    }
    if (paths.size() > most) {
        PutLine(out, std::string(TooManyParameters) + paths[most]);
        return false;
    }
    return true;
}

// Reads a byte at a time so that nothing after the line feed is taken from descriptor 0. An
// interrupted read is tried again; an error or the end of input returns what has arrived so far.
std::string ReadStdinLine() {
    std::string line;
    char c;
    for (;;) {
        ssize_t n = read(0, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        line += c;
    }
    return line;
}

// Each redirection overwrites both results, so "DIR >A >>B" ends with target B and append true. A
// sign with no name after it leaves the target empty, which RunCommand reports.
std::string TakeRedirection(std::string_view command, std::string& target, bool& append) {
    std::string rest;
    target.clear();
    append = false;
    size_t i = 0;
    while (i < command.size()) {
        if (command[i] != '>') {
            rest += command[i++];
            continue;
        }
        append = i + 1 < command.size() && command[i + 1] == '>';
        i += append ? 2 : 1;
        while (i < command.size() && dos::IsDosBlank(command[i])) ++i;
        size_t start = i;
        while (i < command.size() && !dos::IsDosBlank(command[i]) && command[i] != '>' &&
               command[i] != '<' && command[i] != '|')
            ++i;
        target = std::string(command.substr(start, i - start));
        rest += ' ';
    }
    return rest;
}

void RunCommand(std::string_view command, ShellOutput& out, AnswerReader answer) {
    std::string target;
    bool append = false;
    std::string text = TakeRedirection(command, target, append);
    ShellOutput redirected;
    ShellOutput* sink = &out;
    // Looks for the sign and not for a target, so that "DIR >" is an error instead of a plain
    // listing.
    if (command.find('>') != std::string_view::npos) {
        if (target.empty()) {
            PutLine(out, FileCreationError);
            return;
        }
        if (IsNulDevice(target)) {
            redirected.kind = OutputKind::Null;
        } else {
            redirected.kind = OutputKind::File;
            int error = append ? dos::OpenFile(target, dos::OpenWrite, redirected.file)
                               : dos::CreateFile(target, redirected.file);
            // Appending to a file that does not exist yet creates it; other errors go on to the
            // message below.
            if (append && error == dos::ErrFileNotFound)
                error = dos::CreateFile(target, redirected.file);
            int32_t size = 0;
            if (error == dos::ErrNone && append) {
                dos::FileSize(redirected.file, size);
                // Without this move the output would overwrite the start of the file instead of
                // following its contents.
                error = dos::SeekFile(redirected.file, size);
            }
            if (error != dos::ErrNone) {
                PutLine(out, FileCreationError);
                return;
            }
        }
        sink = &redirected;
    }

    // The command's name is its leading letters: "DIR*.GIF" is DIR *.GIF.
    size_t start = 0;
    while (start < text.size() && dos::IsDosBlank(text[start])) ++start;
    size_t end = start;
    std::string name;
    for (; end < text.size(); ++end) {
        char letter = pc::UpperAscii(text[end]);
        if (letter < 'A' || letter > 'Z') break;
        name += letter;
    }
    if (name.empty() && end == text.size()) return;
    // "COPY1" is no command: a name ends at a blank or a path character.
    if (end < text.size() && text[end] >= '0' && text[end] <= '9') name.clear();
    Words args = dos::CommandLineWords(std::string_view(text).substr(end));
    // Stays false for a name cleared above, or for a line that starts with something other than a
    // letter, since no table entry has an empty name.
    bool known = false;
    for (const CommandEntry& entry : CommandTable) {
        if (entry.name != name) continue;
        known = true;
        switch (entry.id) {
            case Dir:
                DirCommand(args, *sink);
                break;
            case Copy:
                CopyCommand(args, *sink);
                break;
            case Del:
                DelCommand(args, *sink, answer);
                break;
            case Type:
                TypeCommand(args, *sink);
                break;
        }
    }
    if (!known) PutLine(*sink, BadCommand);
    // The file has no room for this message, so it goes to the caller's output.
    if (sink->full) PutLine(out, DiskFull);
    // The file is closed before it may be deleted below. An appended file stays even after a short
    // write, because it can hold earlier contents.
    if (redirected.file.IsOpen()) dos::CloseFile(redirected.file);
    // A file made for the output but not written whole would pass for the
    // whole output (a listing read as if it were complete): it goes.
    if (sink->full && redirected.kind == OutputKind::File && !append) dos::DeleteFile(target);
}

// The result tells only whether the tail began with /C, in either case: a command that fails still
// gives 0. No blank is needed after the switch, so "/CDIR" runs DIR.
int RunComSpec(std::string_view tail, ShellOutput& out, AnswerReader answer) {
    size_t i = 0;
    while (i < tail.size() && dos::IsDosBlank(tail[i])) ++i;
    if (tail.size() < i + 2 || tail[i] != '/' || pc::UpperAscii(tail[i + 1]) != 'C') {
        PutLine(out, Usage);
        return 1;
    }
    RunCommand(tail.substr(i + 2), out, answer);
    return 0;
}

}  // namespace shell
