// Carries one play from the menu to its result. One opening of the game scene serves exactly one
// play: DoReset clears the play flags when the scene opens, DoPlay starts the ride, DoGameOver ends
// it once (unless forced), and every way out reloads the game scene.
#pragma once

#include "platform/core/component.h"

class GameController final : public engine::Behaviour {
public:
  // Before the game scene's first frame.
  void Start() override { DoReset(); }

  // Clears both play flags and starts the menu music.
  void DoReset();
  // Starts the play: hides the menu, starts the player's track follower, reports the level start.
  // Ignored while a play is under way.
  void DoPlay();
  // Ends the play with the given result. Ignored when the play has already ended, unless
  // ignoreGOCheck is set.
  void DoGameOver(bool win, bool ignoreGOCheck);
  // Reloads the game scene with the loading transition.
  void DoReplay();
  // Restores normal speed, then reloads the game scene as DoReplay does.
  void DoRevive();
};
