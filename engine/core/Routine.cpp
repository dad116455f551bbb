/*
 * Passes each wait on to the current engine's scheduler under the id in the waiting routine's
 * promise, which must therefore be set before the routine's first step.
 */
#include "engine/core/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/core/EngineParts.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace {

RoutineScheduler& Scheduler() {
  return *EngineParts::Current().routines;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  // An exception does not leave a routine: the program ends here.
  std::fputs("error: a timed routine threw an exception\n", stderr);
  std::terminate();
}

bool Coroutine::done() const {
  return !Scheduler().IsLive(id_);
}

void Coroutine::await_suspend(Routine::Handle waiting) const {
  Scheduler().WaitRoutine(waiting.promise().id, id_);
}

void WaitForFrame::await_suspend(Routine::Handle waiting) const {
  Scheduler().WaitFrame(waiting.promise().id);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle waiting) const {
  Scheduler().WaitEndOfFrame(waiting.promise().id);
}

void WaitForSeconds::await_suspend(Routine::Handle waiting) const {
  Scheduler().WaitSeconds(waiting.promise().id, seconds);
}

// For WaitUntil, `context` points at the awaitable in the suspended routine's own frame, so the
// condition must not be tested once that frame is destroyed.
void SuspendUntil(Routine::Handle waiting, RoutineCondition condition) {
  Scheduler().WaitCondition(waiting.promise().id, condition);
}

}  // namespace engine
