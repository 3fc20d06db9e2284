// The names of the two big folders the alias numbering is measured and
// pinned on, 32767 each (scripts/lumidir_vs_ls.sh makes the same folders).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

// file00001.txt .. file32767.txt: 33 prefixes of six characters compete
// for the shorter aliases FILE0~nn, FILE~nnn, FIL~nnnn and FI~nnnnn.
inline std::vector<std::string> NumberedFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 32767; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%05d.txt", i);
        names.emplace_back(name);
    }
    return names;
}

// 32767 long names of eight words, accented ones among them, with five
// extensions, and a plain name of the form an alias has every 101st.
inline std::vector<std::string> MixedFiles() {
    // One accented word composed (NFC), one decomposed (NFD), as Linux and
    // macOS tools write them.
    const char* const words[] = {"my-company-logo",
                                 "Report final",
                                 "datafile",
                                 "\xC3\x9Cn\xC3\xAF"
                                 "c\xC3\xB6"
                                 "d\xC3\xA9",
                                 "r\xC3\xA9sum\xC3\xA9",
                                 "photo",
                                 "U\xCC\x88"
                                 "bersicht der Logos",
                                 "a b"};
    const char* const extensions[] = {".gif", ".jpeg", ".txt", "", ".tar.gz"};
    std::vector<std::string> names;
    for (int i = 1; i <= 32767; ++i) {
        std::string name;
        if (i % 101 == 0) {
            name = "PHOT~" + std::to_string(i / 101) + ".JPE";
        } else {
            name = words[i % 8];
            name += i % 3 == 0 ? " " : "_";
            name += std::to_string(i);
            name += extensions[i % 5];
        }
        names.push_back(name);
    }
    return names;
}

}  // namespace testsupport
