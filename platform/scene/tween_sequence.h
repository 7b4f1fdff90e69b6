// Sequences: tweens, pauses and callbacks placed on one timeline and played as a single tween.
//
//   Sequence shake = Tweens::Sequence();
//   shake.Append(DOLocalMoveX(coin, -9, 0.1f)).Append(DOLocalMoveX(coin, 9, 0.1f));
//
// Append puts a tween after everything so far, Join starts it with the item added last, Insert at
// a given time. Fill a sequence in the frame it was made, before it plays; a tween handed to a
// sequence belongs to it from then on (its own Kill, Pause and Complete are refused; its callbacks
// still run). A sequence's ease (linear by default) bends its whole timeline. Loops: Restart and
// Incremental replay the timeline from its start values, Yoyo plays it backwards every other loop.
#pragma once

#include <functional>

#include "platform/scene/tween.h"

namespace engine {

class Sequence final : public detail::TweenOps<Sequence> {
public:
  Sequence() = default;  // empty; Tweens::Sequence() makes a live one
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenOps(std::move(core)) {}

  Sequence Append(const TweenHandle& tween);
  Sequence Join(const TweenHandle& tween);
  Sequence Prepend(const TweenHandle& tween);
  Sequence Insert(float atSeconds, const TweenHandle& tween);
  Sequence AppendInterval(float seconds);
  Sequence PrependInterval(float seconds);
  // Callbacks run when the timeline passes their time going forwards (once per loop).
  Sequence AppendCallback(std::function<void()> callback);
  Sequence InsertCallback(float atSeconds, std::function<void()> callback);

private:
  detail::SequenceCore* sequence() const;
};

}  // namespace engine
