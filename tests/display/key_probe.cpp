// A program of the tests for a real terminal to run: the terminal backend
// starts on it as a program's would, and every BIOS key the PC reads goes
// to the file named by the argument as "ch scan" in hex, a line each.
// "ready" comes first, once the terminal is set up; Enter, or 60 seconds
// without it, ends the run.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "display/terminal/host.h"
#include "pc/console.h"
#include "pc/host_clock.h"
#include "pc/keyboard.h"
#include "pc/pc.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: terminal_key_probe FILE\n");
        return 2;
    }
    display::TerminalConfig config;
    const char* term = std::getenv("TERM");
    config.term = term ? term : "";
    config.insideTmux = std::getenv("TMUX") != nullptr;
    config.mlterm = std::getenv("MLTERM") != nullptr;
    std::string error;
    std::unique_ptr<pc::Host> host = display::MakeTerminalHostWith(config, error);
    if (!host) {
        std::fprintf(stderr, "terminal_key_probe: %s\n",
                     error.empty() ? "no terminal" : error.c_str());
        return 2;
    }
    pc::StartPc(pc::PcSettings{}, host.get(), 100000);
    pc::StartConsole();
    FILE* out = std::fopen(argv[1], "w");
    if (!out) return 2;
    std::fputs("ready\n", out);
    std::fflush(out);
    int64_t end = pc::MonotonicMs() + 60000;
    while (pc::MonotonicMs() < end) {
        if (!pc::BiosKeyWaiting()) continue;
        pc::KeyPair key = pc::BiosReadKey();
        std::fprintf(out, "%02x %02x\n", key.ch, key.scan);
        std::fflush(out);
        if (key.ch == '\r') break;
    }
    std::fclose(out);
    host->Finish(0);
    return 0;
}
