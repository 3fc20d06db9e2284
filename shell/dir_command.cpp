/*
 * Prints a folder listing in the DOS layout. DirCommand has SplitDirArgument turn its one argument
 * into a folder and a mask, resolves the folder, prints the volume header and then walks the
 * matches with FindFirst and FindNext, formatting each through DirLine. The header comes out
 * before a missing folder is reported, so its drive and folder name must be worked out even when
 * resolving failed. The search record carries the position from one match to the next.
 */
#include <cstdio>

#include "dos/directory_search.h"
#include "dos/dos_error.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "dos/dos_time.h"
#include "pc/ascii.h"
#include "shell/commands.h"
#include "shell/messages.h"

namespace shell {

namespace {

// Cuts s to width first, so the unsigned subtraction below cannot wrap and the column never grows.
std::string PadRight(std::string_view s, size_t width) {
    std::string r(s.substr(0, width));
    r.append(width - r.size(), ' ');
    return r;
}

// Unlike PadRight this cuts nothing: a number wider than its column is shown whole.
std::string PadLeft(std::string_view s, size_t width) {
    std::string r(s);
    if (r.size() < width) r.insert(0, width - r.size(), ' ');
    return r;
}

// A volume serial number of its own for every drive root.
std::string SerialNumber(const std::string& root) {
    // Only the root's text goes into the hash, so a drive shows the same number in each listing
    // while its root stays the same. The cast keeps bytes from 80h up from being sign-extended
    // into the upper bits.
    uint32_t hash = 2166136261u;
    for (char c : root) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%04X-%04X", hash >> 16, hash & 0xFFFF);
    return text;
}

// Judges by form alone, without asking DOS whether the folder exists. A bare drive such as "C:"
// counts too.
bool EndsWithSeparator(std::string_view path) {
    return !path.empty() &&
           (path.back() == '\\' || path.back() == '/' || (path.size() == 2 && path[1] == ':'));
}

// A folder DIR cannot find, as the user typed it: on its drive, in
// capitals, without its closing backslash.
std::string TypedFolder(std::string_view typed, char letter) {
    if (typed.size() >= 2 && typed[1] == ':') typed.remove_prefix(2);
    std::string shown = std::string(1, letter) + ":";
    for (char c : typed) shown += c == '/' ? '\\' : pc::UpperAscii(c);
    // The length test keeps the backslash of a root: "C:\" has three characters and stays, while
    // "C:\FOO\" becomes "C:\FOO".
    if (shown.size() > 3 && shown.back() == '\\') shown.pop_back();
    return shown;
}

// The folder and mask a DIR argument names: a folder lists all of it, a
// mask without an extension means any extension, as DIR has it.
bool SplitDirArgument(std::string_view arg, std::string& folder, std::string& mask) {
    mask = "*.*";
    folder = std::string(arg);
    if (arg.empty() || EndsWithSeparator(arg)) return true;
    bool wild = arg.find_first_of("*?") != std::string_view::npos;
    dos::ResolvedPath r;
    // An existing folder keeps the "*.*" mask set above. Names with wildcards skip this test and
    // are split below.
    if (!wild && dos::ResolvePath(arg, r) == dos::ErrNone && r.exists) {
        dos::FoundEntry e;
        if (dos::GetEntryInfo(arg, e) == dos::ErrNone && (e.Attr & dos::Directory)) return true;
    }
    size_t cut = arg.find_last_of("\\/");
    // With no slash, the drive's colon is the cut: "C:*.GIF" gives folder "C:" and mask "*.GIF".
    if (cut == std::string_view::npos && arg.size() >= 2 && arg[1] == ':') cut = 1;
    folder = cut == std::string_view::npos ? std::string() : std::string(arg.substr(0, cut + 1));
    mask = std::string(cut == std::string_view::npos ? arg : arg.substr(cut + 1));
    // "SUB\READ", when it is no folder, thus searches "SUB\" for "READ.*".
    if (mask.find('.') == std::string::npos) mask += ".*";
    return true;
}

}  // namespace

std::string GroupThousands(int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    std::string r;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: 1234567 gets one before the
        // 2 and one before the 5. The test on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) r += ',';
        r += digits[i];
    }
    return value < 0 ? "-" + r : r;
}

std::string DirLine(std::string_view dosName, uint8_t attr, int32_t size, uint32_t time) {
    std::string_view base, ext;
    dos::SplitDosName(dosName, base, ext);
    std::string line = PadRight(base, 8) + " " + PadRight(ext, 3);
    // Both branches add 15 characters, so the date starts in the same column for folders and
    // files.
    if (attr & dos::Directory)
        line += " <DIR>         ";
    else
        line += PadLeft(GroupThousands(size), 14) + " ";
    dos::DateTime t = dos::UnpackTime(time);
    // Twelve-hour clock: hour 0 shows as 12 with "a", hour 13 as 1 with "p".
    int hour = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
    char stamp[32];
    // The remainders hold each number to two digits, which bounds the text to the buffer and
    // shortens a year such as 1995 to 95.
    std::snprintf(stamp, sizeof stamp, "%02u-%02u-%02u %2d:%02u%c", t.Month % 100u, t.Day % 100u,
                  t.Year % 100u, hour, t.Min % 100u, t.Hour < 12 ? 'a' : 'p');
    return line + stamp;
}

void DirCommand(const Words& args, ShellOutput& out) {
    Words paths;
    for (const std::string& arg : args) {
        if (arg[0] == '/') {
            PutLine(out, std::string(InvalidSwitch) + arg);
            return;
        }
        paths.push_back(arg);
    }
    if (paths.size() > 1) {
        PutLine(out, std::string(TooManyParameters) + paths[1]);
        return;
    }
    std::string folderArg, mask;
    SplitDirArgument(paths.empty() ? std::string_view() : std::string_view(paths[0]), folderArg,
                     mask);
    dos::ResolvedPath folder;
    int error = dos::ResolvePath(folderArg, folder);
    if (error == dos::ErrInvalidDrive) {
        PutLine(out, InvalidDrive);
        return;
    }
    // A folder that is not there is still on the drive the argument names.
    int drive = folder.drive;
    // After a failed resolve the drive comes from the argument's own letter, or is the current
    // drive when it has none.
    if (error != dos::ErrNone)
        drive = folderArg.size() >= 2 && folderArg[1] == ':' ? dos::DriveNumber(folderArg[0])
                                                             : dos::Dos().currentDrive;
    char letter = static_cast<char>('A' + drive);
    PutLine(out, std::string(" Volume in drive ") + letter + " has no label");
    PutLine(out, " Volume Serial Number is " + SerialNumber(dos::Dos().driveRoot[drive]));
    PutLine(out, " Directory of " +
                     (error == dos::ErrNone ? folder.dosPath : TypedFolder(folderArg, letter)));
    PutLine(out);

    dos::SearchRec rec;
    if (error != dos::ErrNone) {
        PutLine(out, FileNotFound);
        return;
    }
    std::string search = folder.dosPath;
    // A root path already ends in a backslash; other folders need one before the mask.
    if (search.back() != '\\') search += '\\';
    if (dos::FindFirst(search + mask, dos::Directory, rec) != 0) {
        PutLine(out, FileNotFound);
        return;
    }
    int64_t files = 0, bytes = 0;
    // FindFirst has already filled rec with the first match, so it is printed before FindNext is
    // asked.
    do {
        PutLine(out, DirLine(rec.Name.View(), rec.Attr, rec.Size, rec.Time));
        // Folders are listed but add nothing to the file count or the byte total.
        if (!(rec.Attr & dos::Directory)) {
            ++files;
            bytes += rec.Size;
        }
    } while (dos::FindNext(rec) == 0);
    PutLine(out, PadLeft(std::to_string(files), 10) + " file(s) " +
                     PadLeft(GroupThousands(bytes), 14) + " bytes");
    // The drive counts from 0 for A here, while DiskFree is given a number counting from 1. A
    // negative result is shown as 0.
    int64_t free = dos::DiskFree(folder.drive + 1);
    PutLine(out, PadLeft(GroupThousands(free < 0 ? 0 : free), 34) + " bytes free");
}

}  // namespace shell
