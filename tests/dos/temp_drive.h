// A temporary host folder used as a DOS drive in tests.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "dos/dos_state.h"
#include "tests/support/temp_folder.h"

namespace testing_dos {

class TempDrive {
    testsupport::TempFolder folder_{"lumidos"};  // first: root is its path

  public:
    // Without its folder the drive would write into the host's root folder.
    TempDrive() : root(folder_.Path().string()) {
        if (root.empty()) std::abort();
    }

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
