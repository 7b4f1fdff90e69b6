#include "platform/input/screen.h"

#include "platform/core/engine.h"

namespace engine {
namespace {
// Per engine, so a test that resizes leaves the next one at the default.
struct ScreenSystem;
// The size is read dozens of times a frame; the one engine's system, while it lives, saves the
// lookup through the engine's system table.
ScreenSystem* g_screen = nullptr;

struct ScreenSystem final : System {
  static constexpr SystemRank kRank = SystemRank::Passive;
  ScreenSystem() { g_screen = this; }
  ~ScreenSystem() override {
    if (g_screen == this) g_screen = nullptr;
  }
  int width = 720;
  int height = 1280;
};

ScreenSystem& Current() {
  return g_screen ? *g_screen : Engine::Current().Get<ScreenSystem>();
}
}  // namespace

int Screen::width() {
  return Current().width;
}
int Screen::height() {
  return Current().height;
}
void Screen::SetSize(int width, int height) {
  ScreenSystem& s = Current();
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}
float Screen::dpi() {
  return 326.0f;
}

}  // namespace engine
