// libFuzzer target for COMMAND.COM's command lines: DIR, COPY, DEL and TYPE
// with redirection and wildcards, a few lines in a row, in a drive of the
// fuzzer's own. The drive is put back as it was before each input (only
// what changed is written again); a folder beside it stays untouched, and
// no command leaves a host file open.
//
// The input: one byte that picks the current directory, then lines ended
// by "\n": the first the answer DEL's question gets, the others command
// lines (at most MostCommands of at most 127 bytes, as a DOS command tail).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_state.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/temp_drive.h"
#include "shell/commands.h"

namespace {

constexpr size_t MostCommands = 4;
constexpr size_t LongestCommand = 127;

// The drive's folders and files as every input finds them ("drive/" is X:).
constexpr const char* Folders[] = {"drive", "drive/SUB", "drive/Long Folder Name",
                                   "drive/Long Folder Name/deeper", "outside"};
constexpr struct {
    const char* path;
    std::string_view text;
} Files[] = {
    {"drive/README.TXT", "Hello\r\nworld\r\n"},
    {"drive/empty.txt", ""},
    {"drive/logo.gif", std::string_view("GIF87a\x01\x00\x01\x00\x80\x00\x00\x1a\xff", 15)},
    {"drive/x:y", "odd"},
    {"drive/.hidden", "dot"},
    {"drive/Long Folder Name/Report.txt", "report\r\n"},
    {"drive/SUB/one.dat", "1"},
    {"drive/SUB/TWO.TXT", "two\x1a after the end"},
    {"outside/keep.txt", "not the drive's"},
};

std::string FileText(const std::string& path) {
    std::string text;
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0) return "\x01missing";
    char buffer[256];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    close(fd);
    return text;
}

// Puts the tree back: folders made, files written where they differ, any
// other entry removed. With check, a change outside the drive is a failure.
void PutBack(const fuzz::TempDrive& drive, bool check) {
    std::set<std::string> known;
    for (const char* folder : Folders) {
        known.insert(drive.Path(folder));
        mkdir(drive.Path(folder).c_str(), 0755);
        chmod(drive.Path(folder).c_str(), 0755);
    }
    for (const auto& file : Files) {
        const std::string path = drive.Path(file.path);
        known.insert(path);
        struct stat st;
        if (FileText(path) == file.text && stat(path.c_str(), &st) == 0 &&
            (st.st_mode & 07777) == 0644)
            continue;
        if (check && std::string_view(file.path).starts_with("outside/"))
            fuzz::Fail("a command touched a file outside its drive");
        std::filesystem::remove_all(path);
        drive.File(file.path, file.text);
        chmod(path.c_str(), 0644);
    }
    std::vector<std::string> extra;
    std::vector<std::string> folders = {drive.root};
    for (const char* folder : Folders) folders.push_back(drive.Path(folder));
    for (const std::string& folder : folders) {
        DIR* dir = opendir(folder.c_str());
        if (!dir) fuzz::Fail("a folder of the drive cannot be read");
        while (dirent* e = readdir(dir)) {
            std::string_view name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string path = folder + "/" + std::string(name);
            if (!known.contains(path)) extra.push_back(path);
        }
        closedir(dir);
    }
    for (const std::string& path : extra) {
        if (check && !fuzz::InsideFolder(path, drive.Path("drive")))
            fuzz::Fail("a command made an entry outside its drive");
        std::filesystem::remove_all(path);
    }
}

const fuzz::TempDrive& Drive() {
    static const fuzz::TempDrive drive;
    static const bool started = [] {
        PutBack(drive, false);
        drive.StartDosHere("drive");
        return true;
    }();
    if (!started) fuzz::Fail("the drive");
    return drive;
}

// DEL's question gets the input's answer.
std::string answerLine;
std::string Answer() {
    return answerLine;
}

// The lowest free descriptor: a file a command left open takes it.
int LowestFreeDescriptor() {
    int fd = dup(0);
    if (fd >= 0) close(fd);
    return fd;
}

constexpr const char* CurrentDirs[] = {"\\", "\\SUB", "\\LONGFO~1\\DEEPER", "\\LONGFO~1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::TempDrive& drive = Drive();
    fuzz::Input input{data, size};
    const uint8_t choice = input.Byte();
    std::string_view rest = input.Rest();
    std::vector<std::string_view> lines;
    while (!rest.empty() && lines.size() <= MostCommands) {
        size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, std::min(end, LongestCommand)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (lines.empty()) return 0;
    answerLine = std::string(lines.front());

    dos::DosState& state = dos::Dos();
    state.currentDrive = (choice & 1) ? fuzz::DriveY : fuzz::DriveX;
    state.currentDir[fuzz::DriveX] = CurrentDirs[(choice >> 1) % std::size(CurrentDirs)];
    state.currentDir[fuzz::DriveY] = "\\";
    const int freeBefore = LowestFreeDescriptor();
    for (size_t i = 1; i < lines.size(); ++i) {
        shell::ShellOutput out;
        if (choice & 0x80)
            shell::RunComSpec("/C " + std::string(lines[i]), out, Answer);
        else
            shell::RunCommand(lines[i], out, Answer);
    }
    fuzz::Check(LowestFreeDescriptor() == freeBefore, "no command leaves a host file open");
    PutBack(drive, true);
    return 0;
}
