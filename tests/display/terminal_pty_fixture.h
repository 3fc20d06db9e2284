// The terminal host on a pseudo-terminal of a given size, with a libvterm
// replay of everything it writes: what the user would see, and the bytes.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>

#include "display/terminal/host.h"
#include "pc/console.h"
#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "terminal_vterm.h"

namespace display {

class TerminalHostOnPty : public ::testing::Test {
  protected:
    void Open(int cols, int rows, PictureFormat graphics = PictureFormat::Blocks,
              bool handleSignals = false, const char* termName = "xterm-256color") {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_xpixel = static_cast<unsigned short>(pixelWidth);
        ws.ws_ypixel = static_cast<unsigned short>(pixelHeight);
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &ws), 0);
        fcntl(master, F_SETFL, O_NONBLOCK);
        term = std::make_unique<ReplayTerminal>(rows, cols);
        TerminalConfig config;
        config.fd = slave;
        config.term = termName;
        config.trueColour = true;
        config.graphics = graphics;
        config.palette = palette;
        config.handleSignals = handleSignals;
        config.tracePath = tracePath;
        config.insideTmux = insideTmux;
        config.mlterm = mlterm;
        config.program = "lumidir";
        std::string error;
        host = MakeTerminalHostWith(config, error);
        ASSERT_NE(host, nullptr) << error;
        pc::StartPc(pc::PcSettings{}, host.get(), 100000);
        pc::StartConsole();
    }

    void TearDown() override {
        if (host) host->Finish(0);
        Drain();
        host.reset();
        pc::StartPc(pc::PcSettings{}, nullptr, 100000);
        if (master >= 0) close(master);
        if (slave >= 0) close(slave);
    }

    // Everything the host wrote so far, fed to the emulator and returned.
    std::string Drain() {
        std::string got;
        char buffer[65536];
        for (;;) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 60) <= 0) break;
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.append(buffer, static_cast<size_t>(n));
        }
        if (term) term->Feed(got);
        seen += got;
        return got;
    }

    void Type(const std::string& bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    // Polls as a program waiting for a key does, a bounded number of times.
    // Key tests until done() holds or two seconds have passed: what is typed
    // reaches the tty through the kernel's pty queue, which a loaded machine
    // can hold back for longer than a few tests take.
    template <typename Done>
    bool KeyTestsUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(2)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            pc::BiosKeyWaiting();
        }
        return true;
    }

    bool WaitForKey() {
        for (int i = 0; i < 100; ++i)
            if (pc::BiosKeyWaiting()) return true;
        return false;
    }

    // The user drags the window to another size: the terminal and the
    // emulator take it, and the host hears of it by SIGWINCH.
    void ResizeTo(int cols, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(cols);
        ws.ws_row = static_cast<unsigned short>(rows);
        ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
        term->Resize(rows, cols);
        raise(SIGWINCH);
    }

    // Every cell of the PC's screen a letter of its own place, white on blue.
    static void FillScreen() {
        int rows = pc::Video().rows;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < 80; ++col)
                pc::PokeWord(pc::ColourSegment, static_cast<uint16_t>(2 * (row * 80 + col)),
                             static_cast<uint16_t>(0x1F00 | Letter(col, row)));
    }
    static char32_t Letter(int col, int row) {
        return U'a' + static_cast<char32_t>((row + col) % 26);
    }

    std::string Row(int row, int from, int count) const {
        std::string text;
        for (int c = from; c < from + count; ++c) text += static_cast<char>(term->Char(c, row));
        return text;
    }

    int master = -1, slave = -1;
    std::unique_ptr<ReplayTerminal> term;
    std::unique_ptr<pc::Host> host;
    std::string seen;
    std::string tracePath;  // LUMI_TRACE of the next Open
    // LUMI_PALETTE of the next Open (the terminal has 24-bit colour)
    TextPalette palette = TextPalette::Auto;
    // TMUX and MLTERM set for the next Open
    bool insideTmux = false, mlterm = false;
    int pixelWidth = 0, pixelHeight = 0;  // the pty's pixel size at the next Open
};

}  // namespace display
