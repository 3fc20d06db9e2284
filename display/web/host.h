// The web backend: the PC in a canvas of a web page. The screen is drawn
// as the window draws it and put on the canvas only when it changed; keys
// come from the page's keyboard events through the BIOS key table, the
// mouse from its pointer events; tones are a square wave through WebAudio.
// The page's script (page/lumi_page.js) holds the canvas, the audio and
// the queue of events; this side asks it for them at each poll.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pc/host.h"

namespace display {

struct Settings;

// The canvas host; nullptr with the reason in error where there is no page
// (a native build, or node).
std::unique_ptr<pc::Host> MakeWebHost(std::string_view program, const Settings& settings,
                                      std::string& error);

}  // namespace display
