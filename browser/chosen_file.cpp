#include "browser/chosen_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "dos/dos_path.h"
#include "pc/host_io.h"

namespace browser {

namespace {

ChosenFileState& State() {
    static ChosenFileState state;
    return state;
}

bool Fail(const std::string& what, int error) {
    ChosenFileState& s = State();
    s.failure =
        "lumidir: LUMI_CHOSEN_FILE=" + s.path + ": " + what + " (" + std::strerror(error) + ")\n";
    return false;
}

}  // namespace

void StartChosenFile(std::string_view path) {
    State() = ChosenFileState{};
    State().path = std::string(path);
}

bool WriteChosenFile(std::string_view chosenName) {
    ChosenFileState& s = State();
    if (s.path.empty()) return true;
    std::string hostPath;
    dos::ResolvedPath resolved;
    // A typed name the drives cannot place names no host file: nothing.
    if (!chosenName.empty() && dos::ResolvePath(chosenName, resolved) == 0)
        hostPath = resolved.hostPath;
    // Truncated in place rather than replaced: the script's own file (from
    // mktemp) keeps its rights, and a pipe it reads from works as well.
    int fd = open(s.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return Fail("cannot be opened", errno);
    bool written = pc::WriteAll(fd, hostPath);
    int writeError = errno;
    if (close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) return Fail("cannot be written", writeError);
    return true;
}

void ReportChosenFileFailure() {
    const std::string& line = State().failure;
    if (!line.empty()) pc::WriteAll(STDERR_FILENO, line);
}

}  // namespace browser
