#include "logopick/logo_picker.h"

#include <cstring>

#include "dos/directory_search.h"
#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "dos/environment.h"
#include "logopick/command_runner.h"
#include "logopick/gif_listing.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace logopick {

namespace {

// Block by block through DOS reads, as the picker reads any file; a file
// that cannot be opened or read holds no copy.
bool SameContent(const pc::String255& target, const pc::String255& source) {
    dos::DosFile a, b;
    if (dos::OpenFile(target.View(), dos::OpenRead, a) != dos::ErrNone ||
        dos::OpenFile(source.View(), dos::OpenRead, b) != dos::ErrNone)
        return false;
    char blockA[CompareBlockBytes], blockB[CompareBlockBytes];
    for (;;) {
        int32_t doneA = 0, doneB = 0;
        if (dos::ReadFile(a, blockA, CompareBlockBytes, doneA) != dos::ErrNone ||
            dos::ReadFile(b, blockB, CompareBlockBytes, doneB) != dos::ErrNone || doneA != doneB ||
            std::memcmp(blockA, blockB, static_cast<size_t>(doneA)) != 0)
            return false;
        if (doneA < CompareBlockBytes) return true;
    }
}

// COPY keeps the source's size, date and time and its bytes: a logo
// without them was not replaced, whatever its size and time say.
bool IsCopyOf(const pc::String255& target, const pc::String255& source) {
    dos::FoundEntry a, b;
    return dos::GetEntryInfo(target.View(), a) == dos::ErrNone &&
           dos::GetEntryInfo(source.View(), b) == dos::ErrNone && a.Size == b.Size &&
           a.Time == b.Time && SameContent(target, source);
}

}  // namespace

// Hundredths since midnight: 01:02:03.04 gives 3723 * 100 + 4 = 372304, and the day's last value
// is 8639999.
uint32_t TimeOfDaySeed() {
    pc::DosTime t = pc::GetTime();
    return ((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths;
}

bool PickAndCopy(const PickerPaths& paths, PickerRandom& random) {
    const bool debug = dos::GetEnv("USERID") == "DEBUG";
    const pc::String255 shellCommand = "DIR " + paths.LogoDir + "*.GIF >" + paths.ListPath;
    const bool dirRan = RunCommand(shellCommand.View()) == dos::ErrNone;

    ListingCount count;
    // CountEntries stands first so that count is filled even when DIR did not run; that case is
    // not a write failure.
    bool written = CountEntries(paths.ListPath.View(), paths.LogoName.View(), count) || !dirRan;
    if (count.EntryCount > 0) {
        random.Seed(TimeOfDaySeed());
        uint8_t pick = 1;
        // With one entry the loop ends at once on 1, even if that is the logo; the name test below
        // then skips the copy.
        do {
            pick =
                count.EntryCount > 1 ? static_cast<uint8_t>(random.Below(count.EntryCount) + 1) : 1;
        } while (count.EntryCount != 1 && pick == count.CurrentEntry);

        EntryName picked = PickEntry(paths.ListPath.View(), pick);
        if (!picked.Empty() && !(picked == paths.LogoName)) {
            // Built whole: a copy line cut to fit would name other files.
            std::string copy =
                "COPY " + std::string(paths.LogoDir.View()) + std::string(picked.View()) + " " +
                std::string(paths.LogoDir.View()) + std::string(paths.LogoName.View()) + " >NUL";
            if (debug && static_cast<int>(copy.size()) <= MaxShellCommand) pc::WriteLn(copy);
            if (RunCommand(copy) == dos::ErrNone)
                written = IsCopyOf(paths.LogoDir + paths.LogoName, paths.LogoDir + picked.View());
        }
    }
    if (!debug) RunCommand(("DEL " + paths.ListPath).View());
    return written;
}

void RunPicker() {
    PickerPaths paths;
    if (!SettlePaths(paths)) return;
    PickerRandom random;
    if (!PickAndCopy(paths, random)) pc::RunError(dos::ErrAccessDenied);
}

}  // namespace logopick
