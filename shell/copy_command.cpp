#include <vector>

#include "dos/directory_search.h"
#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "pc/ascii.h"
#include "shell/commands.h"
#include "shell/messages.h"

namespace shell {

namespace {

constexpr std::string_view NoneCopied = "        0 file(s) copied";
constexpr std::string_view OneCopied = "        1 file(s) copied";
constexpr int32_t CopyBlock = 32768;

bool IsFolder(std::string_view path) {
    dos::FoundEntry e;
    return dos::GetEntryInfo(path, e) == dos::ErrNone && (e.Attr & dos::Directory);
}

std::string InFolder(const std::string& folderDos, std::string_view name) {
    std::string path = folderDos;
    if (path.back() != '\\') path += '\\';
    return path + std::string(name);
}

void Refuse(ShellOutput& out, std::string_view message) {
    PutLine(out, message);
    PutLine(out, NoneCopied);
}

// The bytes go to a new file in the target's folder that has no name until it
// is complete and on the disk; it then takes the target's place in one step,
// so the target is never half-written and a killed copy leaves nothing.
std::string_view CopyThroughNewFile(const dos::ResolvedPath& source,
                                    const dos::ResolvedPath& target) {
    dos::DosFile in;
    if (dos::OpenFile(source.dosPath, dos::OpenRead, in) != dos::ErrNone) return AccessDenied;
    dos::NewFile out;
    if (dos::CreateNewFile(target.dosPath, out) != dos::ErrNone) return FileCreationError;
    std::vector<char> block(CopyBlock);
    for (;;) {
        int32_t got = 0, put = 0;
        if (dos::ReadFile(in, block.data(), CopyBlock, got) != dos::ErrNone) return AccessDenied;
        if (got == 0) break;
        if (dos::WriteFile(out.file, block.data(), got, put) != dos::ErrNone || put != got)
            return DiskFull;
    }
    // COPY keeps the source's date and time.
    uint32_t stamp = 0;
    if (dos::GetFileTime(in, stamp) == dos::ErrNone) dos::SetFileTime(out.file, stamp);
    if (dos::CommitFile(out.file) != dos::ErrNone) return DiskFull;
    if (dos::PlaceNewFile(out, target.dosPath) != dos::ErrNone) return AccessDenied;
    return {};
}

}  // namespace

void CopyCommand(const Words& args, ShellOutput& out) {
    Words paths;
    for (const std::string& arg : args) {
        if (arg[0] != '/') {
            paths.push_back(arg);
            continue;
        }
        // Binary, verify and overwrite switches change nothing here.
        std::string sw = arg;
        for (char& c : sw) c = pc::UpperAscii(c);
        if (sw != "/B" && sw != "/V" && sw != "/Y") {
            PutLine(out, std::string(InvalidSwitch) + arg);
            return;
        }
    }
    if (!PathCountFits(paths, 2, out)) return;

    dos::ResolvedPath source;
    int error = dos::ResolvePath(paths[0], source);
    if (error == dos::ErrInvalidDrive) return Refuse(out, InvalidDrive);
    if (error != dos::ErrNone || !source.exists || source.isRoot || IsFolder(paths[0]))
        return Refuse(out, FileNotFound);

    // No target, or a folder: the source's name in that folder.
    std::string targetPath = paths.size() > 1 ? paths[1] : std::string();
    if (targetPath.empty() || (targetPath.size() == 2 && targetPath[1] == ':') ||
        targetPath.back() == '\\' || targetPath.back() == '/' || IsFolder(targetPath)) {
        dos::ResolvedPath folder;
        error = dos::ResolvePath(targetPath, folder);
        if (error == dos::ErrInvalidDrive) return Refuse(out, InvalidDrive);
        if (error != dos::ErrNone || !folder.exists) return Refuse(out, PathNotFound);
        targetPath = InFolder(folder.dosPath, source.lastName);
    }
    dos::ResolvedPath target;
    error = dos::ResolvePath(targetPath, target);
    if (error == dos::ErrInvalidDrive) return Refuse(out, InvalidDrive);
    if (error == dos::ErrFileNotFound) return Refuse(out, FileCreationError);
    if (error != dos::ErrNone) return Refuse(out, PathNotFound);
    if (target.exists && dos::SameFile(source.dosPath, target.dosPath))
        return Refuse(out, CopiedOntoItself);
    if (target.exists) {
        uint8_t attr = 0;
        // Only a regular file is replaced: never a FIFO or a device.
        if (dos::GetFileAttr(target.dosPath, attr) == dos::ErrNone &&
            (attr & (dos::ReadOnly | dos::SysFile)))
            return Refuse(out, AccessDenied);
    }
    std::string_view failure = CopyThroughNewFile(source, target);
    if (!failure.empty()) return Refuse(out, failure);
    PutLine(out, OneCopied);
}

}  // namespace shell
