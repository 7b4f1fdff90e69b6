// The answers a service stand-in gives in a later frame, as the device's services answer: each
// waits its own number of frames (at least one), and the due ones are taken out before they are
// given, so that an answer may ask for the next, which then waits its own frames.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class LaterAnswers {
public:
  void Add(T answer, int frames) {
    waiting_.push_back({std::move(answer), frames < 1 ? 1 : frames});
  }

  // One frame has passed: the answers due now, in the order they were added.
  std::vector<T> TakeDue() {
    std::vector<T> due;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (--it->framesLeft > 0) {
        ++it;
        continue;
      }
      due.push_back(std::move(it->answer));
      it = waiting_.erase(it);
    }
    return due;
  }

  std::size_t size() const { return waiting_.size(); }

private:
  struct Waiting {
    T answer;
    int framesLeft = 1;
  };
  std::vector<Waiting> waiting_;
};

}  // namespace engine
