// The rating prompt's service: the flag that the player chose to rate and the store link. The
// prompt itself (its canvas and when it is due) is scene content built on top of this.
#pragma once

#include <string>

#include "game/services/pref_keys.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class RateService final : public engine::Behaviour {
public:
  static inline const std::string ALREADY_RATED{PrefKeys::ALREADY_RATED};

  // Published at creation when none is live.
  static inline engine::Static<engine::Ref<RateService>> Instance;

  void Awake() override;

  // Stores 1 under "ALREADY_RATED".
  static void SetFlagToRate();
  // "ALREADY_RATED" is not 0.
  static bool IsAlreadyRated();
  // Opens GetURL() with the platform's URL opener.
  static void RateAction();
  // "market://details?id=" + the application identifier.
  static std::string GetURL();
  static void RequestReview() {}
};
