// A cheap 64-bit fingerprint, folded value by value: the renderer takes one of what each drawn
// item emits (its placement, colours, textures, text) and compares it with the last frame's
// (platform/gles/DamageTracker.h). Values are taken by their bytes, so a float that changes by
// its last bit changes the fingerprint too.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

class Fingerprint {
 public:
  template <class T>
  Fingerprint& Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "fold the fields of a type with padding");
    AddBytes(&value, sizeof value);
    return *this;
  }
  Fingerprint& AddText(std::string_view text) {
    Add(text.size());
    AddBytes(text.data(), text.size());
    return *this;
  }
  uint64_t value() const { return hash_; }

 private:
  // FNV-1a, eight bytes at a time where it can.
  void AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, bytes += 8) {
      uint64_t word;
      std::memcpy(&word, bytes, 8);
      hash_ = (hash_ ^ word) * kPrime;
      hash_ ^= hash_ >> 29;
    }
    for (; size > 0; --size, ++bytes) hash_ = (hash_ ^ *bytes) * kPrime;
  }

  static constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
