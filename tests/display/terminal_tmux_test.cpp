// The built programs in a real terminal: a tmux server of our own (private
// socket, no configuration, a pane of 80 x 25) runs logoshow and logospin
// with the terminal backend; capture-pane shows what a person would see,
// send-keys types. Skipped where tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/terminal/picture_place.h"
#include "pc/cp437.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tmux_server.h"

namespace {

namespace fs = std::filesystem;

const std::string BuildDir = LUMI_BUILD_DIR;
const std::string BundledDrive = BuildDir + "/drive/C";
constexpr int PaneCols = 80, PaneRows = 25;
using tmuxtest::WaitUntil;

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// One cell of a pane as capture-pane -e describes it; colours are the
// terminal's indices (-1 its default).
struct PaneCell {
    char32_t ch = U' ';
    int fg = -1, bg = -1;
};
using PaneGrid = std::vector<std::vector<PaneCell>>;

void ApplySgr(const std::string& params, PaneCell& pen) {
    std::vector<int> p;
    std::stringstream in(params);
    for (std::string n; std::getline(in, n, ';');)
        p.push_back(n.empty() ? 0 : std::atoi(n.c_str()));
    if (p.empty()) p.push_back(0);
    for (size_t i = 0; i < p.size(); ++i) {
        int v = p[i];
        if (v == 0)
            pen.fg = pen.bg = -1;
        else if (v >= 30 && v <= 37)
            pen.fg = v - 30;
        else if (v == 39)
            pen.fg = -1;
        else if (v >= 40 && v <= 47)
            pen.bg = v - 40;
        else if (v == 49)
            pen.bg = -1;
        else if (v >= 90 && v <= 97)
            pen.fg = v - 90 + 8;
        else if (v >= 100 && v <= 107)
            pen.bg = v - 100 + 8;
        else if ((v == 38 || v == 48) && i + 1 < p.size()) {
            int colour = -1;
            if (p[i + 1] == 5 && i + 2 < p.size())
                colour = p[i + 2], i += 2;
            else if (p[i + 1] == 2 && i + 4 < p.size())
                colour = 0x1000000 | p[i + 2] << 16 | p[i + 3] << 8 | p[i + 4], i += 4;
            (v == 38 ? pen.fg : pen.bg) = colour;
        }
    }
}

// capture-pane -e -N output as cells; the colours carry from line to line
// as tmux writes them.
PaneGrid ParsePane(const std::string& text) {
    PaneGrid grid(1);
    PaneCell pen;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            grid.emplace_back();
            ++i;
        } else if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
            size_t end = text.find_first_of(
                "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", i + 2);
            if (end == std::string::npos) break;
            if (text[end] == 'm') ApplySgr(text.substr(i + 2, end - i - 2), pen);
            i = end + 1;
        } else {
            PaneCell cell = pen;
            cell.ch = pc::NextUtf8(text, i);
            grid.back().push_back(cell);
        }
    }
    if (grid.back().empty()) grid.pop_back();
    for (auto& row : grid)
        row.resize(PaneCols);  // a trimmed row end is blank in the default colours
    grid.resize(PaneRows, std::vector<PaneCell>(PaneCols));
    return grid;
}

// The lines TYPE writes for a CP437 text file, as UTF-8.
std::vector<std::string> TypedLines(const std::string& bytes) {
    std::vector<std::string> lines(1);
    for (char c : bytes) {
        if (c == 0x1A) break;
        if (c == '\r') continue;
        if (c == '\n')
            lines.emplace_back();
        else
            pc::AppendUtf8(lines.back(), pc::Cp437ToUnicode(static_cast<uint8_t>(c)));
    }
    if (lines.back().empty()) lines.pop_back();
    for (auto& line : lines) line = TrimRight(line);
    return lines;
}

// A tmux server of the test's own, with one pane that runs a script: it
// writes a line, waits for the test's go, runs the program with the
// terminal backend on the bundled drive and writes its exit code.
class TmuxPane : public testing::Test {
  protected:
    void SetUp() override {
        // scripts/deps.sh installs it: a missing tmux is a failure, not a skip.
        ASSERT_FALSE(tmux_.Path().empty()) << "tmux is not installed";
        ASSERT_TRUE(tempFolder_.Make("lumi-tmux"));
        folder_ = tempFolder_.Path();
    }

    void TearDown() override {
        tmux_.Stop();
        tempFolder_.Remove();
    }

    std::string Tmux(const std::vector<std::string>& args, int* exitCode = nullptr) {
        return tmux_.Run(args, exitCode);
    }

    // Starts the pane with the program, its arguments and the settings
    // (NAME=VALUE); redirect is put after the command as it stands.
    void Start(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& settings, const std::string& redirect = "") {
        std::string path = BuildDir + "/bin/" + program;
        ASSERT_TRUE(fs::exists(path)) << "build " << program << " first";
        std::string script =
            "for v in $(env | sed -n 's/^\\(LUMI_[A-Z0-9_]*\\)=.*/\\1/p'); do unset $v; done\n"
            "unset COMSPEC LTMP USERID\n"
            "export COMSPEC='C:\\COMMAND.COM'\n";
        for (const auto& s : settings) script += "export " + testsupport::ShellQuoted(s) + "\n";
        script += "cd " + testsupport::ShellQuoted(BundledDrive) + " || exit 1\n";
        script += "printf '%s\\n' " + testsupport::ShellQuoted(BeforeLine) + "\n";
        script += testsupport::ShellQuoted(tmux_.Path()) + " -L " +
                  testsupport::ShellQuoted(tmux_.Socket()) + " wait-for go\n";
        script += "sh -c 'ulimit -c 0; echo $$ > \"$0\"; exec \"$@\"' " +
                  testsupport::ShellQuoted((folder_ / "pid").string()) + " " +
                  testsupport::ShellQuoted(path);
        for (const auto& a : args) script += " " + testsupport::ShellQuoted(a);
        // The pane stays for the test to read it; a server left behind by a
        // test that died goes with the sleep.
        script += redirect + "\necho \"exit=$?\"\nexec sleep 600\n";
        std::ofstream(folder_ / "run.sh") << script;
        int exitCode = -1;
        Tmux({"new-session", "-d", "-x", std::to_string(PaneCols), "-y", std::to_string(PaneRows),
              "-s", "t", "sh " + testsupport::ShellQuoted((folder_ / "run.sh").string())},
             &exitCode);
        ASSERT_EQ(exitCode, 0) << "tmux new-session failed";
        ASSERT_EQ(Flags("#{pane_width}x#{pane_height}"), "80x25");
        ASSERT_TRUE(WaitUntil([&] { return Rows()[0] == BeforeLine; })) << Text();
        Tmux({"wait-for", "-S", "go"});
    }

    std::string Capture(bool colours) {
        if (colours) return Tmux({"capture-pane", "-p", "-e", "-N", "-t", "t"});
        return Tmux({"capture-pane", "-p", "-t", "t"});
    }
    std::string Text() { return Capture(false); }
    // The pane's rows as text, trailing blanks cut.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        std::stringstream in(Text());
        for (std::string line; std::getline(in, line);) rows.push_back(TrimRight(line));
        rows.resize(PaneRows);
        return rows;
    }
    std::string Flags(const std::string& format) {
        return TrimRight(Tmux({"display-message", "-p", "-t", "t", format}));
    }
    // Bytes as the terminal would send them to the program (a mouse report).
    void SendBytes(const std::string& bytes) {
        std::vector<std::string> args = {"send-keys", "-t", "t", "-H"};
        char hex[4];
        for (unsigned char b : bytes) {
            std::snprintf(hex, sizeof hex, "%02x", b);
            args.push_back(hex);
        }
        Tmux(args);
    }
    bool Exited() {
        for (const auto& row : Rows())
            if (row.rfind("exit=", 0) == 0) return true;
        return false;
    }
    pid_t ProgramPid() {
        return static_cast<pid_t>(std::atol(testsupport::FileText(folder_ / "pid").c_str()));
    }

    // After the program: the normal screen, the terminal's modes as a shell
    // finds them, the rows as expected and nothing in colour.
    void ExpectTerminalPutBack(const std::vector<std::string>& expectedRows) {
        EXPECT_EQ(Flags("#{alternate_on}"), "0");
        EXPECT_EQ(Flags("#{cursor_flag}"), "1") << "the cursor is left hidden";
        EXPECT_EQ(
            Flags("#{mouse_standard_flag}#{mouse_button_flag}#{mouse_any_flag}#{mouse_sgr_flag}"),
            "0000")
            << "mouse reporting is left on";
        EXPECT_EQ(Flags("#{keypad_flag}#{keypad_cursor_flag}"), "00");
        EXPECT_EQ(Flags("#{cursor_x},#{cursor_y}"), "0," + std::to_string(expectedRows.size()));
        std::vector<std::string> rows = Rows();
        std::vector<std::string> expected = expectedRows;
        expected.resize(PaneRows);
        EXPECT_EQ(rows, expected);
        PaneGrid grid = ParsePane(Capture(true));
        for (int r = 0; r < PaneRows; ++r)
            for (int c = 0; c < PaneCols; ++c)
                ASSERT_TRUE(grid[r][c].fg == -1 && grid[r][c].bg == -1)
                    << "colour left at " << c << "," << r << ": " << grid[r][c].fg << "/"
                    << grid[r][c].bg;
    }

    inline static const std::string BeforeLine = "the shell's line before the program";
    tmuxtest::TmuxServer tmux_{"lumi"};
    testsupport::TempFolder tempFolder_;
    fs::path folder_;
};

enum class Ending { Key, Click, CtrlC, Signal };

struct TextLogoCase {
    const char* name;
    const char* display;  // LUMI_DISPLAY; nullptr: unset
    Ending ending;
    int signal = 0;  // Ending::Signal: the one sent
};

void PrintTo(const TextLogoCase& c, std::ostream* os) {
    *os << c.name;
}

const TextLogoCase TextLogoCases[] = {
    {"KeyWithTheDefaultDisplay", nullptr, Ending::Key},
    {"KeyWithTerminalNamed", "terminal", Ending::Key},
    {"PointerMovedThenClick", nullptr, Ending::Click},
    {"CtrlC", nullptr, Ending::CtrlC},
    {"Sigterm", nullptr, Ending::Signal, SIGTERM},
    {"Sighup", nullptr, Ending::Signal, SIGHUP},
    {"CrashSigsegv", nullptr, Ending::Signal, SIGSEGV},
};

class TmuxTextLogo : public TmuxPane, public testing::WithParamInterface<TextLogoCase> {};

// logoshow of the bundled .LGO: the logo typed white on blue on the
// alternate screen, the pointer shown; whatever ends it, the terminal is
// put back and the shell's line is where it was.
TEST_P(TmuxTextLogo, ShowsWhiteOnBlueAndPutsTheTerminalBack) {
    const TextLogoCase& c = GetParam();
    std::vector<std::string> settings;
    if (c.display) settings.push_back(std::string("LUMI_DISPLAY=") + c.display);
    Start("logoshow", {"LUMIVENT\\LOGO.LGO"}, settings);
    if (HasFatalFailure()) return;
    std::vector<std::string> logo =
        TypedLines(testsupport::FileText(BundledDrive + "/LUMIVENT/LOGO.LGO"));
    ASSERT_GE(logo.size(), 3u);
    // The screen may still be on its way when a row shows: wait for all of it.
    auto blueCells = [&] {
        PaneGrid grid = ParsePane(Capture(true));
        int blue = 0;
        for (const auto& row : grid)
            for (const auto& cell : row) blue += cell.bg == 4;
        return blue;
    };
    ASSERT_TRUE(WaitUntil([&] {
        return Flags("#{alternate_on}") == "1" && Rows()[logo.size() - 1] == logo.back() &&
               blueCells() >= PaneCols * PaneRows - 1;
    })) << Capture(true);

    std::vector<std::string> rows = Rows();
    for (size_t i = 0; i < logo.size(); ++i) EXPECT_EQ(rows[i], logo[i]) << "row " << i;
    PaneGrid grid = ParsePane(Capture(true));
    for (int r = 0; r < PaneRows; ++r) {
        for (int col = 0; col < PaneCols; ++col) {
            const PaneCell& cell = grid[r][col];
            // White on blue, but for the mouse pointer: one cell in other colours.
            if (cell.bg == 4 && cell.ch != U' ') {
                EXPECT_EQ(cell.fg, 15) << "at " << col << "," << r;
            }
        }
    }
    EXPECT_EQ(Flags("#{mouse_any_flag}#{mouse_sgr_flag}"), "11");

    std::vector<std::string> after = {BeforeLine};
    switch (c.ending) {
        case Ending::Key:
            Tmux({"send-keys", "-t", "t", "x"});
            after.push_back("exit=0");
            break;
        case Ending::Click: {
            // The pointer's cell: the one cell that is not on blue (-1 while none is).
            auto pointer = [&] {
                PaneGrid now = ParsePane(Capture(true));
                for (int r = 0; r < PaneRows; ++r)
                    for (int col = 0; col < PaneCols; ++col)
                        if (now[r][col].bg != 4) return r * PaneCols + col;
                return -1;
            };
            int start = pointer();
            ASSERT_GE(start, 0) << Capture(true);
            // The first report only gives the terminal's cell; the motion from
            // there moves the driver's pointer, and its cell shows it.
            SendBytes("\x1b[<35;10;5M\x1b[<35;12;6M");
            ASSERT_TRUE(WaitUntil([&] { return pointer() == start + PaneCols + 2; }))
                << Capture(true);
            SendBytes("\x1b[<0;12;6M\x1b[<0;12;6m");
            after.push_back("exit=0");
            break;
        }
        case Ending::CtrlC:
            Tmux({"send-keys", "-t", "t", "C-c"});
            // The lines since the screen was cleared come back, then ^C.
            after.insert(after.end(), logo.begin(), logo.end());
            after.push_back("^C");
            after.push_back("exit=255");
            break;
        case Ending::Signal:
            ASSERT_EQ(kill(ProgramPid(), c.signal), 0);
            after.insert(after.end(), logo.begin(), logo.end());
            break;
    }
    ASSERT_TRUE(WaitUntil([&] { return Exited(); })) << Text();
    if (c.ending == Ending::Signal) {
        // The shell may say on a line of its own what ended the program.
        std::string said = Rows()[after.size()];
        if (said.rfind("exit=", 0) != 0) after.push_back(said);
        after.push_back("exit=" + std::to_string(128 + c.signal));
    }
    ExpectTerminalPutBack(after);
}

INSTANTIATE_TEST_SUITE_P(Endings, TmuxTextLogo, testing::ValuesIn(TextLogoCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture as half blocks: the frame of the size the terminal allows,
// centred, the border colour (black) beside it, no cursor; a key ends it
// and leaves no colour behind.
TEST_F(TmuxPane, PictureAsHalfBlocksThenTheShellAgain) {
    Start("logoshow", {"LUMIVENT\\BADGE.GIF"}, {"LUMI_GRAPHICS=blocks"});
    if (HasFatalFailure()) return;
    display::PicturePlace place =
        display::PlacePicture(display::PictureFormat::Blocks, {PaneCols, PaneRows, 0, 0});
    PaneGrid grid;
    auto coloured = [&] {
        // The cursor goes off after the last cell: the whole frame is in.
        if (Flags("#{alternate_on}#{cursor_flag}") != "10") return false;
        grid = ParsePane(Capture(true));
        int cells = 0;
        for (const auto& row : grid)
            for (const auto& cell : row) cells += cell.bg != -1 && cell.bg != 16 && cell.bg != 0;
        return cells > 100;
    };
    ASSERT_TRUE(WaitUntil(coloured)) << Capture(true);
    for (int r = 0; r < PaneRows; ++r) {
        for (int c = 0; c < PaneCols; ++c) {
            const PaneCell& cell = grid[r][c];
            EXPECT_TRUE(cell.ch == U' ' || cell.ch == U'\u2580') << "at " << c << "," << r;
            if (c < place.col || c >= place.col + place.cols || r >= place.rows) {
                EXPECT_TRUE(cell.ch == U' ' &&
                            (cell.bg == 0 || cell.bg == 16 || cell.bg == 0x1000000))
                    << "beside the picture at " << c << "," << r << ": " << cell.bg;
            }
        }
    }
    Tmux({"send-keys", "-t", "t", "Enter"});
    ASSERT_TRUE(WaitUntil([&] { return Exited(); })) << Text();
    ExpectTerminalPutBack({BeforeLine, "exit=0"});
}

struct PickerCase {
    const char* name;
    std::vector<std::string> args;
    const char* redirect;
    const char* message;
};

void PrintTo(const PickerCase& c, std::ostream* os) {
    *os << c.name;
}

const PickerCase PickerCases[] = {
    {"BadPictureName",
     {"C:\\LUMIVENT", "logo.gif"},
     "",
     "(LOGOSPIN) Illegal GIF Filename: logo.gif"},
    {"BadDirectory", {"LUMIVENT"}, "", "(LOGOSPIN) Illegal Directory: LUMIVENT"},
    // Standard output and error elsewhere: the message still reaches the terminal.
    {"OutputRedirected",
     {"C:\\LUMIVENT", "LOGO"},
     " >/dev/null 2>&1",
     "(LOGOSPIN) Illegal GIF Filename: LOGO"},
};

class TmuxPicker : public TmuxPane, public testing::WithParamInterface<PickerCase> {};

// The message is an ordinary line under the shell's, and stays there.
TEST_P(TmuxPicker, MessageStaysOnTheNormalScreen) {
    Start("logospin", GetParam().args, {"LUMI_DISPLAY=terminal"}, GetParam().redirect);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([&] { return Exited(); })) << Text();
    ExpectTerminalPutBack({BeforeLine, GetParam().message, "exit=0"});
}

INSTANTIATE_TEST_SUITE_P(Messages, TmuxPicker, testing::ValuesIn(PickerCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
