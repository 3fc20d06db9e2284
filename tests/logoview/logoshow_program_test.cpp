// The built logoshow, run headless on a drive of fixtures: messages in their
// exact words, the order of the checks, the text-logo path through
// COMMAND.COM, the picture as the snapshot shows it, exit code 0 throughout.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "display/screen_dump.h"
#include "logoview/gif_reader.h"
#include "tests/logoview/viewer_harness.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/giflib_oracle.h"
#include "tools/gif_writer.h"
#include "tools/sample_logos.h"
#include "tools/sample_pictures.h"

namespace {

namespace fs = std::filesystem;

// The build passes the folder in as a macro, so the tests run the program and the drive of that
// same build.
const std::string BuildDir = LUMI_BUILD_DIR;
const std::string Program = BuildDir + "/bin/logoshow";
const std::string BundledDrive = BuildDir + "/drive/C";

// googletest's ASSERT macros need a function returning void. A failure here leaves this helper and
// marks the test failed, but the caller carries on.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(tools::SaveBytes(path.string(), bytes)) << path;
}

// What one run leaves behind. An exit code of -1 stands until the program's own result replaces
// it.
struct ProgramRun {
    int exitCode = -1;
    std::string screen;  // the final text dump
    std::string trace;
    fs::path folder;
};

// A drive C of fixtures in a fresh folder, the program's working folder.
class LogoshowProgram : public testing::Test {
  protected:
    // A failed assertion here makes googletest skip the test body, while TearDown still runs and
    // removes the folder.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Program)) << "build the logoshow target first";
        ASSERT_TRUE(tempFolder_.Make("logoshow-test"));
        drive_ = tempFolder_.Path() / "C";
        fs::create_directories(drive_ / "LUMIVENT");
        out_ = tempFolder_.Path() / "out";
        fs::create_directories(out_);
    }
    void TearDown() override { tempFolder_.Remove(); }

    // Runs logoshow with the arguments and LUMI_ settings given, on the
    // fixture drive unless LUMI_DRIVE_C is given as "" (the bundled drive).
    ProgramRun Start(const std::vector<std::string>& args,
                     std::map<std::string, std::string> env = {}) {
        // The settings arrive by value because the defaults are merged into them below.
        ProgramRun run;
        run.folder = out_;
        // Tests call Start repeatedly with the same output folder. Without the removal, a run that
        // wrote no dump would be judged by the text of the run before.
        fs::remove(out_ / "screen.txt");
        fs::remove(out_ / "trace.txt");
        // emplace leaves an existing entry alone, so these five are defaults which a case can
        // override. The three assignments after them replace whatever the case gave, because the
        // dumps must land where they are read back.
        env.emplace("LUMI_DISPLAY", "headless");
        env.emplace("LUMI_KEYS", "");
        env.emplace("LUMI_TIME", "10:00:00");
        env.emplace("LUMI_DRIVE_C", drive_.string());
        env["LUMI_SCREEN_DUMP"] = (out_ / "screen.txt").string();
        env["LUMI_SNAP_DIR"] = out_.string();
        env["LUMI_TRACE"] = (out_ / "trace.txt").string();
        testsupport::ProgramCall call;
        call.path = Program;
        call.args = args;
        // Settings from the shell that started the tests are dropped, so that the ones built here
        // are what counts. The case with COMSPEC unset depends on this.
        call.environment = testsupport::OwnEnvironmentWithout({"LUMI_", "COMSPEC="});
        // An empty LUMI_DRIVE_C is left out altogether, so the program finds the variable unset
        // and not set to nothing. Other empty values, such as LUMI_KEYS or COMSPEC, are passed on
        // as empty.
        for (auto& [name, value] : env)
            if (!(name == "LUMI_DRIVE_C" && value.empty()))
                call.environment.push_back(name + "=" + value);
        // The working folder follows the same choice of drive, so that relative names are looked
        // up on the drive in use.
        call.workingDir = env["LUMI_DRIVE_C"].empty() ? BundledDrive : drive_.string();
        testsupport::ProgramResult result = testsupport::RunProgram(call);
        run.exitCode = result.exitCode;
        // Its messages stay in the test's log, as when it wrote there itself.
        std::cerr << result.err;
        run.screen = testsupport::FileText(out_ / "screen.txt");
        run.trace = testsupport::FileText(out_ / "trace.txt");
        return run;
    }

    testsupport::TempFolder tempFolder_;
    fs::path drive_;
    fs::path out_;
};

// The first line of a text dump and whether the dump's text holds `text`.
std::string FirstLine(const std::string& dump) {
    // Without a line break find returns npos, and substr then gives the whole dump.
    return dump.substr(0, dump.find('\n'));
}
// Takes off trailing spaces and leaves leading ones. A blank row comes out as an empty string,
// which is how the tests recognise a cleared top line.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The same arguments each time, so a test can write the file to the drive and also use it as the
// expected picture.
std::vector<uint8_t> Picture16() {
    tools::IndexedPicture p = tools::FlatLogo(320, 200, 16, 3);
    return tools::WriteGif(p);
}

// One run and what it must report. The settings in env are laid over the defaults in Start.
struct MessageCase {
    const char* name;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string line;  // the screen's first line
    // Checked both ways: a bell that should not sound fails the case just like one that is absent.
    bool bell;
};

// The fixtures are written once and shared by the whole table, so a case must not depend on
// changing them.
TEST_F(LogoshowProgram, MessagesInTheirExactWordsAndExitZero) {
    WriteBytes(drive_ / "PIC.GIF", Picture16());
    std::vector<uint8_t> gif89 = Picture16();
    // Byte 4 is the version digit of the six-byte signature. Changing it gives GIF89a with the
    // rest of the file as before, so a refusal can come from nothing but the version.
    gif89[4] = '9';
    WriteBytes(drive_ / "NEW.GIF", gif89);
    WriteBytes(drive_ / "RO.GIF", Picture16());
    // The file stays readable and loses its write permission. The viewer is expected to report it
    // as not found all the same.
    fs::permissions(drive_ / "RO.GIF", fs::perms::owner_read | fs::perms::group_read);
    // The same picture as the agreement test's fixture of more than 64000 bytes, so its data
    // outgrows one buffer.
    WriteBytes(drive_ / "BIG.GIF", tools::WriteGif(tools::NoisePicture(400, 300, 16, 16)));
    // Sits exactly on the boundary, with not one byte left over. Its case gives the program 191999
    // bytes of heap, one less than three times 64000.
    WriteBytes(drive_ / "FULL.GIF", harness::FileWithDataBytes(64000));
    // The name exists on the drive but is no file, so a check for mere existence would not be
    // enough.
    fs::create_directories(drive_ / "DIR.LGO");
    // Asked for below as TXT.Lgo. The text logo test shows .LGO and .lgo both being typed, but the
    // mixed spelling is read as a GIF, and these four bytes have no signature.
    WriteBytes(drive_ / "TXT.LGO", {'h', 'i', '\r', '\n'});

    // Two cases combine mode 7 with a bad file. The file's message has to win, which pins both
    // file checks ahead of the display check.
    const MessageCase cases[] = {
        {"missing file, .gif appended", {"NOPE"}, {}, "GIF file NOPE.gif not found ??", false},
        {"a dot in a folder name: the exact name",
         {"C:\\PICS.OLD\\LOGO"},
         {},
         "GIF file C:\\PICS.OLD\\LOGO not found ??",
         false},
        {"read-only file counts as not found",
         {"RO.GIF"},
         {},
         "GIF file RO.GIF not found ??",
         false},
        {"GIF89a refused", {"NEW.GIF"}, {}, "Not a valid GIF file.", true},
        {"mixed-case .Lgo takes the GIF path", {"TXT.Lgo"}, {}, "Not a valid GIF file.", true},
        {"monochrome display",
         {"PIC.GIF"},
         {{"LUMI_VIDEO_MODE", "7"}},
         "Not a Color Monitor ?? {can't display your GIF logo FILE}",
         true},
        {"black-and-white mode 2",
         {"PIC.GIF"},
         {{"LUMI_VIDEO_MODE", "2"}},
         "Not a Color Monitor ?? {can't display your GIF logo FILE}",
         true},
        {"a missing file is reported before the display",
         {"NOPE.GIF"},
         {{"LUMI_VIDEO_MODE", "7"}},
         "GIF file NOPE.GIF not found ??",
         false},
        {"an invalid file is reported before the display",
         {"NEW.GIF"},
         {{"LUMI_VIDEO_MODE", "7"}},
         "Not a valid GIF file.",
         true},
        {"missing text logo: no pause", {"GONE.LGO"}, {}, "Unknown filename: \"GONE.LGO\"", true},
        {"a folder named .LGO", {"DIR.LGO"}, {}, "Unknown filename: \"DIR.LGO\"", true},
        {"too little heap for the data buffers",
         {"PIC.GIF"},
         {{"LUMI_HEAP_BYTES", "100000"}},
         "Insufficient memory available!",
         false},
        {"too little heap for a spill buffer",
         {"BIG.GIF"},
         {{"LUMI_HEAP_BYTES", "130000"}},
         "Insufficient memory available!",
         false},
        {"data filling the code buffer exactly: the spill buffer is due",
         {"FULL.GIF"},
         {{"LUMI_HEAP_BYTES", "191999"}},
         "Insufficient memory available!",
         false},
        {"too little heap for the plane copies, from graphics",
         {"PIC.GIF"},
         {{"LUMI_HEAP_BYTES", "150000"}},
         "Insufficient memory available!",
         false},
    };
    for (const MessageCase& c : cases) {
        // Adds the case's name to any failure inside the loop, since the lines that fail are the
        // same for all cases.
        SCOPED_TRACE(c.name);
        ProgramRun run = Start(c.args, c.env);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(Trimmed(FirstLine(run.screen)), c.line);
        EXPECT_EQ(run.trace.find("bell") != std::string::npos, c.bell);
        // Every message leaves a text screen in mode 3, 7 or 2.
        EXPECT_NE(run.screen.find("cursor"), std::string::npos);
    }
}

// The colour the viewer shows each pixel of a file in, through the palette
// registers, as the snapshot's RGB bytes: giflib's indices, the viewer's
// palette conversion and reduction.
std::vector<uint8_t> ExpectedScreen(const std::vector<uint8_t>& file) {
    // Builds the expected picture inside the test process, with the viewer's own palette code but
    // giflib's pixels. The program under test is a separate process, so the reader state used here
    // has no effect on it.
    oracle::GiflibImage image = oracle::DecodeWithGiflib(file);
    // Earlier calls leave their palette and colour count in the shared reader, so it is reset
    // first.
    harness::StartAfresh();
    auto& r = logoview::GifReader();
    // ReducePalette takes no arguments and works on the reader, so the count and the palette must
    // be in place before it is called.
    r.colourCount = static_cast<uint16_t>(image.colourCount);
    for (int i = 0; i < image.colourCount; ++i)
        r.palette[i] =
            logoview::PaletteByte(image.rgb[i * 3], image.rgb[i * 3 + 1], image.rgb[i * 3 + 2]);
    if (image.colourCount > 16) logoview::ReducePalette();
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Screen pixels outside the picture count as index 0. They appear in whatever colour
            // the picture's entry 0 has, which need not be black.
            uint8_t index = (x < image.width && y < image.height)
                                ? image.pixels[static_cast<size_t>(y) * image.width + x]
                                : 0;
            // After the reduction an entry above 15 holds the number of one of the first sixteen
            // colours, not a colour value. Index 9 is shown through palette[9]; if palette[200]
            // holds 6, index 200 is shown through palette[6].
            uint8_t colour = index > 15 ? r.palette[index] : index;
            uint32_t value = display::EgaColour(r.palette[colour]);
            // Red, green, blue from the high byte down, the order ReadPng asks libpng for.
            rgb.push_back(static_cast<uint8_t>(value >> 16));
            rgb.push_back(static_cast<uint8_t>(value >> 8));
            rgb.push_back(static_cast<uint8_t>(value));
        }
    }
    return rgb;
}

// Returns an empty vector on failure and leaves width and height as they were, so the caller has
// to start them at a size that cannot match.
std::vector<uint8_t> ReadPng(const fs::path& path, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Set between the two calls: libpng converts to this format while reading, and PNG_IMAGE_SIZE
    // works out the buffer from it. A stride of 0 below means rows packed without gaps.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

void ExpectSnapShows(const fs::path& png, const std::vector<uint8_t>& file) {
    // The zeros stay if the snapshot is absent or unreadable, and the width assertion then stops
    // the comparison.
    int width = 0, height = 0;
    std::vector<uint8_t> got = ReadPng(png, width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 350);
    // Compared with == inside EXPECT_TRUE so that a failure prints the path. EXPECT_EQ would try
    // to print two vectors of 640 x 350 x 3 = 672000 bytes.
    EXPECT_TRUE(got == ExpectedScreen(file)) << png << " differs from the picture";
}

struct PictureCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It is called
    // when its case runs.
    std::vector<uint8_t> (*file)();
    std::map<std::string, std::string> env;
    std::vector<uint8_t> (*shows)() =
        nullptr;  // a valid file of what shows, when not the file itself
};

// The top 120 rows of a 16-colour logo.
tools::IndexedPicture TopOfLogo() {
    tools::IndexedPicture p = tools::FlatLogo(320, 200, 16, 4);
    p.height = 120;
    // Pixels are stored row by row, so keeping the first 38400 keeps exactly the top 120 rows.
    p.pixels.resize(320 * 120);
    return p;
}

// A 320 x 200 picture whose data stops, without an end code, after 120 rows.
std::vector<uint8_t> DataEndsAfter120Rows() {
    tools::GifOptions options;
    // With an end code the decoder would finish normally; without one it runs out of data.
    options.lzw.endCode = false;
    std::vector<uint8_t> file = tools::WriteGif(TopOfLogo(), options);
    // 13 bytes of signature and screen descriptor, 48 bytes of colour table, then 7 bytes of the
    // image descriptor (separator, left, top, width) put the height at byte 68. This holds while
    // the table has sixteen entries and no extension comes before the image.
    const size_t heightField = 13 + 3 * 16 + 7;
    // GIF stores numbers low byte first, so 200 and 0 announce 200 rows although the data holds
    // 120.
    file[heightField] = 200;
    file[heightField + 1] = 0;
    return file;
}

TEST_F(LogoshowProgram, SnapshotShowsThePicturePixelForPixel) {
    const PictureCase cases[] = {
        {"16 colours", Picture16, {}},
        {"256 colours, 640 x 480, spill buffers",
         [] { return tools::WriteGif(tools::SmoothPicture(640, 480, 256, 9)); },
         {}},
        {"interlaced",
         [] {
             tools::GifOptions o;
             o.interlace = true;
             return tools::WriteGif(tools::FlatLogo(200, 150, 16, 4), o);
         },
         {}},
        {"from a 50-row screen", Picture16, {{"LUMI_SCREEN_ROWS", "50"}}},
        {"from a 40-column mode", Picture16, {{"LUMI_VIDEO_MODE", "1"}}},
        {"with the DOS heap budget",
         [] { return tools::WriteGif(tools::NoisePicture(400, 300, 16, 16)); },
         {{"LUMI_HEAP_BYTES", "256000"}}},
        {"data ends early: the rows drawn stay and the wait is as usual",
         DataEndsAfter120Rows,
         {},
         [] { return tools::WriteGif(TopOfLogo()); }},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = c.file();
        // Each case overwrites the same file, so the path and the command line stay the same and
        // just the contents and settings vary.
        WriteBytes(drive_ / "LUMIVENT" / "SHOW.GIF", file);
        std::map<std::string, std::string> env = c.env;
        // Takes a snapshot called pic while the picture is up, then presses Enter to end the wait.
        env["LUMI_KEYS"] = "Snap:pic Enter";
        // Otherwise a run that took no snapshot could be compared with the picture of the case
        // before.
        fs::remove(out_ / "pic.png");
        ProgramRun run = Start({"C:\\LUMIVENT\\SHOW.GIF"}, env);
        EXPECT_EQ(run.exitCode, 0);
        // For the file that ends early the expected screen comes from a complete 120-row picture,
        // whose rows from 120 on are expected in colour 0, as rows that were not drawn.
        ExpectSnapShows(out_ / "pic.png", c.shows ? c.shows() : file);
        // Mode 10h for the picture, then 80 x 25 colour text again.
        EXPECT_NE(run.trace.find("mode 10h"), std::string::npos);
        // Needed before the next comparison: rfind gives npos when nothing is found, and npos is
        // larger than any position, so the order check alone would pass without a return to text
        // mode.
        EXPECT_NE(run.trace.rfind("mode 03h"), std::string::npos);
        EXPECT_GT(run.trace.rfind("mode 03h"), run.trace.find("mode 10h"));
        EXPECT_EQ(Trimmed(FirstLine(run.screen)), "");
    }
}

// Host names as a Linux user types them: the picture of that name is shown;
// a missing one is reported in the words typed.
TEST_F(LogoshowProgram, LongAndAccentedNamesOnTheCommandLine) {
    // One picture is stored under all the names, so a single expected screen serves each case that
    // shows something.
    const std::vector<uint8_t> file = Picture16();
    WriteBytes(drive_ / "my-company-logo.gif", file);
    fs::create_directories(drive_ / "company-logos");
    WriteBytes(drive_ / "company-logos" / "spring-collection-logo.gif", file);
    // The literal is split because a hex escape takes in every hex digit that follows. Without the
    // breaks, \xAF and the letter c would be read as one escape, and \xB6 and d likewise.
    const std::string accented =
        "\xC3\x9Cn\xC3\xAF"
        "c\xC3\xB6"
        "d\xC3\xA9.gif";
    WriteBytes(drive_ / accented, file);
    // Stored as a plain E followed by a combining accent, while the next file has the single
    // accented letter. The cases below ask for each in the opposite form, so comparing bytes alone
    // would find neither.
    WriteBytes(drive_ / "CAFE\u0301.GIF", file);
    WriteBytes(drive_ / "TH\u00c9.GIF", file);
    WriteBytes(drive_ / "nouvelle-caf\u00e9.gif", file);
    const struct {
        const char* name;
        std::string arg;
        const char* message;  // nullptr: the picture is shown
    } cases[] = {
        {"long name", "my-company-logo.gif", nullptr},
        {"long name without its .gif", "my-company-logo", nullptr},
        {"long name in capitals", "MY-COMPANY-LOGO.GIF", nullptr},
        {"its alias", "MY-COM~1.GIF", nullptr},
        {"long folder and long name", "C:\\company-logos\\spring-collection-logo.gif", nullptr},
        {"host path on drive Z:", "Z:" + (drive_ / "my-company-logo.gif").string(), nullptr},
        {"accented name in UTF-8", accented, nullptr},
        {"host path from drive C's folder", (drive_ / "my-company-logo.gif").string(), nullptr},
        {"long accented name as the host has it", "nouvelle-caf\u00e9.gif", nullptr},
        {"typed precomposed, decomposed on the host", "CAF\u00c9.GIF", nullptr},
        {"typed decomposed, precomposed on the host", "THE\u0301.GIF", nullptr},
        {"missing accented name", "NOUVEAU-CAF\u00c9.GIF",
         "GIF file NOUVEAU-CAF\u00c9.GIF not found ??"},
        {"a letter code page 437 lacks", "\u0151.gif", "GIF file _.gif not found ??"},
        {"missing long name", "no-such-company-logo.gif",
         "GIF file no-such-company-logo.gif not found ??"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both branches rely on this: one reads a fresh snapshot, the other requires that there is
        // none.
        fs::remove(out_ / "pic.png");
        ProgramRun run = Start({c.arg}, {{"LUMI_KEYS", "Snap:pic Enter"}});
        EXPECT_EQ(run.exitCode, 0);
        if (c.message) {
            EXPECT_EQ(Trimmed(FirstLine(run.screen)), c.message);
            // A graphics screen is saved as a .png and a text screen as a .txt, as the text logo
            // test reads it. No pic.png therefore means that no picture was up when a snapshot
            // could be taken.
            EXPECT_FALSE(fs::exists(out_ / "pic.png"));
        } else {
            ExpectSnapShows(out_ / "pic.png", file);
            EXPECT_EQ(Trimmed(FirstLine(run.screen)), "");
        }
    }
}

// Start maps the empty drive setting to the bundled drive, so the picture is the built sample and
// not a fixture. The argument 12 must lead to the same logo as no argument.
TEST_F(LogoshowProgram, NoArgumentOr12ShowsTheBundledLogo) {
    const fs::path logo = BundledDrive + "/LUMIVENT/LUMIVENT.GIF";
    ASSERT_TRUE(fs::exists(logo)) << "build the sample logos first";
    const std::string bytes = testsupport::FileText(logo);
    // The text is copied byte for byte into the unsigned form that the picture helpers take.
    const std::vector<uint8_t> file(bytes.begin(), bytes.end());
    for (std::vector<std::string> args :
         {std::vector<std::string>{}, std::vector<std::string>{"12"}}) {
        fs::remove(out_ / "pic.png");
        ProgramRun run = Start(args, {{"LUMI_DRIVE_C", ""}, {"LUMI_KEYS", "Snap:pic Enter"}});
        EXPECT_EQ(run.exitCode, 0);
        ExpectSnapShows(out_ / "pic.png", file);
    }
}

TEST_F(LogoshowProgram, ClickEndsTheWaitWhenThereIsADriver) {
    WriteBytes(drive_ / "PIC.GIF", Picture16());
    // The script holds a click and no key, so exit code 0 shows that the click alone ended the
    // wait.
    ProgramRun run = Start({"PIC.GIF"}, {{"LUMI_KEYS", "Click:Right"}});
    EXPECT_EQ(run.exitCode, 0);
    // Without a driver the click is not seen: the script runs out waiting.
    ProgramRun noMouse = Start({"PIC.GIF"}, {{"LUMI_KEYS", "Click:Right"}, {"LUMI_MOUSE", "none"}});
    // The one place in these tests where an exit code other than 0 is expected.
    EXPECT_EQ(noMouse.exitCode, 124);
}

TEST_F(LogoshowProgram, TextLogoTypedOnBlueThroughComspec) {
    const fs::path shell = BundledDrive + "/COMMAND.COM";
    ASSERT_TRUE(fs::exists(shell)) << "COMMAND.COM is not built";
    // The fixture drive starts without an interpreter, and a text logo is shown by running TYPE
    // through one.
    fs::copy_file(shell, drive_ / "COMMAND.COM");
    const std::string text = tools::TextLogo();
    WriteBytes(drive_ / "LOGO.LGO", std::vector<uint8_t>(text.begin(), text.end()));
    WriteBytes(drive_ / "RO.LGO", std::vector<uint8_t>(text.begin(), text.end()));
    // Unlike a read-only GIF, which is reported as not found, this file must still be typed.
    fs::permissions(drive_ / "RO.LGO", fs::perms::owner_read);
    WriteBytes(drive_ / "welcome-message.lgo", std::vector<uint8_t>(text.begin(), text.end()));

    struct TextCase {
        const char* name;
        std::string arg;
        // Null and the empty string are different cases: with COMSPEC unset the interpreter on C:
        // is used, with it empty nothing is run.
        const char* comspec;  // nullptr: not set
        bool typed;
    } cases[] = {
        {"text logo", "LOGO.LGO", "C:\\COMMAND.COM", true},
        {"lower-case extension", "logo.lgo", "C:\\COMMAND.COM", true},
        {"read-only text logo", "RO.LGO", "C:\\COMMAND.COM", true},
        {"long name, typed as the host has it", "welcome-message.lgo", "C:\\COMMAND.COM", true},
        {"COMSPEC unset: the interpreter on C:", "LOGO.LGO", nullptr, true},
        {"COMSPEC naming nothing: an empty blue screen", "LOGO.LGO", "C:\\NOSHELL.COM", false},
        {"COMSPEC empty: an empty blue screen", "LOGO.LGO", "", false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, std::string> env = {{"LUMI_KEYS", "Snap:shown Enter"}};
        // Tests the pointer and not the text, so an empty string still reaches the program as a
        // COMSPEC set to nothing.
        if (c.comspec) env["COMSPEC"] = c.comspec;
        ProgramRun run = Start({c.arg}, env);
        EXPECT_EQ(run.exitCode, 0);
        std::string shown = testsupport::FileText(out_ / "shown.txt");
        ASSERT_FALSE(shown.empty());
        // The box's top edge, as the dump writes it in UTF-8.
        EXPECT_EQ(shown.find("\u2554\u2550\u2550") != std::string::npos, c.typed);
        // The whole screen is white on blue while the logo shows.
        size_t attrs = shown.find("--\n") + 3;
        std::string blueRow;
        // Two hex digits per cell, background first: 1 is blue and F is bright white. Eighty cells
        // make 160 characters.
        for (int i = 0; i < 80; ++i) blueRow += "1F";
        EXPECT_EQ(shown.substr(attrs, 160), blueRow);
        // A row takes 161 characters with its line break, so 24 x 161 = 3864 leads to the last of
        // the 25 rows. Checking the first and last rows covers both ends of the screen.
        EXPECT_EQ(shown.substr(attrs + 24 * 161, 160), blueRow);
        if (c.typed) {
            // The name must reach the interpreter exactly as it was typed, long or in lower case.
            EXPECT_NE(run.trace.find("exec C:\\COMMAND.COM /C TYPE " + c.arg), std::string::npos);
        }
        // Afterwards a cleared screen in the normal attribute.
        EXPECT_EQ(Trimmed(FirstLine(run.screen)), "");
        size_t endAttrs = run.screen.find("--\n") + 3;
        // The first two cells: light grey on black, with nothing left of the blue.
        EXPECT_EQ(run.screen.substr(endAttrs, 4), "0707");
    }
}

}  // namespace
