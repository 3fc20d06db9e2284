// Signal handlers that restore the terminal.
#include "display/terminal/signals.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace display {

namespace {

// Handlers receive only a signal number, so what they need lives here at file scope. The
// sig_atomic_t lengths and flags carry changes between ordinary code and a handler that may
// interrupt it anywhere.
SignalState state;

constexpr int FatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr int FatalCount = sizeof FatalSignals / sizeof FatalSignals[0];
static_assert(FatalCount == RestoreSignalCount);

// Loops because write may take only part of the bytes. An interrupted call is retried; any other
// error drops the rest.
void WriteAll(int fd, const char* data, long length) {
    while (length > 0) {
        ssize_t n = write(fd, data, static_cast<size_t>(length));
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        length -= n;
    }
}

void OnFatal(int sig) {
    int saved = errno;
    if (!state.restored) {
        // Set before the writing, so a different fatal signal arriving halfway goes straight to
        // its own raise instead of restoring a second time.
        state.restored = 1;
        WriteAll(state.fd, state.restore, state.restoreLength);
        if (state.haveModes) tcsetattr(state.fd, TCSAFLUSH, &state.modes);
        // Comes after the modes, so the replayed lines pass through the tty's restored output
        // settings.
        WriteAll(state.fd, state.replay, state.replayLength);
    }
    errno = saved;
    // The handler was reset to the default on entry: the same signal now ends us.
    raise(sig);
}

void OnResize(int) {
    state.resized = 1;
}

// Stopped from outside (kill -TSTP, a job control stop): the terminal is
// put back before the stop, and taken again by the program once continued.
void OnStop(int sig) {
    int saved = errno;
    if (!state.restored) {
        // restored stays 0 here, so a fatal signal after the stop still puts the terminal back.
        WriteAll(state.fd, state.restore, state.restoreLength);
        if (state.haveModes) tcsetattr(state.fd, TCSADRAIN, &state.modes);
    }
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    struct sigaction ours {};
    sigaction(sig, &stop, &ours);
    raise(sig);  // the handler runs with SA_NODEFER: the stop happens here
    // Reached once the process has been continued: our handler goes back in for the next stop, and
    // resumed lets TakeResume report it.
    sigaction(sig, &ours, nullptr);
    state.resumed = 1;
    errno = saved;
}

}  // namespace

void StartSignals() {
    if (state.installed) RemoveRestoreHandlers();
    state.fd = -1;
    state.haveModes = false;
    state.restoreLength = 0;
    state.replayLength = 0;
    state.resized = 0;
    state.resumed = 0;
    state.restored = 0;
}

void InstallRestoreHandlers(int fd, const termios* modes) {
    // Without this, a second install would save our own handlers as the previous ones, and removal
    // could not bring the originals back.
    if (state.installed) RemoveRestoreHandlers();
    state.fd = fd;
    state.haveModes = modes != nullptr;
    if (modes) state.modes = *modes;
    state.restored = 0;
    struct sigaction action {};
    action.sa_handler = OnFatal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND makes the raise in OnFatal take the default action, and SA_NODEFER lets it act
    // while the handler is still running.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int i = 0; i < FatalCount; ++i) {
        sigaction(FatalSignals[i], nullptr, &state.previous[i]);
        if (state.previous[i].sa_handler == SIG_IGN) continue;  // nohup and the like
        sigaction(FatalSignals[i], &action, nullptr);
    }
    struct sigaction resize {};
    resize.sa_handler = OnResize;
    sigemptyset(&resize.sa_mask);
    sigaction(SIGWINCH, &resize, &state.previousResize);
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    sigemptyset(&stop.sa_mask);
    stop.sa_flags = SA_NODEFER | SA_RESTART;
    sigaction(SIGTSTP, nullptr, &state.previousStop);
    if (state.previousStop.sa_handler != SIG_IGN) sigaction(SIGTSTP, &stop, nullptr);
    state.installed = true;
}

void RemoveRestoreHandlers() {
    if (!state.installed) return;
    for (int i = 0; i < FatalCount; ++i) sigaction(FatalSignals[i], &state.previous[i], nullptr);
    sigaction(SIGWINCH, &state.previousResize, nullptr);
    sigaction(SIGTSTP, &state.previousStop, nullptr);
    state.installed = false;
}

void SetRestoreBytes(std::string_view bytes) {
    size_t n = bytes.size() < RestoreCapacity ? bytes.size() : RestoreCapacity;
    state.restoreLength = 0;  // a signal meanwhile writes nothing half-copied
    if (n > 0) std::memcpy(state.restore, bytes.data(), n);
    state.restoreLength = static_cast<sig_atomic_t>(n);
}

void SetReplayBytes(std::string_view bytes) {
    if (bytes.size() > ReplayCapacity) {
        // Keeps the newest bytes: of 32770, the first 2 go, then everything through the first
        // newline that remains. With no newline, the cut tail stays as it is.
        bytes = bytes.substr(bytes.size() - ReplayCapacity);
        size_t line = bytes.find('\n');
        if (line != std::string_view::npos) bytes = bytes.substr(line + 1);
    }
    state.replayLength = 0;
    // An empty view may have no data at all.
    if (!bytes.empty()) std::memcpy(state.replay, bytes.data(), bytes.size());
    state.replayLength = static_cast<sig_atomic_t>(bytes.size());
}

bool TakeResume() {
    if (!state.resumed) return false;
    state.resumed = 0;
    return true;
}

bool TakeResize() {
    if (!state.resized) return false;
    // Several resizes before a call count as one; a resize after this line is reported by the next
    // call.
    state.resized = 0;
    return true;
}

}  // namespace display
