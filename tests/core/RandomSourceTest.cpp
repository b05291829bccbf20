/*
 * Checks that RandomPermutation fills a vector of each size, even one prefilled with -7, with
 * every index from zero up exactly once, and that resetting the shared instance to the same fixed
 * seed gives the same order.
 */
#include "core/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

TEST(RandomPermutation, OrdersEveryIndexOnceAndRepeatsWithTheSeed) {
    RandomSource& random = RandomSource::Instance();
    for (const int size : {0, 1, 2, 5, 100}) {
        random.SetFixedSeed(11);
        std::vector<qint32> first(static_cast<size_t>(size), -7);
        random.RandomPermutation(first);
        std::vector<qint32> sorted = first;
        std::sort(sorted.begin(), sorted.end());
        std::vector<qint32> expected(static_cast<size_t>(size));
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(sorted, expected) << size;

        random.SetFixedSeed(11);
        std::vector<qint32> again(static_cast<size_t>(size));
        random.RandomPermutation(again);
        EXPECT_EQ(again, first) << "the same seed, the same order";
    }
    // The instance is shared, so the fixed seed is cleared here to keep later tests from
    // inheriting it.
    random.ClearFixedSeed();
}

} // namespace
