// Loads whole scenes behind the loading screen (a full-screen panel that fades in before the load
// and out once the new scene is in) and decides what the on-screen back button does. Published as
// Instance at creation when none is live; while a load is under way (isLoading) requests are
// dropped.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/ui/fwd.h"

class Navigation final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<Navigation>> Instance;

  engine::Ref<engine::Canvas> canvas;  // the loading screen; on only while a load shows
  engine::Ref<engine::Image> panel;    // full-screen image whose alpha is faded
  float loadingTime = 0.6f;            // seconds of each fade
  bool isLoading = false;
  bool autoHideLoadingPanel = true;  // fade out by itself once a scene has loaded

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Replaces the open scenes by build index level. With isToAnimate the panel fades in, delay
  // seconds of game time pass and the scene loads; without, the load is requested at once.
  void LoadScene(int level, bool isToAnimate, float delay);
  // Fades the panel out and closes the loading screen (for scenes without autoHideLoadingPanel).
  void EndLoad();
  int GetCurrentSceneIndex() const;
  // The back button: closes an open dialog, leaves the shop page, or asks whether to quit.
  void Back();

  // For callers that may run without a navigation in the scene: the published instance's
  // LoadScene, or a direct load request when there is none.
  static void Load(int level, bool isToAnimate, float delay);

private:
  engine::Routine StartLoadingScene(int level, float delay);
  engine::Routine EndLoadingScene();
  void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
  void SetCanvasActive(bool value);
};
