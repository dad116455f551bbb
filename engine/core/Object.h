// The base of everything a scene holds (game objects and their components), and the weak
// handle Ref<T> through which objects refer to one another: a destroyed object reads as null.
// Instantiate relies on Ref's copy constructor to find and remap references inside a clone.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object;

namespace detail {

// Shared by an object and every Ref to it; outlives the object while Refs remain.
struct RefAnchor {
  Object* object = nullptr;
  uint32_t count = 0;
};

void Retain(RefAnchor* anchor);
void Release(RefAnchor* anchor);

// While a hierarchy is being cloned, every Ref constructed or destroyed is noted here so that
// the clone's references into its own hierarchy can be pointed at the copies afterwards.
struct RefRecorder {
  std::vector<RefAnchor**> slots;
  static RefRecorder* active;
  static void Note(RefAnchor** slot);
  static void Forget(RefAnchor** slot);
};

}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) : Object() {}  // a copy is a new object with no Refs to it yet
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // The anchor every Ref to this object shares; made on first use.
  detail::RefAnchor* anchor();

 private:
  detail::RefAnchor* anchor_ = nullptr;
};

template <class T>
class Ref {
 public:
  Ref() { detail::RefRecorder::Note(&anchor_); }
  Ref(std::nullptr_t) : Ref() {}
  Ref(T* object) : anchor_(object ? static_cast<Object*>(object)->anchor() : nullptr) {
    detail::Retain(anchor_);
    detail::RefRecorder::Note(&anchor_);
  }
  Ref(const Ref& other) : anchor_(other.anchor_) {
    detail::Retain(anchor_);
    detail::RefRecorder::Note(&anchor_);
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref& operator=(const Ref& other) {
    detail::Retain(other.anchor_);
    detail::Release(anchor_);
    anchor_ = other.anchor_;
    return *this;
  }
  ~Ref() {
    detail::RefRecorder::Forget(&anchor_);
    detail::Release(anchor_);
  }

  T* get() const { return anchor_ ? static_cast<T*>(anchor_->object) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  detail::RefAnchor* anchor_ = nullptr;
};

}  // namespace engine
