// The list of components a System walks each frame (animators, audio sources, particle systems).
// Components add themselves when enabled and leave when disabled, which can happen from inside
// the walk (an animation event that deactivates an object): a removal leaves a hole that is closed
// after the walk, and an addition joins the walk of the next frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
  void Add(T& item) {
    if (std::find(items_.begin(), items_.end(), &item) == items_.end()) items_.push_back(&item);
  }
  void Remove(T& item) {
    auto it = std::find(items_.begin(), items_.end(), &item);
    if (it == items_.end()) return;
    if (walking_ > 0) {
      *it = nullptr;
      holes_ = true;
    } else {
      items_.erase(it);
    }
  }
  bool Contains(const T& item) const {
    return std::find(items_.begin(), items_.end(), &item) != items_.end();
  }
  std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](T* p) { return p != nullptr; }));
  }

  // Calls f for each item present when the walk began and still present when its turn comes.
  template <class F>
  void ForEach(F&& f) {
    ++walking_;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (T* item = items_[i]) f(*item);
    if (--walking_ == 0 && holes_) {
      std::erase(items_, nullptr);
      holes_ = false;
    }
  }

private:
  std::vector<T*> items_;
  int walking_ = 0;
  bool holes_ = false;
};

}  // namespace engine
