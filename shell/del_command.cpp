/*
 * Deletes the files that one path or mask names. A folder is first turned into a mask for all its
 * files, then the search must find something before the user is asked, and only then does the loop
 * delete match by match.
 */
#include "dos/directory_search.h"
#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "dos/dos_path.h"
#include "shell/commands.h"
#include "shell/messages.h"

namespace shell {

namespace {

bool IsAllMask(std::string_view mask) {
    return mask == "*.*" || mask == "????????.???";
}

}  // namespace

void DelCommand(const Words& args, ShellOutput& out, AnswerReader answer) {
    if (!PathCountFits(args, 1, out)) return;
    std::string path = args[0];
    dos::FoundEntry info;
    bool folder = dos::GetEntryInfo(path, info) == dos::ErrNone && (info.Attr & dos::Directory);
    if (folder || path.back() == '\\' || path.back() == '/') {
        if (path.back() != '\\' && path.back() != '/') path += '\\';
        path += "*.*";
    }
    size_t cut = path.find_last_of("\\/:");
    // The search yields bare names, so the folder goes back in front of each: "C:\TMP\*.TXT"
    // splits into "C:\TMP\" and "*.TXT".
    std::string folderPart = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
    std::string mask = cut == std::string::npos ? path : path.substr(cut + 1);

    dos::SearchRec rec;
    int error = dos::FindFirst(path, 0, rec);
    if (error == dos::ErrInvalidDrive) {
        PutLine(out, InvalidDrive);
        return;
    }
    if (error != dos::ErrNone) {
        PutLine(out, FileNotFound);
        return;
    }
    // Emptying a folder is asked first; without a "Y" nothing is deleted.
    if (IsAllMask(mask)) {
        PutLine(out, AllFilesWarning);
        Put(out, AreYouSure);
        std::string reply = answer ? answer() : std::string();
        // Echoes the reply, which also ends the question's line. With no reader the reply is empty
        // and counts as a no.
        PutLine(out, reply);
        if (reply.empty() || (reply[0] != 'Y' && reply[0] != 'y')) return;
    }
    bool denied = false;
    do {
        // One refused file does not stop the rest; the message comes once, after the loop.
        if (dos::DeleteFile(folderPart + rec.Name.Str()) != dos::ErrNone) denied = true;
    } while (dos::FindNext(rec) == 0);
    if (denied) PutLine(out, AccessDenied);
}

}  // namespace shell
