// The loading panels' fade: captured colour, progress by scaled frame time, final snap.
#include "game/ui/image_fade.h"

#include <algorithm>

#include "platform/core/time.h"
#include "platform/ui/image.h"

engine::Routine FadeImage(engine::Ref<engine::Image> image, float alpha, float duration) {
  if (!image) co_return;
  const engine::Color from = image->color;
  float t = 0.0f;
  for (;;) {
    // The panel may go with its scene between two steps; the fade then simply stops.
    engine::Image* img = image.get();
    if (!img) co_return;
    t = duration > 0.0f ? t + engine::Time::deltaTime() / duration : 1.0f;
    const float k = std::clamp(t, 0.0f, 1.0f);
    engine::Color c = from;
    c.a = from.a + (alpha - from.a) * k;
    img->color = c;
    co_await engine::NextFrame{};
    if (t >= 1.0f) co_return;
  }
}
