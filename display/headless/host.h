// The headless backend: input from a key script on a virtual clock that
// never sleeps, the screen written out as dumps and snapshots, a trace of
// tones, mode sets and program executions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/console_replay.h"
#include "display/key_script.h"
#include "display/trace_writer.h"
#include "pc/host.h"

namespace display {

struct Settings;

struct HeadlessConfig {
    std::string keys;       // LUMI_KEYS
    std::string startTime;  // LUMI_TIME, HH:MM:SS; empty: the host's time of day
    std::string dumpFile;   // LUMI_SCREEN_DUMP; empty: none
    std::string snapDir;    // LUMI_SNAP_DIR; empty: the working folder
    std::string traceFile;  // LUMI_TRACE; empty: none
    // Headless only because there was no terminal, and nobody asked for a
    // headless run: a wait for a key ends the run on a line of the program's.
    bool noTerminal = false;
    // Nothing shows the screen (no terminal, no window, none asked for): the
    // console's lines since the last clear go to standard output at the end.
    bool consoleToStdout = false;
    std::string program;  // the program's name, at the head of its lines on standard error

    static HeadlessConfig FromSettings(const Settings& settings);
};

inline constexpr int PollStepMs = 10;

// The exit code of a run that waits for a key with no terminal to type it
// (and no script asked for): a start that cannot go on here, as a setting
// that cannot be used.
inline constexpr int NoTerminalExitCode = 2;

class HeadlessHost final : public pc::Host {
  public:
    // nullptr, with the reason in error, when the key script, the start
    // time or the trace file cannot be used.
    static std::unique_ptr<HeadlessHost> Create(const HeadlessConfig& config, std::string& error);
    ~HeadlessHost() override;

    // Moves the clock on 10 ms and delivers what the script has due; ends
    // the run with 124 once the script has been used up for 10 s, or, run
    // for lack of a terminal, with NoTerminalExitCode and a line that says so.
    void Poll(int waitMs) override;
    int64_t LocalTimeMs() override { return startMs_ + elapsedMs_; }
    void Tone(int frequency, int ms) override;
    void Delay(int ms) override;
    void Bell() override;
    void Trace(std::string_view line) override;
    void ConsoleOutput(std::string_view bytes) override;
    void ConsoleCleared() override;
    void Finish(int exitCode) override;

    // Virtual milliseconds since start-up.
    int64_t ElapsedMs() const { return elapsedMs_; }
    bool ScriptDone() const { return next_ == script_.events.size(); }

  private:
    HeadlessHost(const HeadlessConfig& config, KeyScript script, int64_t startMs,
                 TraceWriter trace);
    void Deliver(const ScriptEvent& event);
    void WriteSnap(const std::string& name);

    HeadlessConfig config_;
    KeyScript script_;
    int64_t startMs_ = 0;
    int64_t elapsedMs_ = 0;
    size_t next_ = 0;
    PendingKeys pendingKeys_;
    TraceWriter trace_;
    ConsoleReplay console_;
};

// The headless host as the settings configure it, for the platform
// start-up; nullptr as Create says.
std::unique_ptr<pc::Host> MakeHeadlessHost(std::string_view program, const Settings& settings,
                                           std::string& error);

}  // namespace display
