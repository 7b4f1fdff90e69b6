// A small shop for the economy tests: the store with its records, the catalogue service, item
// cards and balance labels, built the way the game scene sets them up, with the busy indicator and
// the sound service they call, and a record of the indicator and the store's events.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/economy/currency_displays.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "game/ui/loader_service.h"
#include "game/ui/sound_manager.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/scene/animator.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

// Writes "busy on" and "busy off" into the world's record as the busy indicator comes and goes.
class BusyRecorder final : public engine::Behaviour {
public:
  std::vector<std::string>* calls = nullptr;  // cleared when the world goes, before the engine
  void OnEnable() override {
    if (calls) calls->push_back("busy on");
  }
  void OnDisable() override {
    if (calls) calls->push_back("busy off");
  }
};

class EconomyWorld : public engine::testing::TestWorld {
protected:
  EconomyWorld() { ConnectServices(); }
  ~EconomyWorld() override {
    if (loader && loader->loader)
      if (auto* recorder = loader->loader->GetComponent<BusyRecorder>()) recorder->calls = nullptr;
  }

  // The services the store and the catalogue call: the busy indicator and the sound service.
  void ConnectServices() {
    {
      engine::DeferredWake wake;
      auto& service = engine::GameObject::Create("Loader Service").AddComponent<LoaderService>();
      auto& indicator = engine::GameObject::Create("Busy Indicator", &service.transform(), false);
      indicator.AddComponent<BusyRecorder>().calls = &calls;
      service.loader = &indicator;
      loader = &service;

      auto& sound = engine::GameObject::Create("Sound").AddComponent<SoundManager>();
      auto& celebrate = engine::GameObject::Create("Celebrate", &sound.transform())
                            .AddComponent<engine::AudioSource>();
      celebrate.clip = engine::AudioClip::Silent("celebrate", 1.0f);
      sound.celebrate = &celebrate;
      celebrateSound = &celebrate;
    }
    StoreManager::OnPurchaseComplete->Add([this](const std::string& id, bool ok) {
      calls.push_back("complete " + id + (ok ? " true" : " false"));
    });
  }

  bool busyShown() const { return loader && loader->loader && loader->loader->activeSelf(); }

  StoreManager& MakeStore(std::vector<NonConsumableProduct> items,
                          std::vector<ConsumableProduct> packs = {}) {
    engine::DeferredWake wake;
    auto& store = engine::GameObject::Create("Store").AddComponent<StoreManager>();
    store.nonConsumableProducts = std::move(items);
    store.consumableProducts = std::move(packs);
    return store;
  }

  PurchaseManager& MakeManager() {
    return engine::GameObject::Create("PurchaseManager").AddComponent<PurchaseManager>();
  }

  ItemInfo& MakeCard(const std::string& objectName, const std::string& key = "SELECTED_PLAYER",
                     bool buyable = true) {
    engine::DeferredWake wake;
    auto& card = engine::GameObject::Create(objectName).AddComponent<ItemInfo>();
    card.key = key;
    card.buyable = buyable;
    return card;
  }

  template <class Display>
  std::pair<Display*, engine::Text*> MakeLabel(const std::string& name) {
    engine::DeferredWake wake;
    auto& go = engine::GameObject::Create(name);
    auto& label = go.AddComponent<engine::Text>();
    label.text = "scene text";
    auto& display = go.AddComponent<Display>();
    display.currencyText = &label;
    return {&display, &label};
  }

  static void SetCoins(int coins) { engine::Prefs::SetInt("VIRTUAL_CURRENCY", coins); }
  static int Coins() { return engine::Prefs::GetInt("VIRTUAL_CURRENCY"); }

  engine::Ref<LoaderService> loader;
  engine::Ref<engine::AudioSource> celebrateSound;
  std::vector<std::string> calls;  // busy indicator and store events, in order
};
