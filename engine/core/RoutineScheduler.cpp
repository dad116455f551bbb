/*
 * Runs timed routines by keeping their coroutine handles in reusable slots and their pending waits
 * in lists. Start runs the first step; when a step suspends, its await files a wait, and the two
 * Resume passes, called once per frame, continue what is due. Ids carry a generation, so waits of
 * ended routines are recognised as stale and dropped rather than searched for. Each slot is also
 * linked into a list on its host, through which all of the host's routines can be stopped.
 */
#include "engine/core/RoutineScheduler.h"

#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Frame times are sums of float steps; a wait that is due within this margin counts as due,
// so 30 steps of 1/60 s end a 0.5 s wait whichever way the sum rounded.
constexpr double kDueMargin = 1e-5;

}  // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
  for (Slot& slot : slots_)
    if (slot.handle) slot.handle.destroy();
}

Coroutine RoutineScheduler::Start(Behaviour& host, Routine routine) {
  if (!host.gameObject() || !host.gameObject()->activeInHierarchy()) {
    Debug::LogError("a routine cannot start on '" +
                    (host.gameObject() ? host.gameObject()->name : std::string("?")) +
                    "': the object is inactive");
    // The routine parameter still owns its coroutine and destroys it on return; the empty
    // Coroutine reads as done.
    return {};
  }
  int32_t index;
  if (freeSlot_ >= 0) {
    index = freeSlot_;
    freeSlot_ = slots_[index].nextFree;
  } else {
    index = static_cast<int32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.handle = routine.Release();
  slot.host = &host;
  slot.nextFree = -1;
  slot.waiter = {};
  slot.running = false;
  slot.stopped = false;
  RoutineId id{index, slot.generation};
  slot.handle.promise().id = id;
  LinkToHost(index);
  ++liveCount_;
  // The first step runs before Start returns, and may even finish the routine, in which case the
  // returned id is already stale.
  Resume(id);
  return Coroutine(id);
}

void RoutineScheduler::StopAllHostedBy(Behaviour& host) {
  for (int32_t index = host.routineHead_; index >= 0;) {
    // The next index is read first because ending a routine clears its links.
    int32_t next = slots_[index].nextOfHost;
    Stop(index);
    index = next;
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  std::swap(waits_, waitsInPass_);  // waits begun during the pass land in waits_ for later
  uint64_t frame = clock_.frameCount;
  for (const Wait& wait : waitsInPass_) {
    // This test must precede the condition, whose context lies in the coroutine frame and is gone
    // once the routine has ended.
    if (!IsLive(wait.id)) continue;
    bool due = false;
    // A wait begun in this frame, say in Update, is carried over: one filed in frame 10 is first
    // considered in frame 11.
    if (wait.frame < frame) {
      switch (wait.kind) {
        case WaitKind::Frame:
          due = true;
          break;
        case WaitKind::Seconds:
          // A 0.5 s wait begun at 2.0 is due at 2.499995, since 0.499995 plus the margin passes
          // 0.5.
          due = clock_.time - wait.start + kDueMargin >= wait.seconds;
          break;
        case WaitKind::Condition:
          due = wait.condition();
          break;
      }
    }
    if (due) {
      Resume(wait.id);
    } else {
      waits_.push_back(wait);
    }
  }
  waitsInPass_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
  // A routine that waits for the end of the frame again during this pass joins the fresh list and
  // runs in the next frame.
  std::swap(endOfFrame_, endOfFrameInPass_);
  for (RoutineId id : endOfFrameInPass_)
    if (IsLive(id)) Resume(id);
  endOfFrameInPass_.clear();
}

bool RoutineScheduler::IsLive(RoutineId id) const {
  // The generation tells a reused slot from the routine that held it before.
  return id.slot >= 0 && id.slot < static_cast<int32_t>(slots_.size()) &&
         slots_[id.slot].generation == id.generation && slots_[id.slot].handle;
}

void RoutineScheduler::WaitFrame(RoutineId id) {
  waits_.push_back({id, WaitKind::Frame, clock_.frameCount, 0, 0, {}});
}

void RoutineScheduler::WaitEndOfFrame(RoutineId id) {
  endOfFrame_.push_back(id);
}

void RoutineScheduler::WaitSeconds(RoutineId id, float seconds) {
  waits_.push_back({id, WaitKind::Seconds, clock_.frameCount, clock_.time, seconds, {}});
}

void RoutineScheduler::WaitCondition(RoutineId id, RoutineCondition condition) {
  waits_.push_back({id, WaitKind::Condition, clock_.frameCount, 0, 0, condition});
}

void RoutineScheduler::WaitRoutine(RoutineId id, RoutineId other) {
  // The awaited routine must be live; Coroutine::await_ready ensures it by not suspending on one
  // that is done.
  Slot& awaited = slots_[other.slot];
  assert(awaited.waiter.slot < 0 && "a routine can be awaited by one routine only");
  awaited.waiter = id;
}

void RoutineScheduler::Resume(RoutineId id) {
  Routine::Handle handle = slots_[id.slot].handle;
  // While this is set, Stop only marks the slot, because a coroutine must not be destroyed in the
  // middle of its own step.
  slots_[id.slot].running = true;
  handle.resume();
  // The step may have started routines, so the slot vector may have moved.
  Slot& slot = slots_[id.slot];
  slot.running = false;
  // A routine stopped during its step ends here even if it filed a new wait; the raised generation
  // makes that wait stale.
  if (handle.done() || slot.stopped) End(id.slot, !slot.stopped);
}

// Everything needed later is copied out and the slot is freed before the coroutine is destroyed,
// so destructors of its locals already find the id stale. The slot reference is not used after
// that point, since resumed code may grow the vector.
void RoutineScheduler::End(int32_t index, bool waiterNow) {
  Slot& slot = slots_[index];
  RoutineId waiter = slot.waiter;
  Routine::Handle handle = slot.handle;
  UnlinkFromHost(index);
  slot.handle = {};
  slot.host = nullptr;
  slot.waiter = {};
  ++slot.generation;
  slot.nextFree = freeSlot_;
  freeSlot_ = index;
  --liveCount_;
  handle.destroy();
  // This covers both having no waiter, with slot -1, and a waiter that has itself ended.
  if (!IsLive(waiter)) return;
  // A routine that ran to its end hands over to its waiter at once; one that was stopped
  // lets its waiter go on in the next frame, outside whatever code stopped it.
  if (waiterNow) {
    // Chains unwind at once: if A awaits B and B awaits C, the end of C resumes B, and if B then
    // ends, A follows.
    Resume(waiter);
  } else {
    WaitFrame(waiter);
  }
}

void RoutineScheduler::Stop(int32_t index) {
  Slot& slot = slots_[index];
  if (slot.running) {
    slot.stopped = true;
    return;
  }
  End(index, false);
}

void RoutineScheduler::LinkToHost(int32_t index) {
  Slot& slot = slots_[index];
  slot.prevOfHost = -1;
  // New routines go to the head of the list, so StopAllHostedBy reaches the latest one first.
  slot.nextOfHost = slot.host->routineHead_;
  if (slot.nextOfHost >= 0) slots_[slot.nextOfHost].prevOfHost = index;
  slot.host->routineHead_ = index;
}

void RoutineScheduler::UnlinkFromHost(int32_t index) {
  Slot& slot = slots_[index];
  // Without a predecessor the slot is the head, so the host's own pointer must move on; End
  // therefore unlinks before clearing the host.
  if (slot.prevOfHost >= 0) {
    slots_[slot.prevOfHost].nextOfHost = slot.nextOfHost;
  } else if (slot.host) {
    slot.host->routineHead_ = slot.nextOfHost;
  }
  if (slot.nextOfHost >= 0) slots_[slot.nextOfHost].prevOfHost = slot.prevOfHost;
  slot.prevOfHost = slot.nextOfHost = -1;
}

}  // namespace engine
