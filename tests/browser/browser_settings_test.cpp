// The browser's settings as InitBrowserSettings leaves them: one colour
// scheme for a monochrome screen (video segment B000h) and one for any
// other, every other setting the same in both. The expected values are the
// documented defaults, written out here, not taken from the code's tables.
#include "browser/browser_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "browser_fixture.h"

namespace browser_test {
namespace {

using browser::BrowserSettings;

// What a colour screen leaves in BoxBack: whatever it held before.
constexpr int KeptAsItWas = -1;
// Every setting holds this before the start-up, so a setting it forgets to
// give its default shows.
constexpr uint8_t Stale = 0xEE;

struct SettingRow {
    const char* name;
    uint8_t BrowserSettings::*field;
    int mono;
    int colour;
};

const SettingRow SettingRows[] = {
    {"BoxLeft", &BrowserSettings::BoxLeft, 0, 0},
    {"BoxTop", &BrowserSettings::BoxTop, 0, 0},
    {"ListRows", &BrowserSettings::ListRows, 0, 0},
    {"ScanAttr", &BrowserSettings::ScanAttr, 49, 49},
    {"BoxStyle", &BrowserSettings::BoxStyle, 1, 1},
    {"BoxFore", &BrowserSettings::BoxFore, 15, 7},
    {"BoxBack", &BrowserSettings::BoxBack, 0, KeptAsItWas},
    {"KeyFore", &BrowserSettings::KeyFore, 15, 14},
    {"ListBack", &BrowserSettings::ListBack, 0, 7},
    {"ListFore", &BrowserSettings::ListFore, 7, 0},
    {"DirFore", &BrowserSettings::DirFore, 15, 14},
    {"BarFore", &BrowserSettings::BarFore, 0, 15},
    {"BarBack", &BrowserSettings::BarBack, 7, 0},
    {"StartDetailed", &BrowserSettings::StartDetailed, 1, 1},
    {"ShortColumns", &BrowserSettings::ShortColumns, 5, 5},
    {"ShowHeader", &BrowserSettings::ShowHeader, 1, 1},
    {"RestoreOnExit", &BrowserSettings::RestoreOnExit, 1, 1},
    {"HelpEnabled", &BrowserSettings::HelpEnabled, 1, 1},
    {"TabEnabled", &BrowserSettings::TabEnabled, 1, 1},
    {"ZoomEnabled", &BrowserSettings::ZoomEnabled, 1, 1},
    {"ZoomBottom", &BrowserSettings::ZoomBottom, 25, 25},
    {"SortEnabled", &BrowserSettings::SortEnabled, 1, 1},
    {"StartSortKey", &BrowserSettings::StartSortKey, 1, 1},
    {"StartAscending", &BrowserSettings::StartAscending, 1, 1},
    {"DirChangeEnabled", &BrowserSettings::DirChangeEnabled, 1, 1},
    {"ReturnDirectory", &BrowserSettings::ReturnDirectory, 0, 0},
    {"TypeNameEnabled", &BrowserSettings::TypeNameEnabled, 1, 1},
};

struct SchemeCase {
    const char* name;
    uint16_t videoSegment;
    bool mono;
};

const SchemeCase SchemeCases[] = {
    {"Monochrome", 0xB000, true},
    {"Colour", 0xB800, false},
    // Only B000h is monochrome.
    {"AnyOtherSegmentIsColour", 0xA000, false},
};

class BrowserSettingsTest : public BrowserTest {
  protected:
    // The settings and the mouse's dead zone as an earlier run left them,
    // then the start-up on a screen at videoSegment.
    static void InitOn(uint16_t videoSegment) {
        BrowserSettings& s = browser::Settings();
        for (const SettingRow& row : SettingRows) s.*row.field = Stale;
        s.LabelF2 = "xx";
        s.LabelAltD = "xxxxx";
        textscreen::MouseSlack() = 7;
        textscreen::TextScreen().VideoSegment = videoSegment;
        browser::InitBrowserSettings();
    }
};

TEST_F(BrowserSettingsTest, EverySettingHasTheDefaultOfItsScheme) {
    for (const SchemeCase& c : SchemeCases) {
        SCOPED_TRACE(c.name);
        InitOn(c.videoSegment);
        const BrowserSettings& s = browser::Settings();
        for (const SettingRow& row : SettingRows) {
            int expected = c.mono ? row.mono : row.colour;
            if (expected == KeptAsItWas) expected = Stale;
            EXPECT_EQ(s.*row.field, expected) << row.name;
        }
        EXPECT_EQ(textscreen::MouseSlack(), 3);
    }
}

TEST_F(BrowserSettingsTest, KeyLabelsInBothSchemes) {
    for (const SchemeCase& c : SchemeCases) {
        SCOPED_TRACE(c.name);
        InitOn(c.videoSegment);
        const BrowserSettings& s = browser::Settings();
        const std::pair<std::string, const char*> labels[] = {
            {s.LabelF2.Str(), "F2"},      {s.LabelTab.Str(), "TAB"},
            {s.LabelAltZ.Str(), "Alt-Z"}, {s.LabelAltB.Str(), "Alt-B"},
            {s.LabelAltC.Str(), "Alt-C"}, {s.LabelAltO.Str(), "Alt-O"},
            {s.LabelAltS.Str(), "Alt-S"}, {s.LabelAltN.Str(), "Alt-N"},
            {s.LabelAltE.Str(), "Alt-E"}, {s.LabelAltT.Str(), "Alt-T"},
            {s.LabelAltD.Str(), "Alt-D"},
        };
        for (const auto& [label, text] : labels) EXPECT_EQ(label, text);
    }
}

}  // namespace
}  // namespace browser_test
