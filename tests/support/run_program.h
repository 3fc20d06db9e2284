// Runs a program as a child process: its arguments, an environment and a
// working folder of the test's choosing; its exit code and everything it
// wrote to standard output and standard error come back.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ProgramCall {
    std::string path;                      // the program's file
    std::vector<std::string> args;         // after argument 0, which is path
    std::vector<std::string> environment;  // the whole environment, NAME=VALUE
    std::string workingDir;                // empty: the test's own
    int userId = -1;          // when 0 or more, the program runs as that user and group
    bool ownSession = false;  // a session of its own: no controlling terminal, as under cron
};

struct ProgramResult {
    int exitCode = -1;  // 128 + the signal when it died of one; -1 when it did not start
    std::string out, err;
};

// Standard input is /dev/null. When the child cannot become the program it
// ends with 126 (no working folder), 125 (no such user) or 127 (no program).
ProgramResult RunProgram(const ProgramCall& call);

// A program started on a pseudo-terminal of its own, cols x rows, which it
// finds as /dev/tty; the test reads and writes the master side, and ends
// and waits for the child. pid -1 when no child could be made; a child
// that cannot become the program ends as RunProgram's does.
struct PtyChild {
    int pid = -1;
    int master = -1;
};
PtyChild StartOnPty(const ProgramCall& call, int cols = 80, int rows = 25);

// The path of a program found on PATH (or /usr/bin:/bin), as a shell finds
// it; empty when there is none.
std::string FindOnPath(const std::string& name);
// s as one word of a POSIX shell's command line.
std::string ShellQuoted(const std::string& s);

// The test's own environment, without the entries that begin with one of
// the prefixes ("LUMI_" takes all LUMI_ settings, "COMSPEC=" just COMSPEC).
std::vector<std::string> OwnEnvironmentWithout(std::initializer_list<std::string_view> prefixes);

}  // namespace testsupport
