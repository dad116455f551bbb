#include "collector/SeqSet.h"

#include <gtest/gtest.h>

namespace collector {
namespace {

using Ranges = std::vector<std::pair<int64_t, int64_t>>;

TEST(SeqSetTest, KeepsWhatItHoldsAsFewRangesInAnyOrder) {
  const struct {
    std::vector<int64_t> inserted;
    Ranges ranges;
  } cases[] = {
      {{1, 2, 3}, {{1, 3}}},
      {{3, 2, 1}, {{1, 3}}},
      {{1, 3, 2}, {{1, 3}}},
      {{5, 1, 9, 2, 8, 2}, {{1, 2}, {5, 5}, {8, 9}}},
      {{9223372036854775807, 9223372036854775806}, {{9223372036854775806, 9223372036854775807}}},
  };
  for (const auto& c : cases) {
    SeqSet set;
    for (int64_t seq : c.inserted) set.Insert(seq);
    EXPECT_EQ(set.Ranges(), c.ranges);
    for (int64_t seq : c.inserted) EXPECT_TRUE(set.Contains(seq)) << seq;
  }
  SeqSet gaps;
  for (int64_t seq : {2, 4, 6}) gaps.Insert(seq);
  for (int64_t seq : {1, 3, 5, 7}) EXPECT_FALSE(gaps.Contains(seq)) << seq;
}

}  // namespace
}  // namespace collector
