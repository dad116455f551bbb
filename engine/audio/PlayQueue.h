// The hand-off of play requests from the game thread to the audio callback: a ring of fixed
// size with one producer (AudioMixer::Play) and one consumer (AudioMixer::Mix). Pushing and
// popping take no lock and allocate nothing; a full ring refuses the request.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace engine {

class AudioClip;

struct PlayRequest {
  const AudioClip* clip = nullptr;
  float gain = 1;
};

class PlayQueue {
 public:
  static constexpr uint32_t kCapacity = 64;  // a power of two

  // [Producer] False when the ring is full.
  bool Push(const PlayRequest& request) {
    const uint32_t tail = tail_.load(std::memory_order_relaxed);
    if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
    slots_[tail & (kCapacity - 1)] = request;
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

  // [Consumer] False when the ring is empty.
  bool Pop(PlayRequest& request) {
    const uint32_t head = head_.load(std::memory_order_relaxed);
    if (head == tail_.load(std::memory_order_acquire)) return false;
    request = slots_[head & (kCapacity - 1)];
    head_.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  static_assert((kCapacity & (kCapacity - 1)) == 0);
  static_assert(std::atomic<uint32_t>::is_always_lock_free);

  std::array<PlayRequest, kCapacity> slots_{};
  // Apart, so the two threads do not share a cache line for their counters.
  alignas(64) std::atomic<uint32_t> head_{0};  // next to pop; written by the consumer
  alignas(64) std::atomic<uint32_t> tail_{0};  // next to push; written by the producer
};

}  // namespace engine
