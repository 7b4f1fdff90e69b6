// The sequence timeline: children render in start order going forwards and in reverse order going
// backwards, so tweens of one value placed one after another each start from the value the one
// before left, even when a long frame jumps over several of them.
#include "platform/scene/tween_sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/tween_core.h"

namespace engine {
namespace detail {

// Handles kept elsewhere can let a child outlive the sequence, so its raw parent pointer is
// cleared here rather than left dangling.
SequenceCore::~SequenceCore() {
  for (Item& item : items_)
    if (item.tween) item.tween->parent = nullptr;
}

bool SequenceCore::TargetsAlive() const {
  if (!TweenCore::TargetsAlive()) return false;
  for (const Item& item : items_)
    if (item.tween && !item.tween->TargetsAlive()) return false;
  return true;
}

bool SequenceCore::Targets(const Object* object) const {
  if (TweenCore::Targets(object)) return true;
  for (const Item& item : items_)
    if (item.tween && item.tween->Targets(object)) return true;
  return false;
}

void SequenceCore::Deactivate() {
  active = false;
  for (Item& item : items_)
    if (item.tween) item.tween->Deactivate();
}

void SequenceCore::Release() {
  TweenCore::Release();
  for (Item& item : items_) {
    item.callback = nullptr;
    if (item.tween) item.tween->Release();
  }
}

bool SequenceCore::CanAdd(const char* operation) const {
  if (!active) return false;  // a finished sequence takes nothing, quietly: its handle is stale
  // A delay that has begun to run already counts as playing, even while started is still false.
  if (started || delayElapsed > 0.0 || nested) {
    Log(std::string("Sequence: ") + operation +
        " refused; a sequence is filled before it plays or joins another sequence");
    return false;
  }
  return true;
}

// The null test comes first because the later ones dereference the tween. Testing for the sequence
// itself is enough to rule out cycles: a sequence already inside another is nested, so CanAdd
// refuses before it could take in its own parent.
bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const {
  if (!CanAdd(operation)) return false;
  const char* why = nullptr;
  if (!tween)
    why = "an empty tween";
  else if (tween.get() == this)
    why = "the sequence itself";
  else if (!tween->active)
    why = "a tween that has ended";
  else if (tween->nested)
    why = "a tween that belongs to a sequence already";
  else if (tween->started || tween->delayElapsed > 0.0)
    why = "a tween that has started playing";
  if (!why) return true;
  Log(std::string("Sequence: ") + operation + " refused for " + why);
  return false;
}

void SequenceCore::InsertItem(Item item) {
  // After every item starting at the same time, so equal starts keep the order of adding.
  auto it = std::upper_bound(items_.begin(), items_.end(), item.at,
                             [](double at, const Item& other) { return at < other.at; });
  // An item lengthens the sequence only if it ends past the current end: with duration 1.0, an
  // item at 0.5 spanning 0.3 changes nothing, while one at 0.9 gives 1.2.
  duration = std::max(duration, float(item.at + item.span));
  lastAt = item.at;
  items_.insert(it, std::move(item));
}

void SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
  // Has to precede Span() below, which would be computed from a negative loop time for an endless
  // tween.
  if (tween->loops < 0) {
    Log("Sequence: an endless tween cannot end inside a sequence; it plays one loop");
    tween->loops = 1;
  }
  // From here TweenSystem skips the tween and drops it from its list, so the item's shared pointer
  // keeps it alive.
  tween->nested = true;
  tween->parent = this;
  tween->paused = false;
  Item item;
  item.at = std::max(0.0, at);
  item.span = tween->Span();
  item.tween = std::move(tween);
  InsertItem(std::move(item));
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
  Item item;
  item.at = std::max(0.0, at);
  item.callback = std::move(callback);
  InsertItem(std::move(item));
}

void SequenceCore::ShiftAll(double by) {
  for (Item& item : items_) item.at += by;
  duration += float(by);
}

void SequenceCore::RenderLoop(int loop, double t) {
  double st = (loopType == LoopType::Yoyo && loop % 2 == 1) ? duration - t : t;
  // The ease remaps the timeline position. An overshooting curve is cut off at the ends: a
  // fraction of 1.1 over 2 seconds gives 2.2, clamped to 2.0.
  if (duration > 0.0f && (curve || ease != Ease::Linear))
    st = std::clamp(double(Eased(st)) * duration, 0.0, double(duration));
  RenderChildren(st);
}

void SequenceCore::RenderChildren(double to) {
  const double from = childTime_;
  childTime_ = to;
  // Equal times count as forwards, so a callback at 0 fires on a first render at time 0.
  if (to >= from) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      Item& item = items_[i];
      if (!item.tween) {
        if (!item.fired && to >= item.at) {
          // Set before the call, so a render started from inside the callback cannot run it a
          // second time.
          item.fired = true;
          if (!Fire(item.callback)) return;
        }
        continue;
      }
      TweenCore& child = *item.tween;
      // A child not yet reached stays untouched, so it does not take its start values early.
      if (to < item.at && !child.started) continue;
      // A jump past the end still renders the end: for an item at 1.0 spanning 0.5, a step from
      // 0.8 to 2.0 gives 0.5. Later frames clamp to the same number and are skipped below.
      const double local = std::clamp(to - item.at, 0.0, item.span);
      if (local == child.localTime) continue;
      if (!child.RenderLocal(local)) return;
    }
  } else {
    // Going from 1.5 to 0.5 over two one-second tweens of one value, the second returns to its
    // start first and the first writes last, leaving the right value.
    for (std::size_t i = items_.size(); i-- > 0;) {
      Item& item = items_[i];
      if (!item.tween) {
        // Passing a callback backwards does not run it but re-arms it for the next forward pass.
        if (to < item.at) item.fired = false;
        continue;
      }
      TweenCore& child = *item.tween;
      if (!child.started) continue;
      const double local = std::clamp(to - item.at, 0.0, item.span);
      if (local == child.localTime) continue;
      if (!child.RenderLocal(local)) return;
    }
  }
}

void SequenceCore::RewindChildren() {
  for (std::size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.fired = false;
    if (item.tween) item.tween->RewindNested();
  }
  // Otherwise the next render could look like a backward move, which fires no callbacks and starts
  // no children.
  childTime_ = 0.0;
}

void SequenceCore::BeginLoop(int /*loop*/) {
  // A Yoyo loop continues from where the children stand, so they are not rewound.
  if (loopType != LoopType::Yoyo) RewindChildren();
}

void SequenceCore::Rewound() {
  RewindChildren();
}

}  // namespace detail

detail::SequenceCore* Sequence::sequence() const {
  // The cast is unchecked: a Sequence must hold a SequenceCore or be empty, and an empty one gives
  // the null tested by the methods below.
  return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence Sequence::Append(const TweenHandle& tween) {
  if (detail::SequenceCore* s = sequence(); s && s->Accepts(tween.core(), "Append"))
    s->Insert(s->duration, tween.core());
  return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) {
  if (detail::SequenceCore* s = sequence(); s && s->Accepts(tween.core(), "Join"))
    s->Insert(s->lastAt, tween.core());
  return *this;
}

Sequence Sequence::Prepend(const TweenHandle& tween) {
  if (detail::SequenceCore* s = sequence(); s && s->Accepts(tween.core(), "Prepend")) {
    // Existing items move before the new one goes in at 0, or it would be shifted along with them.
    s->ShiftAll(tween.core()->Span());
    s->Insert(0.0, tween.core());
  }
  return *this;
}

Sequence Sequence::Insert(float atSeconds, const TweenHandle& tween) {
  if (detail::SequenceCore* s = sequence(); s && s->Accepts(tween.core(), "Insert"))
    s->Insert(std::isfinite(atSeconds) ? atSeconds : 0.0f, tween.core());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
  if (detail::SequenceCore* s = sequence(); s && s->CanAdd("AppendInterval")) {
    // Taken before the duration grows: after a 0.5 second interval on a 1.0 second sequence, Join
    // starts at 1.0 and Append at 1.5.
    s->lastAt = s->duration;
    if (std::isfinite(seconds)) s->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
  if (detail::SequenceCore* s = sequence(); s && s->CanAdd("PrependInterval"))
    if (std::isfinite(seconds)) s->ShiftAll(std::max(0.0f, seconds));
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) {
  if (detail::SequenceCore* s = sequence(); s && s->CanAdd("AppendCallback"))
    s->InsertCallback(s->duration, std::move(callback));
  return *this;
}

// A callback past the end lengthens the sequence to its time. Negative times become 0, as do
// infinite or NaN ones.
Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (detail::SequenceCore* s = sequence(); s && s->CanAdd("InsertCallback"))
    s->InsertCallback(std::isfinite(atSeconds) ? atSeconds : 0.0f, std::move(callback));
  return *this;
}

}  // namespace engine
