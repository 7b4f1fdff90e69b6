// Event collection for the window's input.
#include "platform/front/glfw_input.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

namespace engine {

// Keeps the ratio of framebuffer pixels to window units, which differ on high-density screens: an
// 800 x 600 window with a 1600 x 1200 framebuffer gives a scale of 2 on both axes.
void GlfwInput::SetWindowMetrics(int windowWidth, int windowHeight, int framebufferWidth,
                                 int framebufferHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || framebufferWidth <= 0 || framebufferHeight <= 0)
    return;  // minimised: keep the last metrics
  scaleX_ = static_cast<double>(framebufferWidth) / windowWidth;
  scaleY_ = static_cast<double>(framebufferHeight) / windowHeight;
  framebufferHeight_ = framebufferHeight;
}

// Converts to framebuffer pixels and flips y, since GLFW measures down from the top edge. With a
// scale of 2 and a height of 1200, the cursor at (100, 100) becomes (200, 1000).
void GlfwInput::OnCursorPos(double x, double y) {
  events_.MovePointer(
      {static_cast<float>(x * scaleX_), static_cast<float>(framebufferHeight_ - y * scaleY_)});
}

void GlfwInput::OnMouseButton(int button, int action) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  if (action == GLFW_PRESS) events_.Press();
  if (action == GLFW_RELEASE) events_.Release();
}

// GLFW_REPEAT matches neither test, so a key held down yields a single press.
void GlfwInput::OnKey(int key, int action) {
  const KeyCode k = MapKey(key);
  if (k == KeyCode::None) return;
  if (action == GLFW_PRESS) events_.PressKey(k);
  if (action == GLFW_RELEASE) events_.ReleaseKey(k);
}

void GlfwInput::OnFocus(bool focused) {
  if (!focused) events_.ReleaseAll();
}

InputFrame GlfwInput::Sample() {
  return events_.Sample();
}

// The range arithmetic needs KeyCode to list A to Z and Alpha0 to Alpha9 in unbroken order:
// GLFW_KEY_C lies 2 past A and maps to KeyCode::A + 2. Keypad digits are outside both ranges and
// give None.
KeyCode GlfwInput::MapKey(int key) {
  if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - GLFW_KEY_A));
  if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - GLFW_KEY_0));
  switch (key) {
    case GLFW_KEY_SPACE:
      return KeyCode::Space;
    case GLFW_KEY_ENTER:
    // Both Enter keys become the same code, so later code cannot tell them apart.
    case GLFW_KEY_KP_ENTER:
      return KeyCode::Return;
    case GLFW_KEY_ESCAPE:
      return KeyCode::Escape;
    case GLFW_KEY_BACKSPACE:
      return KeyCode::Backspace;
    case GLFW_KEY_TAB:
      return KeyCode::Tab;
    case GLFW_KEY_LEFT:
      return KeyCode::LeftArrow;
    case GLFW_KEY_RIGHT:
      return KeyCode::RightArrow;
    case GLFW_KEY_UP:
      return KeyCode::UpArrow;
    case GLFW_KEY_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}

}  // namespace engine
