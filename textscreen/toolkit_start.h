// The toolkit's start-up: its parts in the order they need one another.
#pragma once

namespace textscreen {

// The screen primitives (they find the video segment and the screen's
// size), keyboard and mouse, the window kit, then the line input. Runs
// once the PC and its console have started.
void StartToolkit();

}  // namespace textscreen
