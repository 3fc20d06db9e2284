// libFuzzer target for the 8.3 names of a folder's host names: every name
// DOS shows is a valid 8.3 name in the form DOS stores it, no two entries
// of the folder share one, and listing the folder again in another order
// gives every entry the same name.
//
// The input: one byte of copies (from F0h on, each host name also comes
// with 8 to 128 numbered variants, so aliases run into two and three
// digits; below, the names alone), one byte
// that picks the second listing's order, then the host names, each ended by
// "/" (no host name holds one, nor a NUL).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dos/dos_names.h"
#include "fuzz/fuzz_input.h"

namespace {

// Enough for aliases of three digits, few enough to stay quick.
constexpr size_t MostNames = 300;

// A name as DOS stores it: NormalizeDosName leaves it as it is, uncut.
bool ValidStoredName(const dos::DosName& name) {
    dos::DosName normal;
    bool cut = false;
    if (!dos::NormalizeDosName(name.View(), normal, cut) || cut || normal.View() != name.View())
        return false;
    std::string_view base, ext;
    dos::SplitDosName(name.View(), base, ext);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    // A dot only between the name and a non-empty extension.
    return name.View().find('.') == std::string_view::npos ? ext.empty() : !ext.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input{data, size};
    const uint8_t copyByte = input.Byte();
    const int copies = copyByte < 240 ? 0 : (copyByte - 239) * 8;
    const uint8_t order = input.Byte();
    std::string_view rest = input.Rest();

    std::vector<std::string> names;
    std::set<std::string> seen;
    auto add = [&](std::string name) {
        if (name.empty() || name == "." || name == ".." || name.size() > 255 ||
            name.find('\0') != std::string::npos || names.size() >= MostNames)
            return;
        if (seen.insert(name).second) names.push_back(std::move(name));
    };
    while (!rest.empty()) {
        size_t end = rest.find('/');
        std::string name(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        add(name);
        for (int i = 0; i < copies; ++i) add(name + std::to_string(i));
    }

    const std::vector<dos::DosName> dosNames = dos::MakeDosNames(names);
    fuzz::Check(dosNames.size() == names.size(), "one DOS name per host name");
    std::set<std::string> taken;
    for (const dos::DosName& name : dosNames) {
        fuzz::Check(ValidStoredName(name), "every DOS name is a valid 8.3 name");
        fuzz::Check(taken.insert(name.Str()).second, "no two entries share a DOS name");
    }

    // The folder listed again, in another order.
    std::vector<size_t> places(names.size());
    for (size_t i = 0; i < places.size(); ++i) places[i] = i;
    if (order & 1) std::reverse(places.begin(), places.end());
    if (!places.empty())
        std::rotate(places.begin(),
                    places.begin() + static_cast<std::ptrdiff_t>(order % places.size()),
                    places.end());
    std::vector<std::string> again;
    again.reserve(places.size());
    for (size_t p : places) again.push_back(names[p]);
    const std::vector<dos::DosName> againNames = dos::MakeDosNames(again);
    for (size_t i = 0; i < places.size(); ++i)
        fuzz::Check(againNames[i].View() == dosNames[places[i]].View(),
                    "an entry keeps its DOS name when the folder is listed again");
    return 0;
}
