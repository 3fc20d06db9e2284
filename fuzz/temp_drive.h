// A drive of the fuzzer's own: a temporary host folder made once, mapped as
// X: with its folder SUB as Y:, and every other drive unmapped, so nothing
// a fuzzed path or command names can reach a host folder outside it.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "dos/dos_state.h"
#include "fuzz/fuzz_input.h"
#include "tests/support/temp_folder.h"

namespace fuzz {

inline constexpr int DriveX = 23;
inline constexpr int DriveY = 24;

class TempDrive {
  public:
    TempDrive() : folder_("lumifuzz") {
        root = folder_.Path().string();
        if (root.empty()) Fail("no temporary folder for the drive");
    }

    std::string Path(std::string_view relative) const { return root + "/" + std::string(relative); }

    void File(std::string_view relative, std::string_view content = {}) const {
        std::FILE* f = std::fopen(Path(relative).c_str(), "wb");
        if (!f) Fail("a file of the drive cannot be made");
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    void Folder(std::string_view relative) const {
        std::filesystem::create_directories(Path(relative));
    }

    // DOS started on the drive (or a folder below its root): X: that
    // folder, Y: its SUB, nothing else.
    void StartDosHere(std::string_view below = {}) const {
        const std::string x = below.empty() ? root : Path(below);
        std::filesystem::create_directories(x + "/SUB");
        dos::DosStartup startup;
        startup.environment = {"LUMI_DRIVE_C=" + x, "LUMI_DRIVE_X=" + x,
                               "LUMI_DRIVE_Y=" + x + "/SUB", "LUMI_DRIVE_Z=" + x};
        startup.workingDir = x;
        dos::StartDos(startup);
        dos::DosState& state = dos::Dos();
        for (int d = 0; d < dos::DriveCount; ++d)
            if (d != DriveX && d != DriveY) state.driveRoot[d].clear();
        state.currentDrive = DriveX;
    }

    std::string root;

  private:
    testsupport::TempFolder folder_;
};

// Whether a host path is the folder root or inside it, judged on its parts
// as written (the fuzzers' drives hold no symbolic links).
inline bool InsideFolder(const std::string& hostPath, const std::string& root) {
    std::string normal = std::filesystem::path(hostPath).lexically_normal().string();
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal == root || normal.starts_with(root + "/");
}

}  // namespace fuzz
