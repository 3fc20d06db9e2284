// The platform in a web page: the terminal and the window are left out of
// the page's build, so their rows of the table of backends find nothing
// there; the page asks for the canvas, and node for headless.
#include "display/terminal/host.h"
#include "display/window/host.h"

namespace display {

std::unique_ptr<pc::Host> MakeTerminalHost(std::string_view, const Settings&, std::string& error) {
    error = "LUMI_DISPLAY=terminal: a page has no terminal";
    return nullptr;
}

std::unique_ptr<pc::Host> MakeWindowHost(std::string_view, const Settings&, std::string& error) {
    error = "LUMI_DISPLAY=window: a page opens no window";
    return nullptr;
}

bool WindowDisplayPresent(const std::vector<std::string>&) {
    return false;
}

}  // namespace display
