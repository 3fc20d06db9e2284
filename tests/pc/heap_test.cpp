/*
 * Checks a heap with a fixed byte budget: GetMem takes from it, FreeMem gives back one block, and
 * Release gives back what was taken since a Mark. StartHeap sets the budget and begins anew, so
 * each test calls it first.
 */
#include "pc/heap.h"

#include <gtest/gtest.h>

namespace {

TEST(Heap, BudgetCountsDosBytes) {
    pc::StartHeap(26000);
    EXPECT_EQ(pc::MaxAvail(), 26000);
    void* screen = pc::GetMem(25 * 160);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(pc::MaxAvail(), 26000 - 4000);
    // One byte over the 22000 left: the request fails and must not change the budget.
    EXPECT_EQ(pc::GetMem(22001), nullptr) << "a block larger than what is left is refused";
    EXPECT_EQ(pc::MaxAvail(), 22000);
    void* rest = pc::GetMem(22000);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(pc::MaxAvail(), 0);
    // The older block goes first, so blocks need not be freed in reverse order.
    pc::FreeMem(screen);
    EXPECT_EQ(pc::MaxAvail(), 4000);
    pc::FreeMem(rest);
    EXPECT_EQ(pc::HeapUsed(), 0);
}

TEST(Heap, BlocksAreZeroedAndWritable) {
    pc::StartHeap(1000);
    auto* p = static_cast<unsigned char*>(pc::GetMem(100));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(p[i], 0);
    p[99] = 1;
    pc::FreeMem(p);
}

TEST(Heap, ReleaseFreesEverythingAfterTheMarkAndNothingBefore) {
    pc::StartHeap(100000);
    void* before = pc::GetMem(4000);
    pc::HeapMark listMark = pc::Mark();
    for (int i = 0; i < 100; ++i) ASSERT_NE(pc::GetMem(32), nullptr);
    pc::HeapMark inner = pc::Mark();
    for (int i = 0; i < 10; ++i) ASSERT_NE(pc::GetMem(32), nullptr);
    pc::Release(inner);
    // The ten inner blocks are gone, while the hundred between the two marks remain: 4000 + 3200 =
    // 7200.
    EXPECT_EQ(pc::HeapUsed(), 4000 + 100 * 32);
    pc::Release(listMark);
    EXPECT_EQ(pc::HeapUsed(), 4000);
    EXPECT_EQ(pc::MaxAvail(), 100000 - 4000);
    // A block freed by hand before the release is not freed twice.
    pc::HeapMark again = pc::Mark();
    void* a = pc::GetMem(10);
    void* b = pc::GetMem(20);
    pc::FreeMem(a);
    // Only b is still there to free; counting a again would bring the total below 4000.
    pc::Release(again);
    (void)b;
    EXPECT_EQ(pc::HeapUsed(), 4000);
    pc::FreeMem(before);
    EXPECT_EQ(pc::HeapUsed(), 0);
}

TEST(Heap, StartAfreshFreesOldBlocks) {
    pc::StartHeap(500);
    ASSERT_NE(pc::GetMem(400), nullptr);
    pc::StartHeap(500);
    EXPECT_EQ(pc::MaxAvail(), 500);
}

}  // namespace
