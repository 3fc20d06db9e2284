/*
 * Turns the arguments, LTMP and the program's own path into the paths of a run. SettlePaths tests
 * the name and directory first, then proves the scratch directory by changing into it and back,
 * and only then builds the listing path. A failed test rings the bell, prints its message and
 * leaves the later fields unset.
 */
#include "logopick/picker_paths.h"

#include "dos/directory_services.h"
#include "dos/environment.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace logopick {

namespace {

int LastSeparator(std::string_view path) {
    for (int i = static_cast<int>(path.size()) - 1; i >= 0; --i)
        if (path[i] == '\\' || path[i] == ':') return i;
    return -1;
}

void Message(std::string_view text, std::string_view value) {
    pc::Write("\a");
    pc::Write(text);
    pc::WriteLn(value);
}

}  // namespace

pc::String255 DirectoryPart(std::string_view path) {
    int at = LastSeparator(path);
    return pc::String255(at < 0 ? std::string_view() : path.substr(0, at + 1));
}

pc::String255 LastExtension(std::string_view path) {
    // Without a separator the index is -1, so + 1 gives 0 and the whole path is the last
    // component.
    std::string_view last = path.substr(LastSeparator(path) + 1);
    size_t dot = last.find('.');
    return pc::String255(dot == std::string_view::npos ? std::string_view() : last.substr(dot));
}

bool IsGifName(std::string_view name) {
    size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    // Capitals only, from the first dot: LOGO.GIF passes, while logo.gif and A.B.GIF (".B.G") do
    // not.
    return name.substr(dot, 4) == ".GIF";
}

bool IsLogoDirectory(std::string_view dir) {
    return !DirectoryPart(dir).Empty() && LastExtension(dir).Empty();
}

bool SettlePaths(PickerPaths& p) {
    p.LogoDir =
        pc::ShortString<64>(dos::ParamCount() >= 1 ? dos::ParamStr(1).View() : "C:\\LUMIVENT");
    p.LogoName = dos::ParamCount() >= 2 ? dos::ParamStr(2).View() : "LUMIVENT.GIF";

    if (!IsGifName(p.LogoName.View())) {
        Message("(LOGOSPIN) Illegal GIF Filename: ", p.LogoName.View());
        return false;
    }
    if (!IsLogoDirectory(p.LogoDir.View())) {
        Message("(LOGOSPIN) Illegal Directory: ", p.LogoDir.View());
        return false;
    }

    p.ProgramDir = DirectoryPart(dos::ParamStr(0).View());

    p.ScratchDir = dos::GetEnv("LTMP");
    if (!p.ScratchDir.Empty()) {
        if (p.ScratchDir.Length() > 3 && p.ScratchDir.Last() == '\\') {
            p.ScratchDir.Truncate(p.ScratchDir.Length() - 1);
            p.ScratchDir.Truncate(32);
        }
        int savedDrive = dos::CurrentDrive();
        if (dos::GetDir(0, p.SavedDir) != 0) pc::RunError(15);
        if (dos::ChDir(p.ScratchDir.View()) != 0) {
            // A failed change leaves the run on the drive it started on.
            dos::SelectDrive(savedDrive);
            Message("(LOGOSPIN) Unknown Directory: ", p.ScratchDir.View());
            return false;
        }
        // The change was only a test; relative paths keep their meaning only if the starting
        // directory is current again.
        if (int err = dos::ChDir(p.SavedDir.View()); err != 0) pc::RunError(err);
    }

    if (!p.LogoDir.Empty() && p.LogoDir.Last() != '\\') p.LogoDir += '\\';

    if (!p.ScratchDir.Empty()) {
        pc::String255 dir(p.ScratchDir.View());
        if (dir.Last() != '\\') dir += '\\';
        p.ListPath = dir + "GIFDIR.LST";
    } else {
        // ProgramDir ends in its separator or is empty, so no backslash is added; empty puts the
        // listing in the current directory.
        p.ListPath = p.ProgramDir + "GIFDIR.LST";
    }
    return true;
}

}  // namespace logopick
