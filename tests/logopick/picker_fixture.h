// A picker run in-process: a PC on a quiet host, DOS on temporary drives.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/platform_start.h"
#include "dos/dos_state.h"
#include "logopick/logospin_start.h"
#include "pc/console.h"
#include "pc/host.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/support/temp_folder.h"

namespace picktest {

namespace fs = std::filesystem;

class QuietHost : public pc::NullHost {
  public:
    int64_t LocalTimeMs() override { return now += 10; }
    int64_t now = 12 * 3600000;
};

class PickerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tempFolder.Make("logopick"));
        root = tempFolder.Path();
        fs::create_directories(root / "C" / "LUMIVENT");
        fs::create_directories(root / "C" / "BIN");
        fs::create_directories(root / "D" / "SCR");
        // The PC and its console; each test starts DOS with its arguments.
        display::PlatformStart platform;
        platform.host = &host;
        platform.dos.reset();
        logopick::StartLogospin(platform);
    }
    void TearDown() override { tempFolder.Remove(); }

    // LOGOSPIN started as the program starts, with DOS in C:\ and the
    // arguments and environment given; the program's own file is
    // C:\BIN\LOGOSPIN.
    void StartDos(std::vector<std::string> args, std::vector<std::string> env = {}) {
        display::PlatformStart platform;
        platform.host = &host;
        dos::DosStartup& s = *platform.dos;
        s.args = std::move(args);
        s.environment = std::move(env);
        s.environment.push_back("LUMI_DRIVE_C=" + (root / "C").string());
        s.environment.push_back("LUMI_DRIVE_D=" + (root / "D").string());
        s.exePath = (root / "C" / "BIN" / "LOGOSPIN").string();
        std::ofstream(s.exePath) << "x";
        s.workingDir = (root / "C").string();
        logopick::StartLogospin(platform);
    }

    void Write(const fs::path& p, const std::string& bytes) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
    }

    // Row r (1-based) of the screen, trailing blanks removed.
    std::string Row(int r) {
        std::string s;
        for (int c = 0; c < 80; ++c)
            s += static_cast<char>(pc::Video().text[((r - 1) * 80 + c) * 2]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    QuietHost host;
    testsupport::TempFolder tempFolder;
    fs::path root;
};

}  // namespace picktest
