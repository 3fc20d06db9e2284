// The hash tables the DOS names are given with: a table of names, each
// with its place in the order they came, and the alias numbers taken per
// stem. Both are open-addressed, without an allocation per entry: every
// directory search names its whole folder again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The low bits of a hash pick the slot, so every bit of the key must reach them.
inline uint64_t HashNumber(uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

inline uint64_t HashName(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return HashNumber(h);
}

// A power of two with room for `count` entries at most half full.
size_t TableSize(size_t count);

// Names, each with its place in the order they came: the names taken in a
// folder, the alias stems, the prefixes that share a counter. The table
// holds a part of each name's hash and its place, eight bytes a slot, so a
// probe rarely leaves the cache.
class NameTable {
  public:
    explicit NameTable(size_t expected = 0) : slots_(TableSize(expected)) {
        names_.reserve(expected);
    }

    // The name's place; `added` when it came now.
    uint32_t Place(std::string_view name, bool& added) {
        const uint64_t hash = HashName(name);
        Slot& slot = SlotOf(name, hash);
        added = slot.place == 0;
        if (!added) return slot.place - 1;
        names_.emplace_back(name);
        slot = {static_cast<uint32_t>(hash >> 32), static_cast<uint32_t>(names_.size())};
        if (2 * names_.size() > slots_.size()) Grow();
        return static_cast<uint32_t>(names_.size() - 1);
    }
    // False when the name is there already.
    bool Insert(std::string_view name) {
        bool added = false;
        Place(name, added);
        return added;
    }

  private:
    struct Slot {
        uint32_t tag = 0;    // the hash's upper half
        uint32_t place = 0;  // 1 + the name's index in names_; 0: empty
    };

    Slot& SlotOf(std::string_view name, uint64_t hash) {
        const size_t mask = slots_.size() - 1;
        const auto tag = static_cast<uint32_t>(hash >> 32);
        size_t at = hash & mask;
        while (slots_[at].place != 0 &&
               (slots_[at].tag != tag || names_[slots_[at].place - 1] != name))
            at = (at + 1) & mask;
        return slots_[at];
    }
    void Grow();

    std::vector<Slot> slots_;
    std::vector<std::string> names_;
};

// The alias numbers known to be taken, per stem: the characters an alias
// keeps before "~" and its extension. Prefixes cut shorter for longer
// numbers share a stem (FILE~100 is FILE00's and FILE01's alike), so what
// one name's search found taken is skipped by every other name of the stem.
// Each taken number leads to a larger one that may be free.
class TakenNumbers {
  public:
    // The spill table starts small: only numbers far from their stem's run go there.
    TakenNumbers() : spill_(TableSize(0)) {}

    uint32_t Stem(std::string_view prefix, std::string_view ext);
    // The first number from `number` on not known taken in the stem.
    int FirstFree(uint32_t stem, int number) {
        int free = number;
        while (const int* next = Known(stem, free)) free = *next;
        // The numbers passed on the way now lead straight to it.
        while (number != free) {
            int* next = Known(stem, number);
            number = *next;
            *next = free;
        }
        return free;
    }
    void Take(uint32_t stem, int number) {
        if (Known(stem, number)) return;
        Numbers& s = stems_[stem];
        if (s.next.empty()) s.first = number;
        const int64_t at = int64_t{number} - s.first;
        // A number far from the stem's run goes to the spill table, so a
        // name like A~9999999 cannot make a run of millions.
        if (at >= 0 && at < 2 * static_cast<int64_t>(s.next.size()) + 64) {
            if (static_cast<size_t>(at) >= s.next.size()) s.next.resize(at + 1);
            s.next[at] = number + 1;
            return;
        }
        TakeFar(stem, number);
    }
    // A name given already takes its number when it has an alias's form:
    // a base ending in "~" and a number without leading zero. With `firsts`,
    // only a stem that begins with one of those characters (or is empty).
    void TakeName(std::string_view name, const std::array<bool, 256>* firsts = nullptr);

  private:
    // A stem's run of numbers from `first`: next[k] for first + k, 0 when
    // not known taken.
    struct Numbers {
        int first = 0;
        std::vector<int> next;
        bool spilled = false;
    };
    struct Spill {
        uint64_t key = 0;  // 0: empty (numbers start at 1)
        int next = 0;
    };

    int* Known(uint32_t stem, int number) {
        Numbers& s = stems_[stem];
        const int64_t at = int64_t{number} - s.first;
        if (at >= 0 && static_cast<size_t>(at) < s.next.size() && s.next[at] != 0)
            return &s.next[at];
        if (!s.spilled) return nullptr;
        Spill& slot = SpillSlot(SpillKey(stem, number));
        return slot.key != 0 ? &slot.next : nullptr;
    }
    static uint64_t SpillKey(uint32_t stem, int number) {
        return uint64_t{stem} << 32 | static_cast<uint32_t>(number);
    }
    // The slot of the key, or the empty slot where it would go.
    Spill& SpillSlot(uint64_t key) {
        const size_t mask = spill_.size() - 1;
        size_t at = HashNumber(key) & mask;
        while (spill_[at].key != 0 && spill_[at].key != key) at = (at + 1) & mask;
        return spill_[at];
    }
    // Takes a number far from its stem's run, in the spill table.
    void TakeFar(uint32_t stem, int number);
    void GrowSpill();

    NameTable ids_;
    std::vector<Numbers> stems_;
    std::vector<Spill> spill_;
    size_t spillUsed_ = 0;
};

}  // namespace dos
