// The rating flag and the store link.
#include "game/economy/rate_service.h"

#include "platform/core/application.h"
#include "platform/core/prefs.h"

void RateService::Awake() {
  if (!Instance->get()) Instance = engine::Ref<RateService>(this);
}

void RateService::SetFlagToRate() {
  engine::Prefs::SetInt(ALREADY_RATED, 1);
}

bool RateService::IsAlreadyRated() {
  return engine::Prefs::GetInt(ALREADY_RATED, 0) != 0;
}

void RateService::RateAction() {
  engine::Application::OpenURL(GetURL());
}

std::string RateService::GetURL() {
  return "market://details?id=" + engine::Application::identifier();
}
