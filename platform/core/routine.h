// Timed routines: C++20 coroutines that the engine advances once per frame.
//
//   engine::Routine Blink(Image& img) {
//     img.SetEnabled(false);
//     co_await engine::WaitForSeconds{0.5f};   // game time
//     img.SetEnabled(true);
//   }
//
// A Routine does nothing until it is started (Behaviour::StartCoroutine, which runs it at once up
// to its first suspension) or awaited by another routine (which runs it at once in the same way
// and resumes when it has finished, in the same frame). Nothing here returns a coroutine handle
// from await_suspend: the scheduler resumes from a ready queue, which the browser toolchain needs.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/coroutine.h"
#include "platform/core/fwd.h"

namespace engine {

// Identifies a started routine; empty when starting failed.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(Coroutine, Coroutine) = default;
};

enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until };

class [[nodiscard]] Routine {
public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineTask* task = nullptr;
    Handle continuation;             // the routine awaiting this one, if any
    bool continuationArmed = false;  // the awaiting routine is suspended and must be resumed
    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;  // frame in which the wait began
    double waitUntil = 0.0;       // clock value (game or real) at which the wait ends
    std::function<bool()> until;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return done(); }
  bool await_suspend(Handle outer);
  void await_resume() const noexcept {}

private:
  Handle handle_;
};

// Awaitables. Each resumes no earlier than the next frame, except WaitForEndOfFrame, which resumes
// after rendering of the current frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Counts real time: runs while the time scale is 0.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked once per frame, after the behaviours' updates.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
