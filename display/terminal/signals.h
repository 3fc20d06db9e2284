// Putting the terminal back when the process ends by a signal or a crash:
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL and
// SIGABRT write the restore bytes, set the saved tty modes, write the
// replay bytes (the console's last lines) and end the process by the same
// signal. SIGWINCH is only noted. All of it is async-signal-safe: the bytes
// wait in fixed buffers.
#pragma once

#include <termios.h>

#include <csignal>
#include <string_view>

namespace display {

inline constexpr int RestoreCapacity = 512;
inline constexpr int ReplayCapacity = 32768;
inline constexpr int RestoreSignalCount = 9;

struct SignalState {
    bool installed = false;
    int fd = -1;
    bool haveModes = false;
    termios modes{};
    char restore[RestoreCapacity] = {};
    volatile sig_atomic_t restoreLength = 0;
    char replay[ReplayCapacity] = {};
    volatile sig_atomic_t replayLength = 0;
    volatile sig_atomic_t resized = 0;
    volatile sig_atomic_t resumed = 0;  // continued after a stop
    volatile sig_atomic_t restored = 0;
    // The dispositions we replaced, to put back.
    struct sigaction previous[RestoreSignalCount] = {};
    struct sigaction previousResize = {};
    struct sigaction previousStop = {};
};

void StartSignals();

// Installs the handlers for the tty fd; modes are the ones to put back
// (nullptr: none). A signal the process ignores stays ignored.
void InstallRestoreHandlers(int fd, const termios* modes);
// Puts the handlers that were there before back.
void RemoveRestoreHandlers();

// What a handler writes; each call replaces the last. Replay bytes longer
// than the buffer keep their end, from a line start.
void SetRestoreBytes(std::string_view bytes);
void SetReplayBytes(std::string_view bytes);

// Whether the terminal was resized since the last call.
// Whether the process was stopped (SIGTSTP: the terminal was put back
// first) and has been continued since the last call; the caller takes the
// terminal again.
bool TakeResume();
bool TakeResize();

}  // namespace display
