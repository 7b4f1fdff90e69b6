// The scheduler behind routines. One task per started routine; a task's leaf is the innermost
// routine it is suspended in. Continuations of finished inner routines go through a ready queue
// that is drained in a loop, so an awaiting routine resumes in the same frame without recursion.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace engine {

struct RoutineTask {
  std::uint64_t id = 0;
  Routine::Handle root;
  Routine::Handle leaf;
  const Behaviour* owner = nullptr;
  std::weak_ptr<detail::Liveness> ownerLife;
  int executing = 0;  // resumes in progress up the stack; frames are destroyed only at 0
  bool stopRequested = false;
  bool failed = false;
  bool ended = false;
  std::uint64_t suspendSeq = 0;
};

class RoutineScheduler {
public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();

  Coroutine Start(Routine routine, const Behaviour* owner);
  void Stop(Coroutine handle);
  void StopAllOf(const Behaviour* owner);
  void StopAll();
  bool IsRunning(Coroutine handle) const;
  std::size_t runningCount() const;

  void ResumeDue();         // frame step 6
  void ResumeEndOfFrame();  // frame step 9
  void Cleanup();           // drops ended tasks; only between passes

  // Used by the awaitables and the routine promise.
  void Suspend(Routine::Handle h, WaitKind kind, double seconds = 0.0);
  void RunNested(RoutineTask& task, Routine::Handle inner);
  void PushReady(RoutineTask& task, Routine::Handle h);
  static RoutineScheduler& Current();

private:
  void Resume(RoutineTask& task, Routine::Handle h);
  void AfterRun(RoutineTask& task);
  void End(RoutineTask& task);
  void Drain();
  bool Due(const RoutineTask& task) const;

  const TimeState& time_;
  std::vector<std::unique_ptr<RoutineTask>> tasks_;
  // Tasks are only dropped by Cleanup, which waits for an empty queue, so the pointers hold.
  std::deque<std::pair<RoutineTask*, Routine::Handle>> ready_;
  std::uint64_t nextId_ = 1;
  std::uint64_t suspendSeq_ = 0;
  bool draining_ = false;
  int passDepth_ = 0;
};

}  // namespace engine
