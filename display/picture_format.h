// The formats a terminal shows the mode 10h picture in: an image (kitty,
// iTerm2, sixel) or character cells (libchafa's symbols, our half blocks).
// The settings name one (LUMI_GRAPHICS) and the terminal shows one: the
// enum is here, with what the backends share, so the settings include
// nothing of the terminal's.
#pragma once

#include <cstdint>

namespace display {

// Auto is no format to show: the terminal's answers and its environment
// choose one (LUMI_GRAPHICS=auto, the default).
enum class PictureFormat : uint8_t { Auto, Kitty, Iterm, Sixel, Symbols, Blocks };

}  // namespace display
