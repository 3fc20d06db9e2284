/*
 * Starts the platform and its heap before the viewer's parts, since the GIF reader's start drops
 * its old buffer pointers without freeing them.
 */
#include "logoview/logoshow_start.h"

#include "logoview/gif_reader.h"
#include "logoview/lzw_decoder.h"
#include "logoview/mouse_wait.h"
#include "logoview/screen_output.h"
#include "logoview/viewer_entry.h"

namespace logoview {

void StartLogoshow(const display::PlatformStart& platform) {
    display::StartPlatform(platform, LogoshowHeapBytes);
    StartGifReader();
    StartDecoder();
    StartScreenOutput();
    StartMouseWait();
    StartViewer();
}

}  // namespace logoview
