// libFuzzer target for the LUMI_KEYS parser: any text as a script. A script
// that reads is in delivery order on the clock and ends after its last
// event, and its snapshots stay inside the snapshot folder; one that does
// not gives one message naming the variable. Every event then goes to a
// fresh keyboard and mouse driver as a scripted host hands it on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "display/key_script.h"
#include "fuzz/fuzz_input.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An environment's value ends at its first NUL.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    text = text.substr(0, text.find('\0'));
    display::KeyScript script;
    std::string error;
    if (!display::ParseKeyScript(text, script, error)) {
        fuzz::Check(error.starts_with("LUMI_KEYS: "), "a refusal names LUMI_KEYS");
        return 0;
    }
    fuzz::Check(error.empty(), "no message for a script that reads");
    int64_t last = 0;
    for (const display::ScriptEvent& event : script.events) {
        fuzz::Check(event.atMs >= last, "events in the order of their time");
        last = event.atMs;
        if (event.kind == display::ScriptEventKind::Snap) {
            const std::string& name = event.name;
            fuzz::Check(
                !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos,
                "a snapshot's name is one file's name");
        }
        if (event.kind == display::ScriptEventKind::MouseButton)
            fuzz::Check(event.button >= 0 && event.button <= 2, "a button the driver has");
    }
    fuzz::Check(script.endMs >= last, "the script ends after its last event");

    pc::StartKeyboard();
    pc::StartMouse(true);
    display::PendingKeys pending;
    size_t keys = 0;
    for (const display::ScriptEvent& event : script.events) {
        keys += event.keys.size();
        display::DeliverToPc(event, pending);
    }
    fuzz::Check(pending.size() + static_cast<size_t>(pc::Keyboard().count) <= keys,
                "no key is typed twice");
    return 0;
}
