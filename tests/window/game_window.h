// The game in a hidden window under the virtual X server: a fresh session, the scripted pointer,
// and frames rendered to a picture that a test reads back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "app/session.h"
#include "platform/core/core.h"
#include "platform/front/window.h"
#include "platform/input/input.h"
#include "platform/media/texture_2d.h"
#include "support/session_world.h"

using engine::Color;

class GameWindow : public game_testing::SessionWorld {
protected:
  explicit GameWindow(int width = 720, int height = 1280) {
    StartSession(5);
    engine::WindowOptions options;
    options.visible = false;
    options.vsync = false;
    options.width = width;
    options.height = height;
    window = engine::Window::Open(options);
    engine::Scripted();
  }
  ~GameWindow() override { window.reset(); }  // the window before the session it draws

  // Renders frames (each after the per-frame step) and returns the last one as the PNG decoded.
  std::shared_ptr<engine::Texture2D> Shoot(int frames, const std::function<void(int)>& step = {}) {
    const auto file = data.path() / "shot.png";
    const bool ok = engine::RenderFramesToPng(
        session->engine(), frames, file,
        [&](int i) {
          if (step) step(i);
          return true;
        },
        window.get());
    EXPECT_TRUE(ok);
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::Texture2D::FromPNG(bytes);
  }

  static bool Near(const Color& a, const Color& b, float tolerance = 0.08f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
  }
  // How many pixels of the rectangle (bottom-left origin) are near the colour.
  static int Count(const engine::Texture2D& t, int x0, int y0, int x1, int y1, const Color& c,
                   float tolerance = 0.08f) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) n += Near(t.GetPixel(x, y), c, tolerance);
    return n;
  }

  std::unique_ptr<engine::Window> window;
};
