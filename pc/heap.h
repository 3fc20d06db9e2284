// The program's heap budget in DOS byte counts (a file entry is 32 bytes, a
// screen copy ScreenLines x 160). The memory comes from the host; the budget
// makes the programs' memory checks real.
#pragma once

#include <cstdint>

namespace pc {

using HeapMark = uint64_t;

void StartHeap(int64_t budgetBytes);
int64_t HeapBudget();
int64_t HeapUsed();
// The largest block that can be allocated now.
int64_t MaxAvail();
int64_t MemAvail();
// A zeroed block, or nullptr when it does not fit the budget.
void* GetMem(int64_t size);
// The same without the zeroing, for a buffer whose user writes every byte
// before reading it (zeroing 64000 bytes would cost more than a small
// picture's whole decode).
void* GetMemUncleared(int64_t size);
void FreeMem(void* block);
// Release frees every block allocated after the mark was taken.
HeapMark Mark();
void Release(HeapMark mark);
// Frees everything (used at start-up to begin afresh).
void FreeAll();

}  // namespace pc
