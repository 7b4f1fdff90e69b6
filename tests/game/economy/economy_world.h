// A small shop for the economy tests: the store with its records, the catalogue service, item
// cards and balance labels, built the way the game scene sets them up, plus recorders for the
// busy indicator, the celebrate sound and the store's events.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/economy/currency_displays.h"
#include "game/economy/economy_outlets.h"
#include "game/economy/item_info.h"
#include "game/economy/purchase_manager.h"
#include "game/economy/store_manager.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

class FakeAnimator final : public LabelAnimator {
public:
  void SetTrigger(std::string_view name) override { triggers.emplace_back(name); }
  std::vector<std::string> triggers;
};

class EconomyWorld : public engine::testing::TestWorld {
protected:
  EconomyWorld() { ConnectOutlets(); }

  void ConnectOutlets() {
    EconomyOutlets::showBusyIndicator->Add([this] {
      busyShown = true;
      calls.push_back("busy on");
    });
    EconomyOutlets::hideBusyIndicator->Add([this] {
      busyShown = false;
      calls.push_back("busy off");
    });
    EconomyOutlets::playCelebrateSound->Add([this] { calls.push_back("celebrate"); });
    StoreManager::OnPurchaseComplete->Add([this](const std::string& id, bool ok) {
      calls.push_back("complete " + id + (ok ? " true" : " false"));
    });
  }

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

  bool busyShown = false;
  std::vector<std::string> calls;  // busy indicator, sound and store events, in order
};
