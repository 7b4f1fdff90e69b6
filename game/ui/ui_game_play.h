// The play screen (the HUD switched on when a play starts): on its first frame it marks the play
// as running and asks for the banner to go; it shows the enemy counter and the health bar.
// Published as Instance each time it is switched on.
#pragma once

#include "game/ui/ui_page.h"
#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/ui/fwd.h"

class UIGamePlay final : public engine::Behaviour, public PageListener {
public:
  static inline engine::Static<engine::Ref<UIGamePlay>> Instance;

  engine::Ref<engine::Text> enemyRemaining;  // "killed/total"
  engine::Ref<engine::Image> playerHpFill;   // filled by fraction
  engine::Ref<engine::Text> score;
  // Scene slots no code drives.
  engine::Ref<engine::Text> currentLevel;
  engine::Ref<engine::Image> progress, progressImage;
  engine::Ref<engine::GameObject> giantButtons, giantUI, anim;

  void OnEnable() override;
  void Start() override;

  // The level controller's killed and total enemies, as "killed/total".
  void UpdateEnemyStatus();
  // Fills the health bar to hp / 100, clamped to [0, 1].
  void UpdateHp(int hp);
  // The current score (ScoreManager::score) as decimal text.
  void UpdateScore();
  // Plays the button sound; nothing else.
  void GoToGameOver();

  void OnUIDisabling(const Finished& isFinished) override { isFinished(true); }
};
