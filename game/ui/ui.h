// The page switcher: replaces the page showing under the UI canvas by a new instance of a page
// template, behind a short fade of its own loading panel. Pages are told through UIPage; the page
// being left says when it may go. Published as Instance at creation when none is live.
#pragma once

#include <vector>

#include "game/ui/ui_page.h"
#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/ui/fwd.h"

class UI final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UI>> Instance;

  engine::Ref<engine::Canvas> UICanvas;      // pages are placed under it
  engine::Ref<engine::Image> iLoadingPanel;  // faded over a switch
  const engine::Prefab* menuTemplate = nullptr;
  const engine::Prefab* gamePlayTemplate = nullptr;
  const engine::Prefab* gameOverTemplate = nullptr;
  const engine::Prefab* purchaseTemplate = nullptr;  // the shop page
  // The templates by which the page being left is recognised (by name).
  std::vector<const engine::Prefab*> pages;
  const engine::Prefab* previousActivePage = nullptr;
  engine::Ref<engine::GameObject> currentActivePage;  // given by the scene at start
  bool isLoading = false;

  static constexpr float kPanelFadeTime = 0.2f;

  void Awake() override;
  void Start() override;

  // Replaces the current page by a new instance of pageTemplate; ignored while a switch runs.
  // isToDestroy destroys the page being left; isToShowLoadingPanel fades the panel in first.
  void Show(const engine::Prefab* pageTemplate, bool isToDestroy, bool isToShowLoadingPanel);

  // Whether the page showing is an instance of pageTemplate (pages carry their template's name).
  bool IsCurrentPage(const engine::Prefab* pageTemplate) const;

private:
  engine::Routine ShowingUI(const engine::Prefab* pageTemplate, bool isToDestroy,
                            bool isToShowLoadingPanel);
  void HideCurrentPage(bool isToDestroy, std::function<void()> continuation);
  void PlaceNewPage(const engine::Prefab& pageTemplate);
  engine::Routine HideLoadingPanel();
};
