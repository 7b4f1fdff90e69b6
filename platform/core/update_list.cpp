// Insertion keeps the list sorted by creation order and shifts the walk's place when it lands
// behind it; removal only leaves a hole, so a walk's place never moves under it.
#include "platform/core/update_list.h"

#include <algorithm>

namespace engine {
namespace {

template <class Entries>
auto Find(Entries& entries, std::uint64_t order) {
  return std::lower_bound(entries.begin(), entries.end(), order,
                          [](const auto& e, std::uint64_t o) { return e.order < o; });
}

}  // namespace

void UpdateList::Insert(Behaviour& behaviour, std::uint64_t order) {
  auto at = Find(entries_, order);
  if (at != entries_.end() && at->order == order) {
    // Its own hole: listed again before the list was compacted.
    if (!at->behaviour) --holes_;
    at->behaviour = &behaviour;
    return;
  }
  const auto position = static_cast<std::size_t>(at - entries_.begin());
  entries_.insert(at, Entry{order, &behaviour});
  // Behind the walk's place: the entry being called moved up by one.
  if (walking_ && position <= cursor_) ++cursor_;
}

void UpdateList::Remove(std::uint64_t order) {
  auto at = Find(entries_, order);
  if (at == entries_.end() || at->order != order || !at->behaviour) return;
  at->behaviour = nullptr;
  ++holes_;
}

void UpdateList::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
  holes_ = 0;
}

}  // namespace engine
