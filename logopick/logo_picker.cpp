#include "logopick/logo_picker.h"

#include "dos/environment.h"
#include "logopick/command_runner.h"
#include "logopick/gif_listing.h"
#include "pc/clock.h"
#include "pc/console.h"

namespace logopick {

uint32_t TimeOfDaySeed() {
    pc::DosTime t = pc::GetTime();
    return ((t.hour * 60u + t.minute) * 60u + t.second) * 100u + t.hundredths;
}

void PickAndCopy(const PickerPaths& paths, PickerRandom& random) {
    const bool debug = dos::GetEnv("USERID") == "DEBUG";
    const pc::String255 shellCommand = "DIR " + paths.LogoDir + "*.GIF >" + paths.ListPath;
    RunCommand(shellCommand.View());

    ListingCount count;
    CountEntries(paths.ListPath.View(), paths.LogoName.View(), count);
    if (count.EntryCount > 0) {
        random.Seed(TimeOfDaySeed());
        uint8_t pick = 1;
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
            RunCommand(copy);
        }
    }
    if (!debug) RunCommand(("DEL " + paths.ListPath).View());
}

void RunPicker() {
    PickerPaths paths;
    if (!SettlePaths(paths)) return;
    PickerRandom random;
    PickAndCopy(paths, random);
}

}  // namespace logopick
