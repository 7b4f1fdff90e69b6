// Fixture for the window's tests: a fresh engine (TestWorld) with a real window attached, and
// helpers that render a frame and read it back the way ScreenCapture does.
#pragma once

#include <memory>

#include "platform/front/front_renderer.h"
#include "platform/front/window.h"
#include "platform/media/screen_capture.h"
#include "platform/media/texture_2d.h"
#include "platform/scene/camera.h"
#include "support/test_world.h"

namespace engine::testing {

class WindowWorld : public TestWorld {
protected:
  void SetUp() override {
    WindowOptions options;
    options.vsync = false;
    options.fitToMonitor = false;  // the tests expect the full 720 x 1280
    window = Window::Open(options);
    ASSERT_NE(window, nullptr) << "no window: run the window tests under xvfb-run";
  }
  void TearDown() override { window.reset(); }

  // A main camera at the origin looking along +Z, clearing to the given colour.
  Camera& MakeCamera(const Color& clear = Colors::blue) {
    GameObject& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    Camera& camera = go.AddComponent<Camera>();
    camera.clearColor = clear;
    return camera;
  }

  // Ticks one frame (which renders) and reads the back buffer.
  std::shared_ptr<Texture2D> RenderAndCapture() {
    Step();
    return ScreenCapture::CaptureScreenshotAsTexture();
  }

  static bool Near(const Color32& c, int r, int g, int b, int tolerance = 40) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
  }

  std::unique_ptr<Window> window;
};

}  // namespace engine::testing
