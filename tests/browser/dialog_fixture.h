// What the help window and prompt tests share: a varied screen to lay a
// dialog over, readers for snapshots, and a browser whose box is placed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "browser/directory_scan.h"
#include "browser/entry_text.h"
#include "browser/list_box.h"
#include "browser_fixture.h"
#include "display/screen_dump.h"
#include "pc/cp437.h"
#include "pc/heap.h"
#include "pc/video.h"
#include "textscreen/window_kit.h"

namespace browser_test {

class DialogTest : public BrowserTest {
  protected:
    // Every cell different from its neighbours, so a copy put back one cell
    // off, or a row short, shows.
    static void FillVaried() {
        int cells = textscreen::ScreenLines() * 80;
        for (int i = 0; i < cells; ++i) {
            pc::Video().text[i * 2] = static_cast<uint8_t>('!' + i % 90);
            pc::Video().text[i * 2 + 1] = static_cast<uint8_t>(i % 7 + 1);
        }
    }
    // A cell's character (0) or attribute (1) in a snapshot; 0 off the image,
    // so a snapshot that was never taken fails a test instead of crashing it.
    static uint8_t SnapByte(const display::ScreenImage& image, int col, int row, int which) {
        size_t at = static_cast<size_t>(((row - 1) * 80 + col - 1) * 2 + which);
        return at < image.cells.size() ? image.cells[at] : 0;
    }
    static uint8_t SnapChar(const display::ScreenImage& image, int col, int row) {
        return SnapByte(image, col, row, 0);
    }
    static uint8_t SnapAttr(const display::ScreenImage& image, int col, int row) {
        return SnapByte(image, col, row, 1);
    }
    // Columns from..to of a row of a snapshot, as UTF-8.
    static std::string SnapText(const display::ScreenImage& image, int row, int from = 1,
                                int to = 80) {
        std::string bytes;
        for (int col = from; col <= to; ++col)
            bytes += static_cast<char>(SnapChar(image, col, row));
        return pc::Cp437ToUtf8(bytes);
    }
    static std::vector<std::string> SnapBlock(const display::ScreenImage& image, int from, int to,
                                              int top, int bottom) {
        std::vector<std::string> lines;
        for (int row = top; row <= bottom; ++row) lines.push_back(SnapText(image, row, from, to));
        return lines;
    }
    // The screen and the cursor are exactly those of before.
    static void ExpectSameScreen(const display::ScreenImage& before) {
        display::ScreenImage now = display::CaptureScreen();
        EXPECT_EQ(now.rows, before.rows);
        EXPECT_TRUE(now.cells == before.cells) << "the screen was not put back";
        EXPECT_EQ(now.cursorCol, before.cursorCol);
        EXPECT_EQ(now.cursorRow, before.cursorRow);
        EXPECT_EQ(now.cursorTop, before.cursorTop);
        EXPECT_EQ(now.cursorBottom, before.cursorBottom);
    }
    // A browser of that file mask, its box placed and its list loaded and drawn.
    browser::DirBrowser Load(const std::string& spec) {
        browser::DirBrowser b = NewBrowser(spec);
        browser::SplitSpec(b);
        browser::PlaceBox(b);
        b.ShortBottom = b.Bottom;
        browser::LoadDirectory(b);
        return b;
    }
    static std::vector<std::string> Names(const browser::DirBrowser& b) {
        std::vector<std::string> names;
        for (const browser::FileEntry* e : b.List)
            names.push_back(browser::EntryFileName(*e).Str());
        return names;
    }
    // The program entry's box (column 65, row 1, ten rows, one short
    // column) in white on blue.
    static void EntrySettings() {
        browser::BrowserSettings& s = browser::Settings();
        s.BoxLeft = 65;
        s.BoxTop = 1;
        s.ListRows = 10;
        s.ShortColumns = 1;
        s.BoxBack = 1;
    }
};

}  // namespace browser_test
