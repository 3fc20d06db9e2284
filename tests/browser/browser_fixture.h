// A PC and DOS started afresh for each test, drive C a temporary folder of
// fixture files, the toolkit and the browser started in the program's
// order, and readers for the screen.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "browser/browser_clock.h"
#include "browser/browser_settings.h"
#include "browser/dir_browser.h"
#include "browser/lumidir_start.h"
#include "display/platform_start.h"
#include "dos/directory_services.h"
#include "dos/dos_state.h"
#include "pc/console.h"
#include "pc/cp437.h"
#include "pc/pc.h"
#include "pc/settings.h"
#include "pc/video.h"
#include "tests/support/script_host.h"
#include "tests/support/temp_folder.h"
#include "textscreen/key_input.h"
#include "textscreen/line_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/window_kit.h"

namespace browser_test {

namespace fs = std::filesystem;

// The browser's in-process tests run on the scripted host.
using BrowserHost = testsupport::ScriptHost;

// A local time as the file's modification time.
struct Stamp {
    int year = 2001, month = 2, day = 3, hour = 4, minute = 5, second = 6;
};

class BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tempFolder.Make("lumidir-test"));
        root = tempFolder.Path();
        Start();
    }
    void TearDown() override { tempFolder.Remove(); }

    // LUMIDIR started as the program starts, with DOS on drive C = root
    // (current directory: cwd below it).
    void Start(int64_t heapBytes = browser::LumidirHeapBytes,
               pc::PcSettings settings = pc::PcSettings(), const std::string& cwd = "",
               const std::vector<std::string>& moreEnvironment = {}) {
        host = BrowserHost();
        display::PlatformStart platform;
        platform.host = &host;
        platform.pc = settings;
        platform.pc.heapBytes = heapBytes;
        dos::DosStartup& startup = *platform.dos;
        startup.environment = {"LUMI_DRIVE_C=" + root.string()};
        startup.environment.insert(startup.environment.end(), moreEnvironment.begin(),
                                   moreEnvironment.end());
        startup.workingDir = (root / cwd).string();
        // A new process's box background, whatever an earlier test set.
        browser::Settings().BoxBack = 0;
        browser::StartLumidir(platform);
    }

    fs::path MakeFile(const std::string& rel, int64_t size = 0, Stamp when = Stamp()) {
        fs::path p = root / rel;
        fs::create_directories(p.parent_path());
        { std::ofstream(p, std::ios::binary); }
        fs::resize_file(p, static_cast<uintmax_t>(size));
        SetTime(p, when);
        return p;
    }
    fs::path MakeDir(const std::string& rel, Stamp when = Stamp()) {
        fs::path p = root / rel;
        fs::create_directories(p);
        SetTime(p, when);
        return p;
    }
    static void SetTime(const fs::path& p, Stamp when) {
        tm t{};
        t.tm_year = when.year - 1900;
        t.tm_mon = when.month - 1;
        t.tm_mday = when.day;
        t.tm_hour = when.hour;
        t.tm_min = when.minute;
        t.tm_sec = when.second;
        t.tm_isdst = -1;
        timespec times[2] = {{mktime(&t), 0}, {mktime(&t), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
    }

    // A browser record as BrowseDirectory starts one, for spec.
    static browser::DirBrowser NewBrowser(const std::string& spec) {
        browser::DirBrowser b;
        const browser::BrowserSettings& s = browser::Settings();
        b.Spec = spec;
        b.Detailed = s.StartDetailed != 0;
        b.Ascending = s.StartAscending == 1;
        b.SortKey = static_cast<browser::SortBy>(s.StartSortKey);
        b.Columns = b.Detailed ? 1 : browser::ShortColumnCount();
        pc::String255 dir;
        dos::GetDir(0, dir);
        b.StartDir = dir;
        return b;
    }

    static uint8_t CharAt(int col, int row) {
        return pc::Video().text[((row - 1) * 80 + (col - 1)) * 2];
    }
    static uint8_t AttrAt(int col, int row) {
        return pc::Video().text[((row - 1) * 80 + (col - 1)) * 2 + 1];
    }
    // Columns from..to of a row as UTF-8, as a screen dump shows them.
    static std::string Text(int row, int from = 1, int to = 80) {
        std::string bytes;
        for (int col = from; col <= to; ++col) bytes += static_cast<char>(CharAt(col, row));
        return pc::Cp437ToUtf8(bytes);
    }
    // Rows top..bottom of columns from..to.
    static std::vector<std::string> Block(int from, int to, int top, int bottom) {
        std::vector<std::string> lines;
        for (int row = top; row <= bottom; ++row) lines.push_back(Text(row, from, to));
        return lines;
    }
    static void Fill(uint8_t ch, uint8_t attr) {
        for (int i = 0; i < pc::TextBytes; i += 2) {
            pc::Video().text[i] = ch;
            pc::Video().text[i + 1] = attr;
        }
    }

    testsupport::TempFolder tempFolder;
    fs::path root;
    BrowserHost host;
};

}  // namespace browser_test
