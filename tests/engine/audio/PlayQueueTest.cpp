// The lock-free hand-off of play requests: in order, nothing lost or repeated, a full ring
// refuses, and one producer thread with one consumer thread meet no torn request.

#include "engine/audio/PlayQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(PlayQueueTest, HandsOverInOrderAndRefusesWhenFull) {
  PlayQueue queue;
  PlayRequest request;
  EXPECT_FALSE(queue.Pop(request));
  for (uint32_t i = 0; i < PlayQueue::kCapacity; ++i)
    ASSERT_TRUE(queue.Push({nullptr, static_cast<float>(i)}));
  EXPECT_FALSE(queue.Push({nullptr, -1})) << "a full ring refuses";
  for (uint32_t i = 0; i < PlayQueue::kCapacity; ++i) {
    ASSERT_TRUE(queue.Pop(request));
    EXPECT_EQ(request.gain, static_cast<float>(i));
  }
  EXPECT_FALSE(queue.Pop(request));
  EXPECT_TRUE(queue.Push({nullptr, 7})) << "room again once popped, across the wrap";
}

TEST(PlayQueueTest, OneProducerAndOneConsumerThreadPassEveryRequestOnceInOrder) {
  constexpr int kRequests = 200000;
  PlayQueue queue;
  std::thread producer([&queue] {
    for (int i = 0; i < kRequests;)
      if (queue.Push({nullptr, static_cast<float>(i)})) ++i;
  });
  int next = 0;
  bool inOrder = true;
  PlayRequest request;
  while (next < kRequests) {
    if (!queue.Pop(request)) continue;
    inOrder = inOrder && request.gain == static_cast<float>(next);
    ++next;
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_FALSE(queue.Pop(request)) << "nothing more than was pushed";
}

}  // namespace
}  // namespace engine
