// A temporary host folder used as a DOS drive in tests.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dos/dos_state.h"

namespace testing_dos {

class TempDrive {
  public:
    TempDrive() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumidos.XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        root = std::filesystem::canonical(made ? made : ".").string();
    }
    ~TempDrive() {
        std::error_code ignored;
        // Folders made read-only by a test must be writable to be removed.
        for (auto& e : std::filesystem::recursive_directory_iterator(root, ignored))
            chmod(e.path().c_str(), 0755);
        std::filesystem::remove_all(root, ignored);
    }
    TempDrive(const TempDrive&) = delete;
    TempDrive& operator=(const TempDrive&) = delete;

    std::string Path(std::string_view relative) const { return root + "/" + std::string(relative); }

    void File(std::string_view relative, std::string_view content = {}, mode_t mode = 0644) const {
        std::ofstream(Path(relative), std::ios::binary) << content;
        chmod(Path(relative).c_str(), mode);
    }
    void Folder(std::string_view relative) const {
        std::filesystem::create_directories(Path(relative));
    }
    std::string Read(std::string_view relative) const {
        std::ifstream in(Path(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Exists(std::string_view relative) const {
        struct stat st;
        return lstat(Path(relative).c_str(), &st) == 0;
    }
    // Sets the modification time to a local date and time.
    void Touch(std::string_view relative, int year, int month, int day, int hour, int min,
               int sec) const {
        struct tm t = {};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = min;
        t.tm_sec = sec;
        t.tm_isdst = -1;
        struct timespec times[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
        utimensat(AT_FDCWD, Path(relative).c_str(), times, 0);
    }

    // A start-up with this folder as drive X: and the working folder in it.
    dos::DosStartup Startup(std::string_view workingRelative = {}) const {
        dos::DosStartup s;
        s.environment = {"LUMI_DRIVE_X=" + root, "PATH=/usr/bin:/bin"};
        s.workingDir = workingRelative.empty() ? root : Path(workingRelative);
        return s;
    }

    std::string root;
};

}  // namespace testing_dos
