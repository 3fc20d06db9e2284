/*
 * Drives the shell's functions from outside and compares what they print, byte for byte, with the
 * DOS messages. The ShellTest cases run whole commands on a temporary drive X, collect the output
 * of a command in its own ShellOutput and then look at the files through the drive object. The
 * fixture makes a new drive for a test, but commands within one test see what earlier ones did, so
 * their order matters. The other tests call a single function and need no drive.
 */
#include <gtest/gtest.h>

#include <string>

#include "dos/dos_state.h"
#include "shell/commands.h"
#include "shell/messages.h"
#include "tests/dos/temp_drive.h"

namespace {

using testing_dos::TempDrive;

// The message constants carry no line end; the shell adds CR LF when it prints them.
std::string Line(std::string_view text) {
    return std::string(text) + "\r\n";
}

// A redirection and its target are replaced by one space, which keeps the words around it apart.
// In DIR >LIST.TXT *.GIF the spaces before and after stay as well, so three stand before the mask.
TEST(CommandLine, Redirection) {
    const struct {
        const char* command;
        const char* rest;
        const char* target;
        bool append;
    } cases[] = {
        {"DIR C:\\LUMIVENT\\*.GIF >C:\\TMP\\GIFDIR.LST", "DIR C:\\LUMIVENT\\*.GIF  ",
         "C:\\TMP\\GIFDIR.LST", false},
        {"COPY A.GIF B.GIF >NUL", "COPY A.GIF B.GIF  ", "NUL", false},
        {"DIR> LIST.TXT", "DIR ", "LIST.TXT", false},
        {"DIR >LIST.TXT *.GIF", "DIR   *.GIF", "LIST.TXT", false},
        {"TYPE A >>LOG", "TYPE A  ", "LOG", true},
        {"DIR", "DIR", "", false},
    };
    for (auto& c : cases) {
        std::string target;
        // Starts as true, so a row that expects false proves that the call set it, even for DIR
        // without a redirection.
        bool append = true;
        EXPECT_EQ(shell::TakeRedirection(c.command, target, append), c.rest) << c.command;
        EXPECT_EQ(target, c.target) << c.command;
        EXPECT_EQ(append, c.append) << c.command;
    }
}

class ShellTest : public testing::Test {
  protected:
    void SetUp() override {
        // The byte 1Ah is Ctrl-Z, where TYPE stops. The escape ends there because h is no hex
        // digit; a text starting with a to f would be drawn into it.
        drive.File("logo.lgo", "Lumivent\r\n\xC9\xCD\xBB\x1Ahidden after the end");
        drive.File("a.tmp", "a");
        drive.File("b.tmp", "b");
        drive.File("keep.txt", "k");
        // Mode 0444 has no write permission, which makes this the read-only file that DEL has to
        // leave.
        drive.File("locked.tmp", "l", 0444);
        drive.Folder("sub");
        dos::StartDos(drive.Startup());
    }
    // The output object is new for a command, so the returned text is that command's alone.
    // Without an answer reader, a question gets no reply.
    std::string Run(const std::string& command, shell::AnswerReader answer = nullptr) {
        shell::ShellOutput out;
        shell::RunCommand(command, out, answer);
        return out.captured;
    }
    TempDrive drive;
};

// A command name has to match as a whole: DIRX is not DIR and COPY1 is not COPY. TYPE takes no
// mask, so *.LGO is looked up as a name and not found.
TEST_F(ShellTest, CommandsAndUnknownOnes) {
    const struct {
        const char* command;
        std::string output;
    } cases[] = {
        {"type logo.lgo", "Lumivent\r\n\xC9\xCD\xBB"},  // up to the Ctrl-Z
        {"TYPE X:\\NOPE.LGO", Line(shell::FileNotFound)},
        {"TYPE X:\\SUB", Line(shell::AccessDenied)},
        {"TYPE *.LGO", Line(shell::FileNotFound)},
        {"TYPE", Line(shell::ParameterMissing)},
        {"FORMAT C:", Line(shell::BadCommand)},
        {"DIRX", Line(shell::BadCommand)},
        {"COPY1 A B", Line(shell::BadCommand)},
        {"logo.lgo", Line(shell::BadCommand)},
        {"", ""},
        {"   ", ""},
    };
    for (auto& c : cases) EXPECT_EQ(Run(c.command), c.output) << c.command;
}

TEST_F(ShellTest, OutputGoesToTheRedirectionTarget) {
    EXPECT_EQ(Run("TYPE LOGO.LGO >X:\\SUB\\OUT.TXT"), "");
    EXPECT_EQ(drive.Read("sub/OUT.TXT"), "Lumivent\r\n\xC9\xCD\xBB");
    EXPECT_EQ(Run("TYPE A.TMP>>SUB\\OUT.TXT"), "");
    // The literal is split because a is a hex digit and would become part of the \xBB escape. The
    // a follows BBh directly, since TYPE passed on neither the Ctrl-Z nor what came after it.
    EXPECT_EQ(drive.Read("sub/OUT.TXT"),
              "Lumivent\r\n\xC9\xCD\xBB"
              "a");
    // The error message goes to the target too, and a single > replaces what the file held. The
    // lower-case path reaches the same OUT.TXT.
    EXPECT_EQ(Run("FROB >sub\\out.txt"), "");
    EXPECT_EQ(drive.Read("sub/OUT.TXT"), Line(shell::BadCommand));
    EXPECT_EQ(Run("TYPE LOGO.LGO >NUL"), "");
    EXPECT_EQ(Run("TYPE LOGO.LGO > nul"), "");
    // A host file of this name would mean that the device had been opened as an ordinary file.
    EXPECT_FALSE(drive.Exists("NUL"));
    EXPECT_FALSE(drive.Exists("nul"));
    // A file typed onto its own end gets what it held once, and TYPE ends.
    EXPECT_EQ(Run("TYPE KEEP.TXT >>KEEP.TXT"), "");
    EXPECT_EQ(drive.Read("keep.txt"), "kk");
    // When the target cannot be opened, the message goes to the normal output and the command's
    // own text does not appear at all.
    EXPECT_EQ(Run("TYPE LOGO.LGO >X:\\NOSUCH\\OUT.TXT"), Line(shell::FileCreationError));
    EXPECT_EQ(Run("TYPE LOGO.LGO >"), Line(shell::FileCreationError));
}

TEST_F(ShellTest, DeleteFilesAndMasks) {
    EXPECT_EQ(Run("DEL A.TMP"), "");
    EXPECT_FALSE(drive.Exists("a.tmp"));
    EXPECT_EQ(Run("DEL A.TMP"), Line(shell::FileNotFound));
    // A mask takes every match it may; a read-only one stays and is reported.
    EXPECT_EQ(Run("erase *.TMP"), Line(shell::AccessDenied));
    EXPECT_FALSE(drive.Exists("b.tmp"));
    EXPECT_TRUE(drive.Exists("locked.tmp"));
    EXPECT_TRUE(drive.Exists("keep.txt"));
    EXPECT_EQ(Run("DEL Q:\\A.TMP"), Line(shell::InvalidDrive));
    EXPECT_EQ(Run("DEL"), Line(shell::ParameterMissing));
}

TEST_F(ShellTest, DeletingEverythingIsAskedFirst) {
    // The second part has no line end, because the answer is echoed on the same line and CR LF
    // follows it, even when there is no answer.
    const std::string question = Line(shell::AllFilesWarning) + std::string(shell::AreYouSure);
    const struct {
        const char* name;
        const char* command;
        shell::AnswerReader answer;  // nullptr: no answer at all
        const char* echoed;
        const char* witness;  // a file of the folder the command names
        bool deleted;
    } cases[] = {
        {"no", "DEL *.*", [] { return std::string("n"); }, "n", "keep.txt", false},
        {"no answer", "DEL X:\\", nullptr, "", "keep.txt", false},
        {"every name by question marks", "DEL SUB\\????????.???", [] { return std::string("n"); },
         "n", "sub/one.txt", false},
        {"a folder, yes", "DEL SUB", [] { return std::string("Y"); }, "Y", "sub/one.txt", true},
        {"a lower-case yes", "DEL SUB\\*.*", [] { return std::string("y"); }, "y", "sub/one.txt",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again for every row, because the rows answered with yes delete it.
        drive.File("sub/one.txt", "1");
        EXPECT_EQ(Run(c.command, c.answer), question + c.echoed + "\r\n");
        EXPECT_EQ(drive.Exists(c.witness), !c.deleted);
        // DEL SUB means the files inside SUB, so a yes there must not reach the folder above.
        EXPECT_TRUE(drive.Exists("keep.txt"));
    }
}

// The result says whether the line was a /C call, not whether the command worked: the unknown frob
// still gives 0, a line without /C gives 1.
TEST(ComSpec, OnlySlashC) {
    shell::ShellOutput out;
    EXPECT_EQ(shell::RunComSpec("DIR", out, nullptr), 1);
    EXPECT_EQ(out.captured, Line(shell::Usage));
    // Output is added to what is already there, so the usage text has to go before the next call.
    out.captured.clear();
    EXPECT_EQ(shell::RunComSpec(" /c frob", out, nullptr), 0);
    EXPECT_EQ(out.captured, Line(shell::BadCommand));
}

// CR, LF and tab pass through, while the other control bytes shown here become the glyphs of code
// page 437, so 01h turns into U+263A.
TEST(TerminalText, Cp437AsUtf8WithoutSteeringTheTerminal) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain\r\n\t", "plain\r\n\t"},
        {"\xC9\xCD\xBB", "\u2554\u2550\u2557"},
        {"\x1B[2J", "\u2190[2J"},  // an escape shows as its glyph, not as a command
        {"\x7F\x01", "\u2302\u263A"},
    };
    for (auto& c : cases) EXPECT_EQ(shell::TerminalText(c.bytes), c.text);
}

}  // namespace
