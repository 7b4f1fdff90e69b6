// Loads whole scenes behind the loading screen. Published as Instance at creation when none is
// live. While a load is under way (isLoading) further requests are dropped.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class Navigation final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<Navigation>> Instance;

  engine::Ref<engine::Canvas> canvas;  // the loading screen
  engine::Ref<engine::Image> panel;    // full-screen image faded over the load
  float loadingTime = 0.6f;            // seconds of each fade
  bool isLoading = false;
  bool autoHideLoadingPanel = true;

  void Awake() override;

  // Replaces the open scenes by build index level. With isToAnimate the load runs as a timed
  // routine after delay seconds of game time; otherwise it is requested at once.
  void LoadScene(int level, bool isToAnimate, float delay);
  int GetCurrentSceneIndex() const;

  // Convenience for callers without a scene reference: the published instance's LoadScene, or
  // a direct request when the scene has no navigation.
  static void Load(int level, bool isToAnimate, float delay);

private:
  engine::Routine StartLoadingScene(int level, float delay);
};
