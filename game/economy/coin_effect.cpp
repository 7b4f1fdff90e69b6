// The coin fly: every coin restarts from the centre on each switch-on, so a run started while
// coins are still flying begins afresh rather than mixing two runs.
#include "game/economy/coin_effect.h"

#include "game/ui/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene/transform_tweens.h"

namespace Brindlow {

using engine::Transform;
using engine::Vector3;

void CoinEffect::OnEnable() {
  for (const engine::Ref<Transform>& ref : coins)
    if (Transform* coin = ref.get()) Launch(*coin);
}

void CoinEffect::Launch(Transform& coin) {
  engine::DOKill(coin);
  coin.SetParent(&transform(), false);
  coin.SetLocalPosition(Vector3(0.0f));
  coin.SetLocalScale(Vector3(0.0f));
  coin.SetLocalEulerAngles(Vector3(0.0f));
  coin.gameObject().SetActive(true);

  // Drawn in this order so that a seeded run repeats exactly.
  const float burst = engine::Random::Range(startMoveDurationMin, startMoveDurationMax);
  const float flight = engine::Random::Range(endMoveDurationMin, endMoveDurationMax);
  const float startScale = engine::Random::Range(minStartScale, maxStartScale);
  const float spin = engine::Random::Range(lifetimeRotationMin, lifetimeRotationMax);
  const float x = engine::Random::Range(minArea, maxArea);
  const float y = engine::Random::Range(minArea, maxArea);

  engine::DOScale(coin, startScale, burst);
  engine::DOLocalRotate(coin, {0.0f, 0.0f, spin}, burst + flight);
  engine::Ref<Transform> target = endPoint;
  const float finalScale = endScale;
  engine::DOLocalMove(coin, {x, y, 0.0f}, burst).OnComplete([&coin, target, finalScale, flight] {
    engine::DOScale(coin, finalScale, flight);
    if (Transform* end = target.get()) coin.SetParent(end, true);
    engine::DOLocalMove(coin, Vector3(0.0f), flight).OnComplete([&coin] {
      if (SoundManager* sound = SoundManager::Instance->get()) sound->HapticLight();
      coin.gameObject().SetActive(false);
    });
  });
}

void CoinEffect::Update() {
  for (const engine::Ref<Transform>& ref : coins)
    if (Transform* coin = ref.get(); coin && coin->gameObject().activeSelf()) return;
  OnComplete();
  gameObject().SetActive(false);
}

}  // namespace Brindlow
