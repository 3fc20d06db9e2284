// tty modes, size and terminfo.
#include "display/terminal/tty.h"

#include <curses.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "display/terminal/tinfo_library.h"
#include "pc/host_io.h"

namespace display {

bool MakeRaw(int fd, termios& saved) {
    if (tcgetattr(fd, &saved) != 0) return false;
    termios raw = saved;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // TCSANOW keeps keys typed ahead of the program.
    return tcsetattr(fd, TCSANOW, &raw) == 0;
}

WindowSize QueryWindowSize(int fd) {
    WindowSize size;
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0) {
        size.cols = ws.ws_col;
        size.rows = ws.ws_row;
        size.width = ws.ws_xpixel;
        size.height = ws.ws_ypixel;
    }
    return size;
}

TermInfoFacts LoadTermInfo(int fd, const std::string& term) {
    TermInfoFacts facts;
    int error = 0;
    std::string termName = term.empty() ? "xterm" : term;
    std::string missing;
    if (!OpenTinfo(missing)) return facts;
    const TinfoFunctions& tinfo = Tinfo();
    if (tinfo.SetupTerm(termName.c_str(), fd, &error) != OK) return facts;
    facts.found = true;
    auto text = [&tinfo](const char* name) -> std::string {
        char* s = tinfo.GetString(name);
        return s && reinterpret_cast<std::intptr_t>(s) != -1 ? std::string(s) : std::string();
    };
    int colours = tinfo.GetNumber("colors");
    facts.colours = colours > 0 ? colours : 8;
    int cols = tinfo.GetNumber("cols"), rows = tinfo.GetNumber("lines");
    facts.cols = cols > 0 ? cols : 0;
    facts.rows = rows > 0 ? rows : 0;
    facts.enterFullScreen = text("smcup");
    facts.leaveFullScreen = text("rmcup");
    facts.cursorAddressing = !text("cup").empty();
    // Other terminals send Esc before the key already (the Linux console,
    // rxvt, tmux and screen): they are not asked.
    facts.metaSendsEscapeMode = termName == "xterm" || termName.rfind("xterm-", 0) == 0;
    if (!text("Ss").empty())
        facts.cursorShapes = CursorShapes::Decscusr;
    else if (term.rfind("linux", 0) == 0)
        facts.cursorShapes = CursorShapes::LinuxConsole;
    // The entry read is the only one: nothing of it stays current.
    tinfo.DelCurTerm(tinfo.SetCurTerm(nullptr));
    return facts;
}

bool WriteTty(int fd, std::string_view bytes) {
    int flags = fcntl(fd, F_GETFL);
    bool nonBlocking = flags >= 0 && (flags & O_NONBLOCK);
    // A full tty would refuse the rest of a present part-way: it waits instead.
    if (nonBlocking) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    bool ok = pc::WriteAll(fd, bytes);
    if (nonBlocking) {
        int saved = errno;
        fcntl(fd, F_SETFL, flags);
        errno = saved;
    }
    return ok;
}

}  // namespace display
