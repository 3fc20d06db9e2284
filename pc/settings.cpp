/*
 * Builds the PC settings from LUMI_ environment variables. Values are lowercased, then matched
 * against the accepted words or parsed as numbers; a missing or unaccepted value leaves the
 * default in place.
 */
#include "pc/settings.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace pc {

namespace {

// A null pointer, as getenv returns for an unset variable, becomes an empty string that matches no
// setting.
std::string Lower(const char* s) {
    std::string r(s ? s : "");
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A whole number in decimal, "0x" hexadecimal or DOS "h" hexadecimal.
bool ParseNumber(std::string s, int64_t& out) {
    int base = 10;
    // "0x10" and "10h" both give 16. A bare "0x" is too short for this branch and fails later at
    // the 'x'.
    if (s.size() > 2 && s[0] == '0' && s[1] == 'x') {
        s = s.substr(2);
        base = 16;
    } else if (s.size() > 1 && s.back() == 'h') {
        s.pop_back();
        base = 16;
    }
    // Fifteen hexadecimal digits need at most 60 bits, so the sum below cannot overflow int64_t.
    if (s.empty() || s.size() > 15) return false;
    int64_t v = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            return false;
        v = v * base + d;
    }
    out = v;
    return true;
}

}  // namespace

PcSettings SettingsFromEnvironment() {
    PcSettings s;
    int64_t n;
    if (const char* v = std::getenv("LUMI_VIDEO_MODE"); v && ParseNumber(Lower(v), n)) {
        // Mode 10h must be given as "10h", "0x10" or "16"; a plain "10" is decimal ten and is
        // ignored.
        if (n == 0 || n == 1 || n == 2 || n == 3 || n == 7 || n == 0x10)
            s.videoMode = static_cast<int>(n);
    }
    if (const char* v = std::getenv("LUMI_SCREEN_ROWS"); v && ParseNumber(Lower(v), n)) {
        if (n == 25 || n == 43 || n == 50) s.screenRows = static_cast<int>(n);
    }
    std::string adapter = Lower(std::getenv("LUMI_ADAPTER"));
    if (adapter == "ega")
        s.adapter = Adapter::Ega;
    else if (adapter == "cga")
        s.adapter = Adapter::Cga;
    else if (adapter == "vga")
        s.adapter = Adapter::Vga;
    std::string mouse = Lower(std::getenv("LUMI_MOUSE"));
    if (mouse == "none" || mouse == "off")
        s.mouse = MouseSetting::None;
    else if (mouse == "iret")
        s.mouse = MouseSetting::Iret;
    else if (mouse == "on")
        s.mouse = MouseSetting::On;
    if (const char* v = std::getenv("LUMI_HEAP_BYTES"); v && ParseNumber(Lower(v), n)) {
        // The parser takes no minus sign, so -1 remains only when nothing valid was given.
        s.heapBytes = n;
    }
    return s;
}

}  // namespace pc
