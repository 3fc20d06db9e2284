/*
 * Turns environment entries of the form NAME=value into Settings. ReadSettings finds the reader
 * for a name in the Readers table, or by DriveOfVariable for the drive variables, and calls it
 * with the value. A reader either accepts the value, most often storing it in the settings, or
 * leaves a reason in problem and returns false; the first refusal ends the reading and becomes a
 * one-line error. Checks that need the disk are made here as well: the start screen is read and
 * parsed, and files and folders are tested without creating anything.
 */
#include "display/settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "display/key_script.h"
#include "display/whole_file.h"
#include "pc/ascii.h"

namespace display {

namespace {

// A whole number of at most 15 digits: decimal, or hexadecimal as "0x10" or
// "10h" (either case).
bool ReadNumber(std::string_view text, int64_t& out) {
    int base = 10;
    // A bare "0x" is too short for this branch and fails below as a decimal number, because of its
    // x.
    if (text.size() > 2 && text[0] == '0' && pc::UpperAscii(text[1]) == 'X') {
        text.remove_prefix(2);
        base = 16;
    } else if (text.size() > 1 && pc::UpperAscii(text.back()) == 'H') {
        text.remove_suffix(1);
        base = 16;
    }
    // Fifteen digits fit an int64_t even in hexadecimal, where the largest is 2^60 - 1, so the sum
    // below cannot overflow.
    if (text.empty() || text.size() > 15) return false;
    int64_t value = 0;
    for (char c : text) {
        int digit = pc::HexDigitValue(c);
        // The hex digits a to f have values from 10 up, so the second test refuses them in a
        // decimal number. out keeps its value on any refusal.
        if (digit < 0 || digit >= base) return false;
        value = value * base + digit;
    }
    out = value;
    return true;
}

bool TwoDigits(std::string_view text, int high, int& value) {
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return false;
    // value is already written when it turns out to be above high, so it counts only if the result
    // is true.
    value = (text[0] - '0') * 10 + (text[1] - '0');
    return value <= high;
}

// A value a reader does not accept, and what it accepts instead.
bool Refuse(std::string& problem, std::string_view why) {
    problem = std::string(why);
    // The constant result lets a reader give its reason and fail in one return statement.
    return false;
}

// Each reader takes a non-empty value; false, with what is accepted in
// problem, when the value is not one of them.
using ReadValue = bool (*)(std::string_view value, Settings& settings, std::string& problem);

bool ReadDisplay(std::string_view value, Settings& s, std::string& problem) {
    if (pc::SameIgnoringAsciiCase(value, "terminal"))
        s.display = DisplayChoice::Terminal;
    else if (pc::SameIgnoringAsciiCase(value, "headless"))
        s.display = DisplayChoice::Headless;
    else if (pc::SameIgnoringAsciiCase(value, "window"))
        s.display = DisplayChoice::Window;
    else if (pc::SameIgnoringAsciiCase(value, "web"))
        s.display = DisplayChoice::Web;
    else
        return Refuse(problem, "expected terminal, headless, window or web");
    return true;
}

bool ReadGraphics(std::string_view value, Settings& s, std::string& problem) {
    static constexpr struct {
        std::string_view name;
        PictureFormat way;
    } Ways[] = {
        {"auto", PictureFormat::Auto},       {"kitty", PictureFormat::Kitty},
        {"iterm", PictureFormat::Iterm},     {"sixel", PictureFormat::Sixel},
        {"symbols", PictureFormat::Symbols}, {"blocks", PictureFormat::Blocks},
    };
    // The scan ignores case, and a name that matches no row falls through to the refusal with
    // graphics unchanged.
    for (const auto& w : Ways)
        if (pc::SameIgnoringAsciiCase(value, w.name)) {
            s.graphics = w.way;
            return true;
        }
    return Refuse(problem, "expected auto, kitty, iterm, sixel, symbols or blocks");
}

bool ReadPalette(std::string_view value, Settings& s, std::string& problem) {
    if (pc::SameIgnoringAsciiCase(value, "auto"))
        s.palette = TextPalette::Auto;
    else if (pc::SameIgnoringAsciiCase(value, "terminal"))
        s.palette = TextPalette::Terminal;
    else
        return Refuse(problem, "expected auto or terminal");
    return true;
}

bool ReadVideoMode(std::string_view value, Settings& s, std::string& problem) {
    int64_t n = -1;
    // "16", "0x10" and "10h" all give mode 10h; a plain "10" is decimal ten and is refused.
    if (!ReadNumber(value, n) || !(n == 0 || n == 1 || n == 2 || n == 3 || n == 7 || n == 0x10))
        return Refuse(problem, "expected 0, 1, 2, 3, 7 or 16 (10h)");
    s.pc.videoMode = static_cast<int>(n);
    return true;
}

bool ReadScreenRows(std::string_view value, Settings& s, std::string& problem) {
    int64_t n = -1;
    if (!ReadNumber(value, n) || !(n == 25 || n == 43 || n == 50))
        return Refuse(problem, "expected 25, 43 or 50");
    s.pc.screenRows = static_cast<int>(n);
    return true;
}

bool ReadAdapter(std::string_view value, Settings& s, std::string& problem) {
    if (pc::SameIgnoringAsciiCase(value, "vga"))
        s.pc.adapter = pc::Adapter::Vga;
    else if (pc::SameIgnoringAsciiCase(value, "ega"))
        s.pc.adapter = pc::Adapter::Ega;
    else if (pc::SameIgnoringAsciiCase(value, "cga"))
        s.pc.adapter = pc::Adapter::Cga;
    else
        return Refuse(problem, "expected vga, ega or cga");
    return true;
}

// "none" and "off" are two spellings of one setting.
bool ReadMouse(std::string_view value, Settings& s, std::string& problem) {
    if (pc::SameIgnoringAsciiCase(value, "on"))
        s.pc.mouse = pc::MouseSetting::On;
    else if (pc::SameIgnoringAsciiCase(value, "none") || pc::SameIgnoringAsciiCase(value, "off"))
        s.pc.mouse = pc::MouseSetting::None;
    else if (pc::SameIgnoringAsciiCase(value, "iret"))
        s.pc.mouse = pc::MouseSetting::Iret;
    else
        return Refuse(problem, "expected on, none, off or iret");
    return true;
}

bool ReadHeapBytes(std::string_view value, Settings& s, std::string& problem) {
    // ReadNumber writes straight into the setting, which works because it leaves its output alone
    // when it fails.
    if (!ReadNumber(value, s.pc.heapBytes))
        return Refuse(problem,
                      "expected a number of bytes of at most 15 digits, decimal or "
                      "hexadecimal (0x1000 or 1000h)");
    return true;
}

bool ReadKeys(std::string_view value, Settings& s, std::string& problem) {
    KeyScript script;
    // Parsed here to find mistakes at start-up; the parsed script is dropped and the text itself
    // is what the settings keep.
    if (!ParseKeyScript(value, script, problem)) {
        // The script's own messages name their variable; the line names it once.
        constexpr std::string_view Prefix = "LUMI_KEYS: ";
        if (std::string_view(problem).substr(0, Prefix.size()) == Prefix)
            problem.erase(0, Prefix.size());
        return false;
    }
    s.keys = std::string(value);
    return true;
}

bool ReadTime(std::string_view value, Settings& s, std::string& problem) {
    // Midnight is 0, a valid time, so only a negative result means failure. The text is stored as
    // given, "9:05:00" without a leading zero.
    if (ParseTimeOfDay(value) < 0)
        return Refuse(problem, "expected a time of day HH:MM:SS from 00:00:00 to 23:59:59");
    s.startTime = std::string(value);
    return true;
}

bool ReadScreenInit(std::string_view value, Settings& s, std::string& problem) {
    std::string path(value), text, error;
    if (!ReadWholeFile(path, text, error)) {
        // The file's reason without the path, which the line names already.
        if (error.rfind(path + ": ", 0) == 0) error.erase(0, path.size() + 2);
        return Refuse(problem, "cannot be read (" + error + ")");
    }
    // A local image, so initialScreen changes only once the whole dump has been accepted.
    ScreenImage image;
    if (!ParseTextDump(text, image, error))
        return Refuse(problem, "not a text screen dump (" + error + ")");
    s.screenInit = path;
    s.initialScreen = std::move(image);
    return true;
}

// Why a host folder is no folder, or cannot take new files (the system's
// reason); empty when it can.
std::string FolderProblem(const std::string& folder, bool written) {
    struct stat st = {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    if (stat(folder.c_str(), &st) != 0) return std::strerror(errno);
    // stat succeeded here and set no errno, so the reason has to be named outright.
    if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
    // Making a file in a folder takes permission to search it as well as to write it, hence both
    // flags.
    if (written && access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return {};
}

// Why a file the run writes at its end or as it goes cannot be written:
// its folder is missing or closed, or it is a folder or a file not ours to
// write. Nothing is made: a run refused later leaves no file behind.
std::string FileProblem(const std::string& path) {
    struct stat st = {};
    // A file that exists is judged by its own permission; its folder matters only when the file
    // would have to be made.
    if (stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
        return access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    }
    // ENOENT alone lets the check go on, since the file may simply not exist yet. A missing folder
    // gives ENOENT too, and FolderProblem then reports it.
    if (errno != ENOENT) return std::strerror(errno);
    size_t slash = path.rfind('/');
    // "out/a.txt" gives "out" and "a.txt" gives ".". For "/a.txt" the part before the slash is
    // empty, which the next line turns into "/".
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return FolderProblem(folder.empty() ? "/" : folder, true);
}

// setting is the field to fill, so the screen dump and the trace share one check; on a refusal it
// keeps its value.
bool ReadWrittenFile(std::string_view value, std::string& setting, std::string& problem) {
    std::string why = FileProblem(std::string(value));
    if (!why.empty()) return Refuse(problem, "expected a file that can be written (" + why + ")");
    setting = std::string(value);
    return true;
}

bool ReadScreenDump(std::string_view value, Settings& s, std::string& problem) {
    return ReadWrittenFile(value, s.screenDump, problem);
}

bool ReadSnapDir(std::string_view value, Settings& s, std::string& problem) {
    // The folder has to exist already: it is tested, not created.
    std::string why = FolderProblem(std::string(value), true);
    if (!why.empty())
        return Refuse(problem, "expected a folder that can be written into (" + why + ")");
    s.snapDir = std::string(value);
    return true;
}

bool ReadTrace(std::string_view value, Settings& s, std::string& problem) {
    return ReadWrittenFile(value, s.trace, problem);
}

// A drive of the drive map (DOS maps it; here it is only checked): a folder.
bool ReadDriveFolder(std::string_view value, Settings&, std::string& problem) {
    std::string why = FolderProblem(std::string(value), false);
    if (!why.empty()) return Refuse(problem, "expected a folder (" + why + ")");
    return true;
}

// LUMI_READ_ONLY (DOS reads it): drive letters, in either case.
bool ReadReadOnlyDrives(std::string_view value, Settings&, std::string& problem) {
    // The letters stand side by side, as in "CD"; a comma, a space or a colon is refused like any
    // other character that is no letter.
    for (char c : value) {
        char upper = pc::UpperAscii(c);
        if (upper < 'A' || upper > 'Z') return Refuse(problem, "expected drive letters, such as C");
    }
    return true;
}

// The drive of LUMI_DRIVE_A .. LUMI_DRIVE_Z, or -1 for any other name.
int DriveOfVariable(std::string_view name) {
    constexpr std::string_view Prefix = "LUMI_DRIVE_";
    // The exact length comes first, so the last character is the one after the prefix:
    // LUMI_DRIVE_C gives 2. A lower-case letter gives -1, and the variable is then ignored, not
    // refused.
    if (name.size() != Prefix.size() + 1 || name.substr(0, Prefix.size()) != Prefix) return -1;
    const char letter = name.back();
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

bool ReadChosenFile(std::string_view value, Settings& s, std::string&) {
    s.chosenFile = std::string(value);
    return true;
}

bool ReadTerm(std::string_view value, Settings& s, std::string&) {
    s.term = std::string(value);
    return true;
}

bool ReadColourTerm(std::string_view value, Settings& s, std::string&) {
    // Compared with case, unlike the LUMI_ choices, and any other value means no true colour
    // instead of an error.
    s.trueColour = value == "truecolor" || value == "24bit";
    return true;
}

bool ReadTermProgram(std::string_view value, Settings& s, std::string&) {
    s.termProgram = std::string(value);
    return true;
}

// Being set is what counts here, as for TMUX and MLTERM; the value is not looked at, though
// ReadSettings has already passed over an empty one.
bool ReadKittyWindow(std::string_view, Settings& s, std::string&) {
    s.kittyWindow = true;
    return true;
}

bool ReadTmux(std::string_view, Settings& s, std::string&) {
    s.insideTmux = true;
    return true;
}

bool ReadMlterm(std::string_view, Settings& s, std::string&) {
    s.mlterm = true;
    return true;
}

struct Reader {
    std::string_view name;
    ReadValue read;
};

// A new variable needs a reader and one row here. Names are matched exactly, with case, and should
// appear once, since a later row of the same name would replace the reader found first.
constexpr Reader Readers[] = {
    {"LUMI_DISPLAY", ReadDisplay},
    {"LUMI_GRAPHICS", ReadGraphics},
    {"LUMI_PALETTE", ReadPalette},
    {"LUMI_VIDEO_MODE", ReadVideoMode},
    {"LUMI_SCREEN_ROWS", ReadScreenRows},
    {"LUMI_ADAPTER", ReadAdapter},
    {"LUMI_MOUSE", ReadMouse},
    {"LUMI_HEAP_BYTES", ReadHeapBytes},
    {"LUMI_KEYS", ReadKeys},
    {"LUMI_TIME", ReadTime},
    {"LUMI_SCREEN_INIT", ReadScreenInit},
    {"LUMI_SCREEN_DUMP", ReadScreenDump},
    {"LUMI_SNAP_DIR", ReadSnapDir},
    {"LUMI_TRACE", ReadTrace},
    {"LUMI_CHOSEN_FILE", ReadChosenFile},
    {"LUMI_READ_ONLY", ReadReadOnlyDrives},
    {"TERM", ReadTerm},
    {"COLORTERM", ReadColourTerm},
    {"TERM_PROGRAM", ReadTermProgram},
    {"KITTY_WINDOW_ID", ReadKittyWindow},
    {"TMUX", ReadTmux},
    {"MLTERM", ReadMlterm},
};
// Taken from the table itself, so the seen flags in ReadSettings grow along with it.
constexpr size_t ReaderCount = sizeof Readers / sizeof Readers[0];

// The value as the error line shows it: control characters would break the
// one line, so each shows as "?".
std::string Shown(std::string_view value) {
    std::string shown(value);
    // The test on each byte is unsigned: where char is signed, the bytes of UTF-8 letters would
    // otherwise be negative, fall below 32 and show as "?".
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
    return shown;
}

}  // namespace

bool ReadSettings(const std::vector<std::string>& environment, Settings& settings,
                  std::string& error) {
    // Starts from the defaults, so nothing of an earlier reading remains. After a failure,
    // settings holds what the entries before the refused one had set.
    settings = Settings{};
    bool seen[ReaderCount] = {};
    bool driveSeen[26] = {};
    for (const std::string& entry : environment) {
        // Split at the first "=", so a value may contain more of them: "A=b=c" is A with the value
        // "b=c".
        size_t equals = entry.find('=');
        if (equals == std::string::npos) continue;
        std::string_view name = std::string_view(entry).substr(0, equals);
        std::string_view value = std::string_view(entry).substr(equals + 1);
        ReadValue read = nullptr;
        for (size_t r = 0; r < ReaderCount; ++r) {
            // The first entry of a name counts and later ones are passed over. It is marked as
            // seen even when empty, so "LUMI_MOUSE=" followed by "LUMI_MOUSE=on" leaves the
            // default.
            if (Readers[r].name != name || seen[r]) continue;
            seen[r] = true;
            read = Readers[r].read;
        }
        // Drive variables have no row in the table, so they keep flags of their own, one per
        // letter.
        if (int drive = DriveOfVariable(name); drive >= 0 && !driveSeen[drive]) {
            driveSeen[drive] = true;
            read = ReadDriveFolder;
        }
        std::string problem;
        // A name without a reader is no error, as the environment holds much else, and an empty
        // value is treated like a variable that is not set.
        if (read && !value.empty() && !read(value, settings, problem)) {
            // Gives, for example, "LUMI_MOUSE=maybe: expected on, none, off or iret". The reason
            // goes through Shown too, because it can quote outside text, such as the cursor line
            // of a dump.
            error = std::string(name) + "=" + Shown(value) + ": " + Shown(problem);
            return false;
        }
    }
    return true;
}

int64_t ParseTimeOfDay(std::string_view text) {
    // The hour may have one digit ("9:05:00").
    std::string padded(text);
    // Seven characters can only be the short form, so a zero goes in front and one layout is left
    // to check.
    if (padded.size() == 7) padded.insert(padded.begin(), '0');
    int hour = 0, minute = 0, second = 0;
    // The length is tested first; the indexes and the three substrings depend on it.
    if (padded.size() != 8 || padded[2] != ':' || padded[5] != ':' ||
        !TwoDigits(std::string_view(padded).substr(0, 2), 23, hour) ||
        !TwoDigits(std::string_view(padded).substr(3, 2), 59, minute) ||
        !TwoDigits(std::string_view(padded).substr(6, 2), 59, second))
        return -1;
    // Milliseconds since midnight: "9:05:00" is 32700 seconds, so 32700000, and the highest result
    // is 86399000 for 23:59:59.
    return (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * 1000;
}

}  // namespace display
