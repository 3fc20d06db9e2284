#include "logoview/text_logo.h"

#include "dos/environment.h"
#include "dos/exec.h"
#include "dos/text_file.h"
#include "logoview/mouse_wait.h"
#include "logoview/viewer_entry.h"
#include "pc/console.h"

namespace logoview {

bool TextFileExists(const pc::String255& name) {
    pc::String255 copy = name;
    while (copy[0] == ' ') copy.Erase(0);
    if (copy.Empty() || copy == "-") return false;
    dos::TextFile text;
    if (dos::OpenText(copy.View(), 128, text) != 0) return false;
    dos::CloseText(text);
    return true;
}

void ShowTextLogo() {
    pc::TextMode(pc::CO80);
    pc::TextBackground(1);
    pc::TextColor(15);
    pc::HighVideo();
    pc::ClrScr();
    StartMouse();
    // The DOS layer hands the child the vectors it would find at the prompt;
    // whether the interpreter starts is not tested: nothing is typed then.
    pc::String255 command = "/C TYPE ";
    command += Viewer().ShowFileName;
    dos::Exec(dos::GetEnv("COMSPEC").View(), command.View());
    WaitKeyOrClick();
    pc::TextColor(7);
    pc::TextBackground(0);
    MouseShowCursor(false, MouseWait().DriverMouse);
    pc::NormVideo();
    pc::ClrScr();
    MouseShowCursor(false, MouseWait().DriverMouse);
}

}  // namespace logoview
