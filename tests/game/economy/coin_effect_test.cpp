// The coin fly with its default ranges: where coins burst to, how they end, and the one
// completion per run.
#include "game/economy/coin_effect.h"

#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "support/test_world.h"

using namespace engine;
using Brindlow::CoinEffect;

namespace {

class CoinEffectTest : public engine::testing::TestWorld {
protected:
  CoinEffect& Build(int coinCount) {
    DeferredWake wake;
    GameObject& root = GameObject::Create("Coin Get Effect", nullptr, false);
    auto& effect = root.AddComponent<CoinEffect>();
    effect.endPoint = &GameObject::Create("Balance Label").transform();
    effect.endPoint->SetPosition({300, 900, 0});
    for (int i = 0; i < coinCount; ++i) {
      GameObject& coin = GameObject::Create("Coin", &root.transform(), false);
      effect.coins.emplace_back(&coin.transform());
    }
    effect.OnComplete.Add([this] { ++completions; });
    return effect;
  }
  int completions = 0;
};

TEST_F(CoinEffectTest, CoinsBurstOutwardThenLandSpunOnTheTargetAndCompleteOnce) {
  CoinEffect& effect = Build(12);
  effect.gameObject().SetActive(true);
  RunFor(0.9);  // every burst lasts at least 1 s
  for (auto& coin : effect.coins) {
    EXPECT_TRUE(coin->gameObject().activeSelf());
    EXPECT_GT(coin->localPosition().x, 0.0f);
    EXPECT_GT(coin->localPosition().y, 0.0f);
    EXPECT_LE(coin->localPosition().x, 1.0f);
    EXPECT_LE(coin->localPosition().y, 1.0f);
  }
  EXPECT_EQ(completions, 0);

  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 8.0));
  EXPECT_GT(Time::time(), 5.0f);  // the slowest coin takes at least burst 1 s + flight 4 s
  RunFor(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(effect.gameObject().activeSelf());
  for (auto& coin : effect.coins) {
    EXPECT_EQ(coin->parent(), effect.endPoint.get());
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_NEAR(coin->localPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(coin->localScale().x, 0.2f, 1e-3f);
    const float spin = coin->localEulerAngles().z;
    EXPECT_GE(spin, 80.0f - 0.01f);
    EXPECT_LE(spin, 110.0f + 0.01f);
  }

  // A second run takes the coins back from the target and completes once more.
  effect.gameObject().SetActive(true);
  EXPECT_EQ(effect.coins[0]->parent(), &effect.transform());
  ASSERT_TRUE(RunUntil([&] { return completions > 1; }, 8.0));
  RunFor(0.5);
  EXPECT_EQ(completions, 2);
}

TEST_F(CoinEffectTest, NoCoinsCompletesOnTheFirstFrame) {
  CoinEffect& effect = Build(0);
  effect.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(effect.gameObject().activeSelf());
}

}  // namespace
