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

// The bytes go to a temporary file in the target's folder that then takes
// the target's place in one rename: the target is never half-written.
std::string_view CopyThroughTemp(const dos::ResolvedPath& source, const dos::ResolvedPath& target) {
    dos::DosFile in;
    if (dos::OpenFile(source.dosPath, dos::OpenRead, in) != dos::ErrNone) return AccessDenied;
    std::string folder = target.dosPath.substr(0, target.dosPath.rfind('\\') + 1);
    dos::DosFile out;
    pc::String255 tempPath;
    if (dos::CreateTempFile(folder, out, tempPath) != dos::ErrNone) return FileCreationError;
    std::vector<char> block(CopyBlock);
    std::string_view failure;
    for (;;) {
        int32_t got = 0, put = 0;
        if (dos::ReadFile(in, block.data(), CopyBlock, got) != dos::ErrNone) {
            failure = AccessDenied;
            break;
        }
        if (got == 0) break;
        if (dos::WriteFile(out, block.data(), got, put) != dos::ErrNone || put != got) {
            failure = DiskFull;
            break;
        }
    }
    // COPY keeps the source's date and time.
    uint32_t stamp = 0;
    if (failure.empty() && dos::GetFileTime(in, stamp) == dos::ErrNone)
        dos::SetFileTime(out, stamp);
    if (dos::CloseFile(out) != dos::ErrNone && failure.empty()) failure = DiskFull;
    if (failure.empty() && dos::ReplaceFile(tempPath.View(), target.dosPath) != dos::ErrNone)
        failure = AccessDenied;
    if (!failure.empty()) dos::DeleteFile(tempPath.View());
    return failure;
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
        if (dos::GetFileAttr(target.dosPath, attr) == dos::ErrNone && (attr & dos::ReadOnly))
            return Refuse(out, AccessDenied);
    }
    std::string_view failure = CopyThroughTemp(source, target);
    if (!failure.empty()) return Refuse(out, failure);
    PutLine(out, OneCopied);
}

}  // namespace shell
