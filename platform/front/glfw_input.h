// Real input for the window: GLFW's mouse and keyboard events are collected as they arrive and
// handed to the engine once per frame as an InputFrame. The primary pointer is mouse button 0;
// in a page the browser's pointer events (the mouse, or the first finger of a touch) arrive
// through the same calls. Positions are framebuffer pixels with the origin at the bottom-left,
// so the window's top-down y is flipped.
#pragma once

#include <memory>
#include <vector>

#include "platform/input/input.h"

namespace engine {

class GlfwInput {
public:
  // Window size in screen coordinates and framebuffer size in pixels (they differ on HiDPI).
  void SetWindowMetrics(int windowWidth, int windowHeight, int framebufferWidth,
                        int framebufferHeight);

  // The window's GLFW callbacks land here, with GLFW's own values.
  void OnCursorPos(double x, double y);
  void OnMouseButton(int button, int action);
  void OnKey(int key, int action);
  // Losing focus drops whatever is held: the release would never arrive.
  void OnFocus(bool focused);

  // What the frame sees: the state now and the presses since the last call. A press and a
  // release between two samples are kept apart so the frame still sees the press.
  InputFrame Sample();

  // GLFW's key codes to ours; None for keys the game does not know.
  static KeyCode MapKey(int glfwKey);

private:
  InputCollector events_;
  double scaleX_ = 1.0, scaleY_ = 1.0;
  int framebufferHeight_ = 1;
};

// The InputBackend the engine holds; it shares the collector with the window, so either may
// go first.
class GlfwInputBackend final : public InputBackend {
public:
  explicit GlfwInputBackend(std::shared_ptr<GlfwInput> input) : input_(std::move(input)) {}
  InputFrame Sample() override { return input_->Sample(); }

private:
  std::shared_ptr<GlfwInput> input_;
};

}  // namespace engine
