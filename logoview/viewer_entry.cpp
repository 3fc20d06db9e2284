/*
 * Runs the show from the command line to the return to text mode. RunViewer settles the file name,
 * keeps it in the shared viewer state and passes it to the text logo or to ShowGif. ShowGif tests
 * the file, its signature and the display in turn, and a failed test writes a message, pauses and
 * ends the show. After that it reads the headers, unpacks the data, decodes it onto the graphics
 * screen and waits for a key or a click.
 */
#include "logoview/viewer_entry.h"

#include "dos/environment.h"
#include "logoview/gif_reader.h"
#include "logoview/lzw_decoder.h"
#include "logoview/mouse_wait.h"
#include "logoview/screen_output.h"
#include "logoview/text_logo.h"
#include "pc/clock.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace logoview {

namespace {

ViewerState viewer;

// Keys typed before the viewer started are not taken as its answer.
void EmptyKeyboard() {
    while (pc::KeyPressed()) {
        if (pc::ReadKey() == 0) pc::ReadKey();
    }
}

// A colour text mode is needed for the picture; 43 and 50 rows and the
// 40-column modes become 80 x 25 colour text. False: a monochrome display.
bool ColourDisplay() {
    const int mode = pc::LastMode();
    // LastMode adds Font8x8 when there are more than 25 rows, so CO80 with 50 rows is unequal to
    // CO80 and is set again. BW80 and Mono are left alone and lead to false.
    if (mode != pc::CO80 && mode != pc::BW80 && mode != pc::Mono) pc::TextMode(pc::CO80);
    return pc::LastMode() == pc::CO80;
}

void ShowGif() {
    GifReaderState& r = GifReader();
    AllocDataBuffer(r.codeBuffer);
    AllocDataBuffer(r.readBuffer);
    StartMouse();
    if (OpenGifFile(viewer.ShowFileName.View()) != 0) {
        pc::WriteLn(NotFoundMessage(viewer.ShowFileName).View());
        PauseAfterMessage();
        return;
    }
    ReadNextRecord();
    char signature[6];
    for (char& c : signature) c = static_cast<char>(NextByte());
    // All six bytes must match, so a file marked GIF89a gets the message too.
    if (std::string_view(signature, 6) != "GIF87a") {
        pc::WriteLn(InvalidFileMessage);
        PauseAfterMessage();
        return;
    }
    if (!ColourDisplay()) {
        pc::WriteLn(ColourMonitorMessage);
        PauseAfterMessage();
        return;
    }
    // Text is black on black from here on, so the checks that write a message have to come before
    // it.
    BlankTextScreen();
    ReadHeaders();
    // Needs the minimum code size and colour count, hence after ReadHeaders.
    SetUpDecoder();
    UnpackSubBlocks();
    // The read buffer can go once the sub-blocks are unpacked; the code buffer has to stay until
    // DecodeImage has read it.
    FreeDataBuffer(r.readBuffer);
    StartGraphics();
    DecodeImage();
    FreeSpills();
    FreeDataBuffer(r.codeBuffer);
    // A failing close is the run time's input/output error stop.
    if (int error = CloseGifFile(); error != 0) pc::RunError(error);
    SavePlanes();
    WaitKeyOrClick();
    FreePlanes();
    pc::TextMode(pc::CO80);
}

}  // namespace

void StartViewer() {
    viewer = ViewerState{};
}

ViewerState& Viewer() {
    return viewer;
}

pc::ShortString<80> DecideFileName(int paramCount, std::string_view firstParam) {
    pc::ShortString<80> name = DefaultLogoFile;
    if (paramCount >= 1 && firstParam != "12") name = firstParam;
    // LOGO becomes LOGO.gif, while LOGO.LGO stays as it is. An empty name stays empty, and
    // RunViewer then ends without showing anything.
    if (!name.Empty() && !name.Contains('.')) name += ".gif";
    return name;
}

bool IsTextLogoName(const pc::ShortString<80>& name) {
    const int dot = name.Find('.');
    if (dot < 0) return false;
    // Takes the dot and up to three characters after it, so LOGO.LGOX counts as a text logo; mixed
    // case such as .Lgo does not.
    const std::string_view extension = name.View().substr(dot, 4);
    return extension == ".LGO" || extension == ".lgo";
}

pc::String255 NotFoundMessage(const pc::ShortString<80>& name) {
    return "GIF file " + name + " not found ??";
}

pc::String255 UnknownFileMessage(const pc::ShortString<80>& name) {
    return "\aUnknown filename: \"" + name + "\"";
}

void WaitSecondTick() {
    const uint8_t second = pc::GetTime().second;
    // Tests for a different second, not a later one, so the step from 59 to 0 ends the wait as
    // well.
    while (pc::GetTime().second == second) {
        if (pc::KeyPressed()) return;
    }
}

void PauseAfterMessage() {
    // A pending key is left unread, so it cuts short the remaining rounds too.
    for (int i = 0; i < 3; ++i) WaitSecondTick();
}

void RunViewer() {
    EmptyKeyboard();
    viewer.ShowFileName = DecideFileName(dos::ParamCount(), dos::ParamStr(1).View());
    if (viewer.ShowFileName.Empty()) return;
    if (IsTextLogoName(viewer.ShowFileName)) {
        if (TextFileExists(pc::String255(viewer.ShowFileName)))
            ShowTextLogo();
        else
            pc::WriteLn(UnknownFileMessage(viewer.ShowFileName).View());
        return;
    }
    ShowGif();
}

}  // namespace logoview
