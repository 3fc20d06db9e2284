// The terminal backend: the PC's screen, keyboard and mouse on the user's tty.
#include <memory>

#include "display/backend.h"

namespace display {

std::unique_ptr<pc::Host> MakeTerminalHost(const pc::PcSettings&) { return nullptr; }

}  // namespace display
