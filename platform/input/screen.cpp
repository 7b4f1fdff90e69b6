#include "platform/input/screen.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
// Per engine, so a test that resizes leaves the next one at the default.
struct ScreenSystem final : System {
  static constexpr SystemRank kRank = SystemRank::Passive;
  int width = 720;
  int height = 1280;
};
}  // namespace

int Screen::width() {
  return Engine::Current().Get<ScreenSystem>().width;
}
int Screen::height() {
  return Engine::Current().Get<ScreenSystem>().height;
}
void Screen::SetSize(int width, int height) {
  auto& s = Engine::Current().Get<ScreenSystem>();
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}
float Screen::dpi() {
  return 326.0f;
}

}  // namespace engine
