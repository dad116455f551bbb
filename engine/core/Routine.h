// Timed routines: C++20 coroutines that the frame loop steps. A routine function returns a
// Routine; Behaviour::StartCoroutine runs its first step at once and hands back a Coroutine,
// which another routine may co_await to wait for its end. The waits:
//
//   co_await WaitForFrame();          next step in the next frame's routine pass
//   co_await WaitForEndOfFrame();     next step at the end of this frame, after drawing
//   co_await WaitForSeconds(s);       next step in the first later frame at which s seconds
//                                     of scaled game time have passed since the wait began;
//                                     s <= 0 does not wait
//   co_await WaitUntil(condition);    tested once per frame, from the next frame on
//   co_await StartCoroutine(other);   next step as soon as `other` has ended; when `other`
//                                     is stopped rather than finishing, in the next frame
//
// Waits live in the routine's own frame, so waiting allocates nothing.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/CoroutineSupport.h"

namespace engine {

class Behaviour;
class RoutineScheduler;

// Names one started routine; stale once that routine has ended.
struct RoutineId {
  int32_t slot = -1;
  uint32_t generation = 0;
};

class Routine {
 public:
  struct promise_type {
    RoutineId id;  // set when the routine is started

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

// What Behaviour::StartCoroutine returns: co_await it to wait for that routine's end.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(RoutineId id) : id_(id) {}

  RoutineId id() const { return id_; }
  // Whether the routine has ended (or never started).
  bool done() const;

  bool await_ready() const { return done(); }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const {}

 private:
  RoutineId id_;
};

struct WaitForFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const {}
};

struct WaitForEndOfFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const {}
};

struct WaitForSeconds {
  explicit WaitForSeconds(float _seconds) : seconds(_seconds) {}
  float seconds;

  // No time to wait is no wait: a fade of length 0 costs no frames of its own.
  bool await_ready() const { return seconds <= 0; }
  void await_suspend(Routine::Handle waiting) const;
  void await_resume() const {}
};

// A condition the scheduler can test without knowing its type.
struct RoutineCondition {
  const void* context = nullptr;
  bool (*test)(const void*) = nullptr;
  bool operator()() const { return test(context); }
};

void SuspendUntil(Routine::Handle waiting, RoutineCondition condition);

// The condition must be trivially destructible (capture pointers or references, not
// handles or containers): g++ 12 destroys a co_await operand twice, which would release
// what the condition owns twice.
template <class Predicate>
struct WaitUntil {
  static_assert(std::is_trivially_destructible_v<Predicate>,
                "WaitUntil: capture by pointer or reference (g++ 12 destroys it twice)");
  explicit WaitUntil(Predicate _predicate) : predicate(static_cast<Predicate&&>(_predicate)) {}
  Predicate predicate;

  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle waiting) const {
    SuspendUntil(waiting,
                 {this, [](const void* self) {
                    return static_cast<bool>(static_cast<const WaitUntil*>(self)->predicate());
                  }});
  }
  void await_resume() const {}
};

}  // namespace engine
