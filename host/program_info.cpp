/*
 * Answers a lone --help or --version from a constant table of usage texts and ends the process;
 * for other command lines it returns and the program runs. AnswerInfoWord lets InfoWordOf classify
 * the arguments, then writes the text that UsageText or VersionText builds from the row UsageOf
 * finds. It keeps no state between calls.
 */
#include "host/program_info.h"

#include <unistd.h>

#include <cstdlib>

#include "pc/host_io.h"

#ifndef LUMI_VERSION
#error "LUMI_VERSION: the build gives the project's version"
#endif

namespace host {

namespace {

struct ProgramUsage {
    Program program;
    const char* name;
    const char* synopsis;  // after the name
    const char* purpose;
    const char* arguments;  // a line per argument, each ending in a line end
};

// One row per program: the usage is data, read by --help and its test.
constexpr ProgramUsage Usages[] = {
    {Program::Logoshow, "logoshow", "[FILE]",
     "Shows a logo full screen until a key or a mouse button: a GIF87a picture, or a text "
     "logo (.LGO).",
     "  FILE    the picture or text logo, a DOS path (C:\\LUMIVENT\\LOGO.GIF) or a host path;\n"
     "          a name without a dot gets .gif; none, or 12, shows C:\\LUMIVENT\\LUMIVENT.GIF\n"},
    {Program::Logospin, "logospin", "[FOLDER [LOGO]]",
     "Replaces the logo by a random other GIF picture of the logo folder.",
     "  FOLDER  the logo folder, a DOS path or a host path (default C:\\LUMIVENT)\n"
     "  LOGO    the logo's name in that folder, ending in .GIF in capitals (default "
     "LUMIVENT.GIF)\n"},
    {Program::Lumidir, "lumidir", "PATTERN COLOUR",
     "Browses the files that match PATTERN in a box at the top right of the screen.",
     "  PATTERN a file pattern, quoted so the shell leaves its wildcards alone:\n"
     "          '*.*', 'C:\\LUMIVENT\\*.GIF', '/home/me/logos/*.GIF'\n"
     "  COLOUR  the box's background colour, decimal or $ and hexadecimal (1 blue, $E "
     "yellow)\n"},
};

const ProgramUsage& UsageOf(Program program) {
    for (const ProgramUsage& usage : Usages)
        if (usage.program == program) return usage;
    // A value without a row gets the first one, so the reference is valid while the table has a
    // row.
    return Usages[0];
}

}  // namespace

std::string UsageText(Program program) {
    const ProgramUsage& u = UsageOf(program);
    std::string text = std::string("Usage: ") + u.name + " " + u.synopsis + "\n" + u.purpose +
                       "\n\n" + u.arguments;
    // The arguments text ends its own last line, so these options continue the same list without a
    // gap.
    text += "  --help     this text, alone on the command line\n";
    text += "  --version  the version, alone on the command line\n\n";
    text += std::string("The manual: man ") + u.name + "\n";
    return text;
}

std::string VersionText(Program program) {
    return std::string(UsageOf(program).name) + " (lumivent) " + LUMI_VERSION + "\n";
}

InfoWord InfoWordOf(int argc, const char* const* argv) {
    // argc counts the program's name, so 2 means exactly one word: "--help X" gives 3 and goes to
    // the program. The null test comes before the string_view, which must not be built from a null
    // pointer.
    if (argc != 2 || !argv[1]) return InfoWord::None;
    const std::string_view word = argv[1];
    if (word == "--help") return InfoWord::Help;
    if (word == "--version") return InfoWord::Version;
    return InfoWord::None;
}

void AnswerInfoWord(Program program, int argc, const char* const* argv) {
    const InfoWord asked = InfoWordOf(argc, argv);
    if (asked == InfoWord::None) return;
    const bool written = pc::WriteAll(
        STDOUT_FILENO, asked == InfoWord::Help ? UsageText(program) : VersionText(program));
    // A failed write ends with 1, so a script can tell that the text did not arrive whole.
    std::exit(written ? 0 : 1);
}

}  // namespace host
