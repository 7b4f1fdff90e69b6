// Switches the three top-level panels of the game scene (menu, play, game over) and shows the coin
// balance when the scene opens.
#pragma once

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class UIController final : public engine::Behaviour {
public:
  // The scene opens with menu active and the other two inactive.
  engine::Ref<engine::GameObject> menu;
  engine::Ref<engine::GameObject> gamePlay;
  engine::Ref<engine::GameObject> gameOver;
  engine::Ref<engine::Transform> coinPoint;       // on-screen anchor of the coin counter
  engine::Ref<engine::Transform> coinWorldPoint;  // moved onto coinPoint when the scene opens
  engine::Ref<engine::Text> targetNameText;       // name of the level's target outfit

  // Shows the stored coin balance, then places coinWorldPoint on coinPoint.
  void Start() override;

  void HideMenu();
  // Reached from the menu's hide animation: as HideMenu, then marks the play as running and
  // raises OnGameStart.
  void OnHideMenu();
  // Activating the game-over panel opens the result screen within this call.
  void ShowGameOver();
};
