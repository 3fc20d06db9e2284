// A native build has no page to draw in: the canvas backend is absent, and
// the table of backends says so when it is asked for.
#include "display/web/host.h"

namespace display {

std::unique_ptr<pc::Host> MakeWebHost(std::string_view, const Settings&, std::string& error) {
    error.clear();
    return nullptr;
}

}  // namespace display
