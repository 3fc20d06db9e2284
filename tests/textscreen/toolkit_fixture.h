// A PC started afresh with the toolkit's parts started in the program order,
// and readers for what ended up in video memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "case_names.h"
#include "display/platform_start.h"
#include "pc/console.h"
#include "pc/pc.h"
#include "pc/video.h"
#include "tests/support/script_host.h"
#include "textscreen/key_input.h"
#include "textscreen/line_input.h"
#include "textscreen/screen_primitives.h"
#include "textscreen/toolkit_start.h"
#include "textscreen/window_kit.h"

namespace textscreen_test {

using testsupport::ScriptHost;

class ToolkitTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(pc::PcSettings()); }

    // The platform without drives, then the toolkit as LUMIDIR starts it.
    void Start(const pc::PcSettings& settings, int64_t heapBytes = 26000) {
        host = ScriptHost();
        display::PlatformStart platform;
        platform.host = &host;
        platform.pc = settings;
        platform.dos.reset();
        display::StartPlatform(platform, heapBytes);
        textscreen::StartToolkit();
    }

    static uint8_t CharAt(int col, int row) {
        return pc::Video().text[((row - 1) * 80 + (col - 1)) * 2];
    }
    static uint8_t AttrAt(int col, int row) {
        return pc::Video().text[((row - 1) * 80 + (col - 1)) * 2 + 1];
    }
    // Characters of columns from..to of a row.
    static std::string Cells(int row, int from = 1, int to = 80) {
        std::string s;
        for (int col = from; col <= to; ++col) s += static_cast<char>(CharAt(col, row));
        return s;
    }
    // Fills the whole text buffer with one character and attribute.
    static void Fill(uint8_t ch, uint8_t attr) {
        for (int i = 0; i < pc::TextBytes; i += 2) {
            pc::Video().text[i] = ch;
            pc::Video().text[i + 1] = attr;
        }
    }
    static std::string Repeat(int count, uint8_t ch) {
        return std::string(static_cast<size_t>(count), static_cast<char>(ch));
    }

    ScriptHost host;
};

}  // namespace textscreen_test
