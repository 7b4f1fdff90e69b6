/*
 * Update polls the follower and requests a state only on a change, which avoids restarting the
 * cross-fade every frame; Pick suspends that polling until its callback runs, Finish for good.
 */
#include "game/runner/character_pose_view.h"

#include "game/runner/character_animation_view.h"
#include "platform/scene/spline_follower.h"

void CharacterPoseView::Update() {
  if (finished_ || reacting_) return;
  const bool riding = follower && follower->enabled() && follower->isPlaying();
  const char* wanted = riding ? kRun : kIdle;
  if (current_ != wanted) Show(wanted, blend);
}

void CharacterPoseView::Pick() {
  // Without animationView no callback could lower reacting_ again, so this returns before raising
  // it.
  if (finished_ || !animationView) return;
  reacting_ = true;
  current_ = kPick;
  // The reach plays once; when it has played through, the ride or the stand comes back.
  animationView->Play(kPick, 0.1f, [this] {
    reacting_ = false;
    current_.clear();
  });
}

void CharacterPoseView::Finish(bool win) {
  finished_ = true;
  reacting_ = false;
  Show(win ? kWin : kLose, 0.25f);
}

void CharacterPoseView::Show(const char* state, float seconds) {
  current_ = state;
  if (animationView) animationView->Play(state, seconds);
}
