// The keyboard table itself: what a wrong row in it would break elsewhere.
#include "pc/bios_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

constexpr pc::ShiftKeys ShiftStates[] = {{}, {.shift = true}, {.ctrl = true}, {.alt = true}};

// A name looked up twice would find the first row only; a key without a
// plain pair would give nothing at all.
TEST(BiosKeys, EachNameOnceAndEachKeyGivesAPairPlain) {
    std::set<std::string_view> names;
    for (const pc::BiosKey& key : pc::BiosKeys) {
        EXPECT_TRUE(names.insert(key.name).second) << "twice: " << key.name;
        EXPECT_NE(key.plain.scan, 0) << key.name;
        EXPECT_EQ(pc::FindBiosKey(key.name), &key) << key.name;
    }
    EXPECT_EQ(pc::FindBiosKey("PageUp"), nullptr);
}

// A program tells extended keys apart by scan code alone (character 0):
// two keys giving the same one would be one key to it.
TEST(BiosKeys, EachExtendedScanCodeIsOneKeys) {
    std::map<int, std::string> owner;
    for (const pc::BiosKey& key : pc::BiosKeys) {
        for (pc::ShiftKeys held : ShiftStates) {
            pc::KeyPair pair = pc::BiosKeyPair(key, held);
            if (pair.ch != 0) continue;
            auto [it, fresh] = owner.emplace(pair.scan, std::string(key.name));
            EXPECT_TRUE(fresh || it->second == key.name)
                << "scan " << std::hex << int(pair.scan) << ": " << it->second << " and "
                << key.name;
        }
    }
}

// Every printable character is on one key, plain or with Shift, and types
// itself with that key's scan code.
TEST(BiosKeys, EachPrintableCharacterIsOnOneKey) {
    for (int c = 0x20; c < 0x7F; ++c) {
        int keys = 0;
        uint8_t scan = 0;
        for (const pc::BiosKey& key : pc::BiosKeys) {
            for (pc::KeyPair pair : {key.plain, key.shift}) {
                if (pair.ch != c) continue;
                ++keys;
                scan = pair.scan;
            }
        }
        EXPECT_EQ(keys, 1) << "'" << char(c) << "'";
        pc::KeyPair typed = pc::AsciiKeyPair(static_cast<uint8_t>(c));
        EXPECT_EQ(int(typed.ch), c);
        EXPECT_EQ(int(typed.scan), int(scan)) << "'" << char(c) << "'";
    }
}

}  // namespace
