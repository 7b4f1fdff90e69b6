// Process-wide values of the game (play flags, the sound switch, static events, published
// instances). They survive scene reloads like any static, and each one registers itself so that
// a test can put every one of them back to its initial value, as a fresh process would have.
#pragma once

#include <functional>
#include <utility>

namespace engine {

namespace detail {
void RegisterProcessStatic(std::function<void()> reset);
}

// Puts every registered process-wide value back to its initial value.
void ResetProcessStatics();

template <class T>
class Static {
public:
  Static() : Static(T{}) {}
  template <class A, class... B>
  explicit Static(A&& first, B&&... rest) : value_(first, rest...) {
    detail::RegisterProcessStatic(
        [this, init = T(std::forward<A>(first), std::forward<B>(rest)...)] { value_ = init; });
  }
  Static(const Static&) = delete;
  Static& operator=(const Static&) = delete;

  Static& operator=(const T& v) {
    value_ = v;
    return *this;
  }
  operator T&() { return value_; }
  operator const T&() const { return value_; }
  T& get() { return value_; }
  const T& get() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

private:
  T value_;
};

}  // namespace engine
