/*
 * Holds the out-of-line parts of the two hash tables: sizing, growing, and reading taken alias
 * numbers out of names. Sizes stay powers of two, because probing masks the hash instead of
 * dividing.
 */
#include "dos/name_tables.h"

namespace dos {

size_t TableSize(size_t count) {
    // A count of 9 needs 18 slots and gets 32.
    size_t size = 16;
    while (size < 2 * count) size *= 2;
    return size;
}

void NameTable::Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.place == 0) continue;
        // Hashed again from the name, as the slot keeps only the upper half of the hash.
        size_t at = HashName(names_[slot.place - 1]) & mask;
        while (slots_[at].place != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

uint32_t TakenNumbers::Stem(std::string_view prefix, std::string_view ext) {
    std::string key(prefix);
    key += '.';
    key += ext;
    bool added = false;
    const uint32_t stem = ids_.Place(key, added);
    // Keeps stems_ in step with ids_, so a stem's place indexes both.
    if (added) stems_.emplace_back();
    return stem;
}

void TakenNumbers::TakeName(std::string_view name, const std::array<bool, 256>* firsts) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (dot != std::string_view::npos && ext.empty()) return;
    size_t tilde = base.rfind('~');
    if (tilde == std::string_view::npos) return;
    if (firsts && tilde > 0 && !(*firsts)[static_cast<uint8_t>(base.front())]) return;
    std::string_view digits = base.substr(tilde + 1);
    // At most nine digits, so neither number nor number + 1 overflows an int. "FILE~12.TXT" takes
    // 12 in the stem of "FILE" and "TXT".
    if (digits.empty() || digits.size() > 9 || digits.front() == '0') return;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return;
        number = number * 10 + (c - '0');
    }
    Take(Stem(base.substr(0, tilde), ext), number);
}

void TakenNumbers::TakeFar(uint32_t stem, int number) {
    // Known looks in the spill table only for stems marked here.
    stems_[stem].spilled = true;
    const uint64_t key = SpillKey(stem, number);
    SpillSlot(key) = {key, number + 1};
    // Staying at most half full guarantees the empty slot that ends a probe.
    if (2 * ++spillUsed_ > spill_.size()) GrowSpill();
}

void TakenNumbers::GrowSpill() {
    std::vector<Spill> old(spill_.size() * 2);
    old.swap(spill_);
    for (const Spill& slot : old)
        if (slot.key != 0) SpillSlot(slot.key) = slot;
}

}  // namespace dos
