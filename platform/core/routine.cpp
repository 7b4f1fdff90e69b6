/*
 * Runs timed routines as tasks, each a chain of coroutine frames in which the outer ones await the
 * inner. Start runs a routine to its first suspension; an awaitable records the wait through
 * Suspend and makes its frame the task's leaf. ResumeDue and ResumeEndOfFrame resume leaves whose
 * waits are over, and a finished inner routine queues the one awaiting it, which Drain resumes in
 * the same frame. While a task executes, a stop or failure only marks it; AfterRun ends it once
 * its last resume has returned.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine_scheduler.h"

namespace engine {

// ---- Routine ----------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  // This object owns its frame and destroys it before taking another; without the check,
  // self-assignment would destroy the frame it keeps.
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Runs while the exception is being handled, so the bare throw rethrows it to get at its message.
// The failure marks the whole task: an awaiting routine is not resumed and cannot catch it.
void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log("Exception in routine: " + what);
  if (task) task->failed = true;
}

// Runs the inner routine at once. If it finishes here, false lets the outer one go on without the
// queue; true keeps the outer suspended, to be queued later or, after a failure or stop, destroyed
// with the task.
bool Routine::await_suspend(Handle outer) {
  RoutineTask* task = outer.promise().task;
  promise_type& inner = handle_.promise();
  inner.task = task;
  inner.continuation = outer;
  RoutineScheduler::Current().RunNested(*task, handle_);
  if (handle_.done()) return task->failed || task->stopRequested;  // finished at once: go on
  if (task->failed || task->stopRequested) return true;
  // Armed only now: an inner routine that finished during RunNested would otherwise queue the
  // outer one as well as let it go on.
  inner.continuationArmed = true;
  return true;
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuationArmed && p.task && !p.task->failed && !p.task->stopRequested)
    RoutineScheduler::Current().PushReady(*p.task, p.continuation);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().Suspend(h, WaitKind::NextFrame);
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().Suspend(h, WaitKind::GameSeconds, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().Suspend(h, WaitKind::RealSeconds, seconds);
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineScheduler::Current().Suspend(h, WaitKind::EndOfFrame);
}
void WaitUntil::await_suspend(Routine::Handle h) {
  h.promise().until = std::move(predicate);
  RoutineScheduler::Current().Suspend(h, WaitKind::Until);
}
void WaitWhile::await_suspend(Routine::Handle h) {
  // Negated, so the scheduler needs only one kind of predicate wait.
  h.promise().until = [p = std::move(predicate)] { return !p(); };
  RoutineScheduler::Current().Suspend(h, WaitKind::Until);
}

// ---- Scheduler --------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Current() {
  return Engine::Current().routines();
}

RoutineScheduler::~RoutineScheduler() {
  StopAll();
}

Coroutine RoutineScheduler::Start(Routine routine, const Behaviour* owner) {
  if (!routine.valid()) return {};
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->root = routine.Release();
  // Linked before the first resume, because Suspend and nested awaits find the task through the
  // promise.
  task->root.promise().task = task.get();
  task->owner = owner;
  if (owner) task->ownerLife = owner->liveness();
  RoutineTask& t = *task;
  tasks_.push_back(std::move(task));
  const Coroutine handle{t.id};
  // Holds off Cleanup, so t stays valid while the routine runs.
  ++passDepth_;
  Resume(t, t.root);
  Drain();
  --passDepth_;
  return handle;
}

void RoutineScheduler::Suspend(Routine::Handle h, WaitKind kind, double seconds) {
  Routine::promise_type& p = h.promise();
  p.wait = kind;
  p.waitFrame = time_.frameCount;
  // At time 2.0, a wait of 0.5 ends at 2.5.
  if (kind == WaitKind::GameSeconds) p.waitUntil = time_.time + seconds;
  if (kind == WaitKind::RealSeconds) p.waitUntil = time_.unscaledTime + seconds;
  if (p.task) {
    p.task->leaf = h;
    // Lets ResumeEndOfFrame tell waits begun during its own pass from earlier ones.
    p.task->suspendSeq = ++suspendSeq_;
  }
}

void RoutineScheduler::RunNested(RoutineTask& task, Routine::Handle inner) {
  ++task.executing;
  inner.resume();
  --task.executing;
}

void RoutineScheduler::PushReady(RoutineTask& task, Routine::Handle h) {
  task.leaf = h;
  h.promise().wait = WaitKind::None;
  ready_.emplace_back(&task, h);
}

void RoutineScheduler::Resume(RoutineTask& task, Routine::Handle h) {
  if (task.ended || task.stopRequested) return;
  h.promise().wait = WaitKind::None;
  ++task.executing;
  h.resume();
  --task.executing;
  AfterRun(task);
}

void RoutineScheduler::AfterRun(RoutineTask& task) {
  // A routine that stops itself still has frames on the stack; they are destroyed only when the
  // outermost resume has returned.
  if (task.executing > 0 || task.ended) return;
  if (task.failed || task.stopRequested || task.root.done()) End(task);
}

void RoutineScheduler::End(RoutineTask& task) {
  // Marked first: if a local's destructor calls Stop during the destroy below, it finds the task
  // ended and returns.
  task.ended = true;
  task.leaf = {};
  if (task.root) {
    // Destroying the root frame destroys the routines it awaits: they are locals of it.
    Routine::Handle root = task.root;
    task.root = {};
    root.destroy();
  }
}

void RoutineScheduler::Drain() {
  // A routine resumed by the loop may start another, which calls Drain again; the loop already
  // running takes whatever that queues.
  if (draining_) return;
  draining_ = true;
  while (!ready_.empty()) {
    auto [queued, h] = ready_.front();
    ready_.pop_front();
    RoutineTask& task = *queued;
    if (task.ended || task.stopRequested || task.leaf != h) continue;
    Resume(task, h);
  }
  draining_ = false;
}

bool RoutineScheduler::Due(const RoutineTask& t) const {
  if (t.ended || t.stopRequested || t.executing > 0 || !t.leaf) return false;
  const Routine::promise_type& p = t.leaf.promise();
  // A wait begun in frame 10 is first considered in frame 11, even one of zero seconds.
  if (p.waitFrame >= time_.frameCount) return false;
  // Waits compare against the clock with a little slack, so 5 frames of 0.1 s end a 0.5 s wait.
  constexpr double kSlack = 1e-6;
  switch (p.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::GameSeconds:
      return time_.time + kSlack >= p.waitUntil;
    case WaitKind::RealSeconds:
      return time_.unscaledTime + kSlack >= p.waitUntil;
    case WaitKind::Until:
      return p.until && p.until();
    case WaitKind::EndOfFrame:
    case WaitKind::None:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  ++passDepth_;
  // Tasks started during the pass are appended; they began waiting this frame and are not due.
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    // Asks the liveness record, not the owner pointer, since the owner may already be destroyed.
    if (t.owner && (t.ownerLife.expired() || !t.ownerLife.lock()->alive)) {
      Stop(Coroutine{t.id});
      continue;
    }
    if (!Due(t)) continue;
    Resume(t, t.leaf);
    Drain();
  }
  --passDepth_;
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++passDepth_;
  // If this is 7, a routine that waits for the end of frame again during the pass gets at least 8
  // and is left for the next pass.
  const std::uint64_t passStart = suspendSeq_;
  for (std::size_t i = 0; i < tasks_.size(); ++i) {
    RoutineTask& t = *tasks_[i];
    if (t.ended || t.stopRequested || t.executing > 0 || !t.leaf) continue;
    if (t.leaf.promise().wait != WaitKind::EndOfFrame || t.suspendSeq > passStart) continue;
    Resume(t, t.leaf);
    Drain();
  }
  --passDepth_;
}

void RoutineScheduler::Stop(Coroutine handle) {
  for (auto& t : tasks_) {
    if (t->id != handle.id) continue;
    if (t->ended) return;
    t->stopRequested = true;
    // Destroys a waiting task's frames right here; for an executing one this does nothing, and
    // Resume ends it later.
    AfterRun(*t);
    return;
  }
}

void RoutineScheduler::StopAllOf(const Behaviour* owner) {
  for (auto& t : tasks_)
    if (t->owner == owner && !t->ended) {
      t->stopRequested = true;
      AfterRun(*t);
    }
}

void RoutineScheduler::StopAll() {
  for (auto& t : tasks_)
    if (!t->ended) {
      t->stopRequested = true;
      AfterRun(*t);
    }
}

// Ids start at 1, so an empty handle matches no task; a task with a stop pending already counts as
// not running.
bool RoutineScheduler::IsRunning(Coroutine handle) const {
  for (const auto& t : tasks_)
    if (t->id == handle.id) return !t->ended && !t->stopRequested;
  return false;
}

std::size_t RoutineScheduler::runningCount() const {
  std::size_t n = 0;
  for (const auto& t : tasks_) n += !t->ended && !t->stopRequested;
  return n;
}

void RoutineScheduler::Cleanup() {
  // Passes hold references into tasks_, so nothing is erased until the outermost one has finished.
  if (passDepth_ > 0 || draining_ || !ready_.empty()) return;
  std::erase_if(tasks_, [](const auto& t) { return t->ended && t->executing == 0; });
}

// ---- Behaviour's face -------------------------------------------------------------------------

Coroutine Behaviour::StartCoroutine(Routine routine) {
  // On refusal the routine parameter still owns its frame and destroys it, so none of its body
  // runs.
  if (!gameObject().activeInHierarchy() || !IsAlive()) {
    Log("Coroutine couldn't be started because the game object '" + gameObject().name +
        "' is inactive!");
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), this);
}

void Behaviour::StopCoroutine(Coroutine handle) {
  Engine::Current().routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
  Engine::Current().routines().StopAllOf(this);
}

}  // namespace engine
