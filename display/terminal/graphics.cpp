#include "display/terminal/graphics.h"

namespace display {

bool TermGraphics::Ready(TermDisplay& display) {
    if (output_) return true;
    if (!NegotiateFormat(negotiation_, display)) return false;
    output_ = MakePictureOutput(negotiation_.format, negotiation_.pixelsAsked);
    return true;
}

void TermGraphics::TakeAnswer(TermDisplay& display, const TermInput& answer) {
    if (answer.kind == TermInputKind::WindowPixels) {
        WindowSize& size = display.size;
        if (answer.width <= 0 || answer.height <= 0) return;
        if (answer.width == size.width && answer.height == size.height) return;
        size.width = answer.width;
        size.height = answer.height;
        Forget();
        return;
    }
    // The output redraws once the cell moves its picture's place, and only then.
    if (answer.kind == TermInputKind::CellPixels) {
        if (answer.width > 0 && answer.height > 0)
            display.cell = CellPixels{answer.width, answer.height};
        return;
    }
    if (answer.kind == TermInputKind::GraphicsLimit) {
        if (answer.width <= 0 || answer.height <= 0) return;
        display.limit = GraphicsLimit{answer.width, answer.height};
        Forget();
        return;
    }
    // The device attributes end every query we send, the pixel size's too;
    // those of an earlier query (the start's) come before a kitty answer.
    if (answer.kind == TermInputKind::DeviceAttributes && !TakeLastAnswer(display)) return;
    if (TakeFormatAnswer(negotiation_, answer))
        output_ = MakePictureOutput(negotiation_.format, negotiation_.pixelsAsked);
}

void TermGraphics::Show(TermDisplay& display, bool changed) {
    if (output_) output_->Show(display, changed);
}

void TermGraphics::Leave(TermDisplay& display) {
    if (!output_) return;
    display.out += output_->RemoveBytes();
    output_->Forget();
}

void TermGraphics::Forget() {
    if (output_) output_->Forget();
}

void TermGraphics::Resized() {
    if (output_) output_->Resized();
}

}  // namespace display
