// The shop page's component, as far as the rest of the game needs it: it publishes itself at
// creation (when no live instance is published), so that Play can tell whether a shop page
// exists, and lets its page go at once when the page switcher leaves it. The shop's lists and
// commands join this class with the shop page.
#pragma once

#include "game/ui/ui_page.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class UIPurchase final : public engine::Behaviour, public PageListener {
public:
  static inline engine::Static<engine::Ref<UIPurchase>> Instance;

  void Awake() override {
    if (!Instance->get()) Instance = engine::Ref<UIPurchase>(this);
  }

  void OnUIDisabling(const Finished& isFinished) override { isFinished(true); }
};
