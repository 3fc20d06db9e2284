// The browser on a folder of 32767 files: the 8.3 names, the scan into the
// list, the sort by each key, one page drawn, and the whole lumidir program
// next to ls -l.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "browser/browser_clock.h"
#include "browser/browser_settings.h"
#include "browser/dir_browser.h"
#include "browser/directory_scan.h"
#include "browser/list_box.h"
#include "browser/list_page.h"
#include "browser/lumidir_start.h"
#include "browser/sorting.h"
#include "display/platform_start.h"
#include "dos/directory_services.h"
#include "dos/dos_names.h"
#include "dos/dos_state.h"
#include "pc/console.h"
#include "pc/pc.h"
#include "pc/settings.h"
#include "tests/support/big_folder_names.h"
#include "tests/support/temp_folder.h"
#include "textscreen/key_input.h"
#include "textscreen/line_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/window_kit.h"

// Times directory listing at two levels: some benchmarks call the scan, sort, naming and drawing
// routines inside this process, and others spawn a whole program and wait for it to end. Most
// share one real folder, made on first use by Folder(); the naming and mixed-name sort benchmarks
// build their names in memory instead. In-process benchmarks on the folder call StartBrowser and
// then NewBrowser, because the new browser asks DOS for the current directory. The random seeds
// are fixed, so sizes, times and shuffles repeat from run to run.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int FileCount = 32767;

// The folder, made once per run and removed at exit: a third of the names
// long (they get aliases), sizes and dates spread out, many of them equal.
struct BigFolder {
    // Must stay declared before path, whose initialiser reads it; members are initialised in
    // declaration order.
    testsupport::TempFolder folder{"lumidir-bench"};
    fs::path path = folder.Path();
    BigFolder() {
        // With an empty path the files below would be created in the current directory, so the run
        // stops here.
        if (path.empty()) std::abort();
        std::mt19937 rng(32767);
        for (int i = 0; i < FileCount; ++i) {
            char file[64];
            // 0 gives report_00000_final.txt, 1 gives f00001.gif and 2 gives f00002.dat. The first
            // kind has an 18-character stem, too long for 8.3.
            if (i % 3 == 0)
                std::snprintf(file, sizeof file, "report_%05d_final.txt", i);
            else
                std::snprintf(file, sizeof file, "f%05d.%s", i, i % 3 == 1 ? "gif" : "dat");
            std::string full = (path / file).string();
            int fd = ::open(full.c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd < 0) std::abort();
            // Sets a length of 0 to 4999 bytes without writing data. With 32767 files and 5000
            // possible sizes, equal sizes are certain.
            if (::ftruncate(fd, static_cast<off_t>(rng() % 5000)) != 0) std::abort();
            // Set after ftruncate, which would itself update the modification time. Whole-day
            // steps allow at most 2000 different times, so about 16 files share each.
            timespec times[2];
            times[0].tv_sec = times[1].tv_sec =
                946684800 + static_cast<time_t>(rng() % 2000) * 86400;
            times[0].tv_nsec = times[1].tv_nsec = 0;
            ::futimens(fd, times);
            ::close(fd);
        }
    }
};

const BigFolder& Folder() {
    // The first caller pays for making the files. Callers reach this before their timing loop, so
    // the cost stays out of the figures.
    static BigFolder folder;
    return folder;
}

// The PC, DOS on the folder as drive C, the toolkit and the browser in the
// program's layout, detailed.
void StartBrowser() {
    display::PlatformStart platform;
    // Assigned before StartLumidir takes the platform, and replaces the whole environment list
    // rather than adding to it.
    platform.dos->environment = {"LUMI_DRIVE_C=" + Folder().path.string()};
    platform.dos->workingDir = Folder().path.string();
    browser::StartLumidir(platform);
    // A reference to the shared settings, written after the start so that the start cannot
    // overwrite these values.
    browser::BrowserSettings& s = browser::Settings();
    s.BoxLeft = 65;
    s.BoxTop = 1;
    s.ListRows = 10;
    s.BoxBack = 1;
    s.ShortColumns = 1;
}

// Needs StartBrowser first. Spec and StartDir are filled before SplitSpec and PlaceBox, which get
// nothing but the browser to work from.
browser::DirBrowser NewBrowser() {
    browser::DirBrowser b;
    b.Spec = "C:\\*.*";
    b.Detailed = true;
    b.Columns = 1;
    b.SortKey = browser::SortBy::Dos;
    pc::String255 dir;
    dos::GetDir(0, dir);
    b.StartDir = dir;
    browser::SplitSpec(b);
    browser::PlaceBox(b);
    return b;
}

void BM_ScanIntoList(benchmark::State& state) {
    StartBrowser();
    browser::DirBrowser b = NewBrowser();
    for (auto _ : state) {
        // Drops the previous iteration's entries before loading again; the time therefore includes
        // freeing the list.
        browser::FreeList(b);
        browser::LoadDirectory(b);
        benchmark::DoNotOptimize(b.Count);
    }
    // A scan that missed files would look fast, so a wrong count turns the result into an error.
    if (b.Count != FileCount) state.SkipWithError(("listed " + std::to_string(b.Count)).c_str());
    state.counters["entries"] = b.Count;
}
BENCHMARK(BM_ScanIntoList)->Unit(benchmark::kMillisecond);

void BM_SortByKey(benchmark::State& state) {
    StartBrowser();
    browser::DirBrowser b = NewBrowser();
    browser::LoadDirectory(b);
    // Copies of the entries themselves, not the pointers, taken before any timed sort touches
    // them.
    std::vector<browser::FileEntry> scanned;
    for (const browser::FileEntry* e : b.List) scanned.push_back(*e);
    // Set after the load, so the scan above ran under the Dos key.
    b.SortKey = static_cast<browser::SortBy>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // Writes the values back in scan order, whatever order the last sort left the pointers in.
        // Without it, later iterations would sort sorted data.
        for (size_t i = 0; i < scanned.size(); ++i) *b.List[i] = scanned[i];
        state.ResumeTiming();
        browser::SortEntries(b);
    }
    state.SetLabel(browser::SortKeyName(b.SortKey));
}
BENCHMARK(BM_SortByKey)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// The sort alone on the 8.3 names of the 32767 long mixed names, listed in
// a shuffled order, with sizes and times of which many are equal.
void BM_SortMixedNamesByKey(benchmark::State& state) {
    std::vector<dos::DosName> names = dos::MakeDosNames(testsupport::MixedFiles());
    std::mt19937 rng(437);
    std::vector<browser::FileEntry> scanned(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // A Fisher-Yates shuffle: the partner comes from i to the end, so the modulus is at least
        // 1 and names before i no longer move.
        std::swap(names[i], names[i + rng() % (names.size() - i)]);
        std::string_view name = names[i].View();
        size_t dot = name.find('.');
        browser::FileEntry& e = scanned[i];
        // Without a dot, find gives npos, so the whole name is taken and Ext keeps its default.
        // REPORT~1.TXT splits into REPORT~1 and TXT.
        e.Name = name.substr(0, dot);
        if (dot != std::string_view::npos) e.Ext = name.substr(dot + 1);
        e.DosIndex = static_cast<uint16_t>(i + 1);
        e.Size = static_cast<int32_t>(rng() % 5000);
        // Only the upper 16 bits vary; the largest value is 0x31CF0000, so nothing overflows.
        e.Time = 0x2A000000u + static_cast<uint32_t>(rng() % 2000) * 0x10000u;
    }
    std::vector<browser::FileEntry> entries = scanned;
    browser::DirBrowser b;
    // The list borrows pointers into the vector, which must not reallocate afterwards. The
    // assignment in the loop keeps the size and so reuses the storage.
    for (browser::FileEntry& e : entries) b.List.push_back(&e);
    b.Count = static_cast<uint16_t>(entries.size());
    b.SortKey = static_cast<browser::SortBy>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        entries = scanned;
        state.ResumeTiming();
        browser::SortEntries(b);
    }
    state.SetLabel(browser::SortKeyName(b.SortKey));
}
BENCHMARK(BM_SortMixedNamesByKey)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

void BM_ScanAndSortByName(benchmark::State& state) {
    StartBrowser();
    browser::DirBrowser b = NewBrowser();
    // Set before the load. Nothing here calls SortEntries, so sorting is timed only as far as
    // LoadDirectory does it.
    b.SortKey = browser::SortBy::Name;
    for (auto _ : state) {
        browser::FreeList(b);
        browser::LoadDirectory(b);
        benchmark::DoNotOptimize(b.Count);
    }
}
BENCHMARK(BM_ScanAndSortByName)->Unit(benchmark::kMillisecond);

void BM_DrawPage(benchmark::State& state) {
    StartBrowser();
    browser::DirBrowser b = NewBrowser();
    browser::LoadDirectory(b);
    // Near the end of the list: the page starts at 32747 with the current entry at 32752.
    // LastFromFirst must follow, as it works from FirstShown.
    b.FirstShown = FileCount - 20;
    b.Current = FileCount - 15;
    browser::LastFromFirst(b);
    for (auto _ : state) browser::DrawPage(b);
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMicrosecond);

// The 8.3 names of a folder of 32767 names: file00001.txt.. (0) or long
// mixed names (1), as the folder's listing asks for them.
void BM_MakeDosNames(benchmark::State& state) {
    const std::vector<std::string> names =
        state.range(0) == 0 ? testsupport::NumberedFiles() : testsupport::MixedFiles();
    for (auto _ : state) {
        std::vector<dos::DosName> dosNames = dos::MakeDosNames(names);
        benchmark::DoNotOptimize(dosNames.data());
    }
    state.SetLabel(state.range(0) == 0 ? "file00001.txt.." : "long mixed names");
}
BENCHMARK(BM_MakeDosNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A program run to its end, its output thrown away.
int Run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<std::string> env;
    // Drops inherited variables that begin with LUMI_, so the caller's own settings cannot alter
    // the child; rfind from position 0 tests the prefix only.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("LUMI_", 0) != 0) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These hold pointers into args and env, so env must be complete before they are taken. Both
    // arrays need a closing null.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int status = -1;
    // Searches PATH for a bare name such as ls, while a name with a slash is used as given. If the
    // spawn fails, status stays -1 and the result is -1, as for a child killed by a signal.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0)
        ::waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_LsLong(benchmark::State& state) {
    std::string folder = Folder().path.string();
    for (auto _ : state)
        if (Run({"ls", "-l", folder}, {}) != 0) state.SkipWithError("ls -l failed");
}
// Real time, because the work happens in the child and this process's CPU time would miss it.
BENCHMARK(BM_LsLong)->Unit(benchmark::kMillisecond)->UseRealTime();

// lumidir headless on the folder with a key script: start-up, the scan, the
// keys, the screen put back, the end.
void RunLumidir(benchmark::State& state, const std::string& keys) {
    std::string program = std::string(LUMI_BUILD_DIR) + "/bin/lumidir";
    std::vector<std::string> env = {"LUMI_DISPLAY=headless", "LUMI_KEYS=" + keys,
                                    "LUMI_DRIVE_C=" + Folder().path.string()};
    for (auto _ : state)
        if (Run({program, "C:\\*.*", "1"}, env) != 0) state.SkipWithError("lumidir failed");
}

void BM_LumidirSortByNameAndLeave(benchmark::State& state) {
    RunLumidir(state, "Alt-N Esc");
}
BENCHMARK(BM_LumidirSortByNameAndLeave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without the sort, and with the detailed display and the last page.
void BM_LumidirLeave(benchmark::State& state) {
    // The start, scan and exit match the run above, so the difference between the two times is
    // roughly what Alt-N costs.
    RunLumidir(state, "Esc");
}
BENCHMARK(BM_LumidirLeave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LumidirDetailedEndAndLeave(benchmark::State& state) {
    RunLumidir(state, "Tab Ctrl-End Alt-S Ctrl-End Esc");
}
BENCHMARK(BM_LumidirDetailedEndAndLeave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
