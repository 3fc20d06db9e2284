#include "display/headless/host.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "display/screen_dump.h"
#include "display/settings.h"
#include "display/trace_writer.h"
#include "display/whole_file.h"
#include "pc/host_clock.h"
#include "pc/host_io.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/runtime.h"

namespace display {

namespace {

constexpr int64_t DayMs = 86400000;

// Local milliseconds since 1970 of the local midnight before localMs.
int64_t MidnightMs(int64_t localMs) {
    int64_t intoDay = localMs % DayMs;
    return localMs - (intoDay < 0 ? intoDay + DayMs : intoDay);
}

// One line on standard error, after the program's name as every line of
// the program's there begins.
void ReportToStderr(const std::string& program, std::string_view message) {
    std::string line = program.empty() ? "" : program + ": ";
    line += message;
    line += '\n';
    std::fflush(stdout);
    pc::WriteAll(STDERR_FILENO, line);
}

// The screen's dump into path; false, with the reason, when no PNG could
// be made (libpng is loaded on the first one) or the file not written.
bool WriteDump(const std::string& path, std::string& error) {
    std::string bytes = ScreenDumpBytes();
    if (bytes.empty()) {
        error = path + ": no PNG made (is libpng installed?)";
        return false;
    }
    return WriteWholeFile(path, bytes, error);
}

}  // namespace

HeadlessConfig HeadlessConfig::FromSettings(const Settings& settings) {
    HeadlessConfig config;
    config.keys = settings.keys;
    config.startTime = settings.startTime;
    config.dumpFile = settings.screenDump;
    config.snapDir = settings.snapDir;
    config.traceFile = settings.trace;
    return config;
}

std::unique_ptr<HeadlessHost> HeadlessHost::Create(const HeadlessConfig& config,
                                                   std::string& error) {
    KeyScript script;
    if (!ParseKeyScript(config.keys, script, error)) return nullptr;
    int64_t startMs = pc::HostLocalTimeMs();
    if (!config.startTime.empty()) {
        int64_t timeOfDay = ParseTimeOfDay(config.startTime);
        if (timeOfDay < 0 || timeOfDay >= DayMs) {
            error = "LUMI_TIME: not a time of day (HH:MM:SS): " + config.startTime;
            return nullptr;
        }
        startMs = MidnightMs(startMs) + timeOfDay;
    }
    TraceWriter trace;
    if (!trace.Open(config.traceFile, error)) return nullptr;
    return std::unique_ptr<HeadlessHost>(
        new HeadlessHost(config, std::move(script), startMs, std::move(trace)));
}

HeadlessHost::HeadlessHost(const HeadlessConfig& config, KeyScript script, int64_t startMs,
                           TraceWriter trace)
    : config_(config), script_(std::move(script)), startMs_(startMs), trace_(std::move(trace)) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::Poll(int) {
    elapsedMs_ += PollStepMs;
    PushPendingKeys(pendingKeys_);
    while (next_ < script_.events.size() && script_.events[next_].atMs <= elapsedMs_) {
        // Advance first: a snapshot or a key may end the run from inside.
        const ScriptEvent& event = script_.events[next_++];
        Deliver(event);
    }
    if (ScriptDone() && elapsedMs_ - script_.endMs >= ExhaustedAfterMs) {
        if (!config_.noTerminal) {
            ReportToStderr(config_.program, "input script exhausted");
            pc::Exit(124);
        }
        // Nobody wrote a script: the program waits for a key nobody can type.
        ReportToStderr(config_.program,
                       "no terminal to read keys from; to run without one, set "
                       "LUMI_DISPLAY=headless and the keys in LUMI_KEYS");
        pc::Exit(NoTerminalExitCode);
    }
}

void HeadlessHost::Deliver(const ScriptEvent& event) {
    if (!DeliverToPc(event, pendingKeys_)) WriteSnap(event.name);
}

void HeadlessHost::WriteSnap(const std::string& name) {
    std::string path = config_.snapDir.empty() ? std::string() : config_.snapDir + "/";
    path += name;
    path += ScreenDumpExtension();
    std::string error;
    if (!WriteDump(path, error)) ReportToStderr(config_.program, "Snap: " + error);
}

void HeadlessHost::Tone(int, int ms) {
    if (ms > 0) elapsedMs_ += ms;
}

void HeadlessHost::Delay(int ms) {
    if (ms > 0) elapsedMs_ += ms;
}

void HeadlessHost::Bell() {
    Trace("bell");
}

void HeadlessHost::Trace(std::string_view line) {
    trace_.Write(line);
}

void HeadlessHost::ConsoleOutput(std::string_view bytes) {
    if (config_.consoleToStdout) KeepConsoleBytes(console_, bytes);
}

void HeadlessHost::ConsoleCleared() {
    ClearConsoleReplay(console_);
}

void HeadlessHost::Finish(int) {
    // Before the run-time error report, which follows on standard output.
    if (config_.consoleToStdout && !console_.lines.empty())
        pc::WriteAll(STDOUT_FILENO, console_.lines);
    if (!config_.dumpFile.empty()) {
        std::string error;
        if (!WriteDump(config_.dumpFile, error))
            ReportToStderr(config_.program, "LUMI_SCREEN_DUMP: " + error);
    }
    // The trace needs no flush: every line went to the file as it came.
}

std::unique_ptr<pc::Host> MakeHeadlessHost(std::string_view program, const Settings& settings,
                                           std::string& error) {
    HeadlessConfig config = HeadlessConfig::FromSettings(settings);
    config.program = program;
    return HeadlessHost::Create(config, error);
}

}  // namespace display
