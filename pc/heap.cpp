/*
 * Hands out host memory against a byte budget, with a header placed just before the bytes each
 * caller gets. The headers form a list in allocation order with rising serials, so a mark is only
 * a number to compare with. The budget counts requested sizes alone, not the headers.
 */
#include "pc/heap.h"

#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

// The header's size is a multiple of 16, so the caller's bytes after it keep the raw block's
// 16-byte alignment.
struct alignas(16) Block {
    Block* prev;
    Block* next;
    uint64_t serial;
    int64_t size;
};

struct HeapState {
    int64_t budget = 0;
    int64_t used = 0;
    uint64_t nextSerial = 1;
    Block* head = nullptr;
    Block* tail = nullptr;
};

HeapState heap;

Block* HeaderOf(void* p) {
    return reinterpret_cast<Block*>(static_cast<char*>(p) - sizeof(Block));
}

void Unlink(Block* b) {
    if (b->prev)
        b->prev->next = b->next;
    else
        heap.head = b->next;
    if (b->next)
        b->next->prev = b->prev;
    else
        heap.tail = b->prev;
    heap.used -= b->size;
    std::free(b);
}

}  // namespace

void StartHeap(int64_t budgetBytes) {
    FreeAll();
    heap.budget = budgetBytes < 0 ? 0 : budgetBytes;
    heap.nextSerial = 1;
}

int64_t HeapBudget() {
    return heap.budget;
}
int64_t HeapUsed() {
    return heap.used;
}
int64_t MaxAvail() {
    return heap.budget - heap.used;
}
int64_t MemAvail() {
    return heap.budget - heap.used;
}

namespace {

void* Allocate(int64_t size, bool zeroed) {
    // A size of 0 passes and still gets a header, a serial and a place in the list.
    if (size < 0 || size > MaxAvail()) return nullptr;
    const size_t bytes = sizeof(Block) + static_cast<size_t>(size);
    void* raw = zeroed ? std::calloc(1, bytes) : std::malloc(bytes);
    if (!raw) return nullptr;
    Block* b = static_cast<Block*>(raw);
    b->prev = heap.tail;
    b->next = nullptr;
    b->serial = heap.nextSerial++;
    b->size = size;
    if (heap.tail)
        heap.tail->next = b;
    else
        heap.head = b;
    heap.tail = b;
    heap.used += size;
    return static_cast<char*>(raw) + sizeof(Block);
}

}  // namespace

void* GetMem(int64_t size) {
    return Allocate(size, true);
}

void* GetMemUncleared(int64_t size) {
    return Allocate(size, false);
}

void FreeMem(void* block) {
    if (!block) return;
    Unlink(HeaderOf(block));
}

// After three allocations from a fresh start the mark is 4, so Release keeps serials 1 to 3.
HeapMark Mark() {
    return heap.nextSerial;
}

void Release(HeapMark mark) {
    Block* b = heap.head;
    while (b) {
        // Unlink frees b, so its successor is read first.
        Block* next = b->next;
        if (b->serial >= mark) Unlink(b);
        b = next;
    }
}

void FreeAll() {
    while (heap.head) Unlink(heap.head);
    heap.used = 0;
}

}  // namespace pc
