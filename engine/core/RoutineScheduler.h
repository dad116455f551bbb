// The engine's scheduler of timed routines: starts them on a host, keeps the waits of every
// suspended routine and resumes them at the frame's routine pass or at its end. One per Engine;
// awaitables reach it through the current engine.
#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class FrameClock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the first step inside the call. A host whose object is inactive starts nothing.
  Coroutine Start(Behaviour& host, Routine routine);
  // Ends every routine the host runs (its object was deactivated or destroyed).
  void StopAllHostedBy(Behaviour& host);

  // Frame pass 5: routines waiting on a frame, seconds or a condition.
  void ResumeFrameWaits();
  // Frame pass 8: routines waiting for the end of the frame.
  void ResumeEndOfFrame();

  bool IsLive(RoutineId id) const;
  int liveCount() const { return liveCount_; }

  // Called by the awaitables of Routine.h.
  void WaitFrame(RoutineId id);
  void WaitEndOfFrame(RoutineId id);
  void WaitSeconds(RoutineId id, float seconds);
  void WaitCondition(RoutineId id, RoutineCondition condition);
  void WaitRoutine(RoutineId id, RoutineId other);

 private:
  enum class WaitKind : uint8_t { Frame, Seconds, Condition };
  struct Wait {
    RoutineId id;
    WaitKind kind;
    uint64_t frame;  // frame in which the wait began; it never ends in that frame
    double start;
    float seconds;
    RoutineCondition condition;
  };
  struct Slot {
    Routine::Handle handle;
    Behaviour* host = nullptr;
    uint32_t generation = 0;
    int32_t prevOfHost = -1, nextOfHost = -1;  // the host's routines, a linked list
    int32_t nextFree = -1;
    RoutineId waiter;  // a routine waiting for this one to end
    bool running = false;
    bool stopped = false;  // stopped while running; ended once it suspends
  };

  void Resume(RoutineId id);
  void End(int32_t slot, bool waiterNow);
  void Stop(int32_t slot);
  void LinkToHost(int32_t slot);
  void UnlinkFromHost(int32_t slot);

  const FrameClock& clock_;
  std::vector<Slot> slots_;
  int32_t freeSlot_ = -1;
  int liveCount_ = 0;
  std::vector<Wait> waits_, waitsInPass_;
  std::vector<RoutineId> endOfFrame_, endOfFrameInPass_;
};

}  // namespace engine
