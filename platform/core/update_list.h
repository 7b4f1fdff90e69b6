// The behaviours one frame hook (FixedUpdate, Update or LateUpdate) calls, in creation order.
// The engine lists a behaviour only while it is started and enabled on an active object, and
// only for the hooks its class overrides, so a frame touches no other behaviour at all.
//
// Changes during a walk read as in a walk over every behaviour that checks each one when its
// turn comes: a removal leaves a hole, closed when the walk ends; a behaviour listed again ahead
// of the walk's place is reached in this walk, one behind it only in the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/fwd.h"

namespace engine {

class UpdateList {
public:
  // order: the behaviour's place in creation order, unique and never reused.
  void Insert(Behaviour& behaviour, std::uint64_t order);
  void Remove(std::uint64_t order);
  std::size_t size() const { return entries_.size() - holes_; }

  // Calls f for each listed behaviour in order, including those listed during the walk ahead of
  // its place.
  template <class F>
  void Walk(F&& f) {
    HL_CHECK_OR_RETURN(!walking_, "An update list was walked again from inside its own walk");
    walking_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
      if (Behaviour* b = entries_[cursor_].behaviour) f(*b);
    walking_ = false;
    if (holes_ > 0) Compact();
  }

private:
  struct Entry {
    std::uint64_t order = 0;
    Behaviour* behaviour = nullptr;  // null: a hole, which keeps its order so the list stays sorted
  };
  void Compact();

  std::vector<Entry> entries_;  // sorted by order
  std::size_t holes_ = 0;
  std::size_t cursor_ = 0;  // the entry being called while walking
  bool walking_ = false;
};

}  // namespace engine
