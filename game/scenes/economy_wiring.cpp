/*
 * Listens to three economy outlets while enabled and passes each signal on to the loader or the
 * sound manager, which are looked up afresh at each call.
 */
#include "game/scenes/economy_wiring.h"

#include "game/economy/economy_outlets.h"
#include "game/ui/loader_service.h"
#include "game/ui/sound_manager.h"

void EconomyWiring::OnEnable() {
  EconomyOutlets::showBusyIndicator->Add(this, &EconomyWiring::ShowBusy);
  EconomyOutlets::hideBusyIndicator->Add(this, &EconomyWiring::HideBusy);
  EconomyOutlets::playCelebrateSound->Add(this, &EconomyWiring::Celebrate);
}

void EconomyWiring::OnDisable() {
  // Each Add needs its matching Remove, or an outlet could call a component that is gone.
  EconomyOutlets::showBusyIndicator->Remove(this, &EconomyWiring::ShowBusy);
  EconomyOutlets::hideBusyIndicator->Remove(this, &EconomyWiring::HideBusy);
  EconomyOutlets::playCelebrateSound->Remove(this, &EconomyWiring::Celebrate);
}

void EconomyWiring::ShowBusy() {
  // Without a loader the signal is simply dropped.
  if (LoaderService* loader = LoaderService::Instance->get()) loader->Show();
}

void EconomyWiring::HideBusy() {
  if (LoaderService* loader = LoaderService::Instance->get()) loader->Hide();
}

void EconomyWiring::Celebrate() {
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->celebrate);
}
