// One event of the touch service — touch start, touch down, touch up or swipe end — and the
// handlers registered for it. Handlers run in registration order. A delivery reaches exactly
// the handlers registered when it began: one removed during it still gets it, one added
// during it does not. The same handler registered twice runs twice; Unsubscribe removes one
// registration, and removing one that is not registered does nothing. A delivery allocates
// nothing, however many handlers there are.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Gesture;

class GestureEvent {
 public:
  using Handler = std::function<void(const Gesture&)>;
  // Names one registration, for Unsubscribe.
  struct Handle {
    uint64_t id = 0;
  };

  GestureEvent() = default;
  GestureEvent(const GestureEvent&) = delete;
  GestureEvent& operator=(const GestureEvent&) = delete;

  Handle Subscribe(Handler handler);
  // A member function of `owner`, removed again by the same pair. When the owner is a scene
  // object and is destroyed while still registered, its registrations are skipped and dropped.
  template <class T, class M>
  Handle Subscribe(T* owner, void (M::*method)(const Gesture&));

  void Unsubscribe(Handle handle);
  // Removes the latest registration of this pair.
  template <class T, class M>
  void Unsubscribe(T* owner, void (M::*method)(const Gesture&));

  // Registrations in force; those removed during a delivery no longer count.
  int count() const;

 private:
  friend class TouchService;

  struct Dummy {};
  // The bytes of a member-function pointer, for calling it back and for identity.
  struct MethodKey {
    alignas(void*) unsigned char bytes[sizeof(void(Dummy::*)(const Gesture&))] = {};
  };
  using Thunk = void (*)(void* owner, const MethodKey& key, const Gesture& gesture);

  // Keeps a scene object's anchor alive so a destroyed owner can be told from a live one.
  class AnchorHold {
   public:
    AnchorHold() = default;
    explicit AnchorHold(detail::RefAnchor* anchor) : anchor_(anchor) { detail::Retain(anchor_); }
    AnchorHold(const AnchorHold& other) : anchor_(other.anchor_) { detail::Retain(anchor_); }
    AnchorHold(AnchorHold&& other) noexcept : anchor_(std::exchange(other.anchor_, nullptr)) {}
    AnchorHold& operator=(AnchorHold other) noexcept {
      std::swap(anchor_, other.anchor_);
      return *this;
    }
    ~AnchorHold() { detail::Release(anchor_); }
    bool gone() const { return anchor_ && !anchor_->object; }

   private:
    detail::RefAnchor* anchor_ = nullptr;
  };

  struct Entry {
    uint64_t id = 0;
    void* owner = nullptr;  // null for a plain handler
    Thunk thunk = nullptr;
    MethodKey key;
    Handler handler;
    AnchorHold anchor;
    bool removed = false;  // during a delivery only; compacted at its end

    bool Is(const void* o, Thunk t, const MethodKey& k) const {
      return owner == o && thunk == t && std::memcmp(key.bytes, k.bytes, sizeof k.bytes) == 0;
    }
  };

  template <class M>
  static void CallMember(void* owner, const MethodKey& key, const Gesture& gesture) {
    void (M::*method)(const Gesture&);
    std::memcpy(&method, key.bytes, sizeof method);
    (static_cast<M*>(owner)->*method)(gesture);
  }
  template <class M>
  static MethodKey KeyOf(void (M::*method)(const Gesture&)) {
    static_assert(sizeof method <= sizeof(MethodKey::bytes), "unusual member pointer");
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof method);
    return key;
  }

  Handle Add(Entry entry);
  void RemoveLatest(const void* owner, Thunk thunk, const MethodKey& key);
  // Removes entries_[index]: at once, or by marking it when a delivery is running.
  void RemoveAt(size_t index);
  // Called by the touch service only.
  void Raise(const Gesture& gesture);

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added during a delivery; they join entries_ when it ends
  uint64_t nextId_ = 1;
  int marked_ = 0;  // entries_ marked removed during the running delivery
  bool delivering_ = false;
};

template <class T, class M>
GestureEvent::Handle GestureEvent::Subscribe(T* owner, void (M::*method)(const Gesture&)) {
  static_assert(std::is_base_of_v<M, T>, "the method must belong to the owner's class");
  Entry entry;
  M* self = owner;
  entry.owner = self;
  entry.thunk = &CallMember<M>;
  entry.key = KeyOf(method);
  if constexpr (std::is_base_of_v<Object, T>)
    entry.anchor = AnchorHold(static_cast<Object*>(owner)->anchor());
  return Add(std::move(entry));
}

template <class T, class M>
void GestureEvent::Unsubscribe(T* owner, void (M::*method)(const Gesture&)) {
  M* self = owner;
  RemoveLatest(self, &CallMember<M>, KeyOf(method));
}

}  // namespace engine
