// The window's input: GLFW events, delivered through the backend's callbacks, reach the engine's
// Input queries with positions in framebuffer pixels from the bottom-left.
#include "platform/front/glfw_input.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/core/resources.h"
#include "platform/front/window.h"
#include "platform/input/input.h"
#include "window_world.h"

namespace engine {
namespace {

// Tests call the handlers on the window's own input object directly, so no real mouse or keyboard
// is needed. Step() then carries what they recorded to the Input queries.
class GlfwInputTest : public testing::WindowWorld {
protected:
  GlfwInput& input() { return window->input(); }
};

TEST_F(GlfwInputTest, MouseButtonReachesInputWithFlippedPosition) {
  // Window size first, then framebuffer size. They are equal here, so only the vertical flip
  // changes the position: 1280 - 200 = 1080.
  input().SetWindowMetrics(720, 1280, 720, 1280);
  input().OnCursorPos(100, 200);
  input().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(100, 1080, 0));
  // The down state lasts a single frame, while the held state stays until the release.
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  input().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Other buttons are not the primary pointer.
  input().OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
  Step();
  EXPECT_FALSE(Input::GetMouseButton(0));
}

// Both events arrive before one Step, yet a game that polls once a frame must see each. The press
// is reported in the first frame and the release is held over to the second.
TEST_F(GlfwInputTest, QuickClickBetweenFramesIsStillSeen) {
  input().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  input().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(GlfwInputTest, HighDensityScreensScaleToPixels) {
  // The framebuffer is twice the window in each direction. The cursor's 100, 200 becomes 200, 400
  // in pixels, and the flip gives 1280 - 400 = 880.
  input().SetWindowMetrics(360, 640, 720, 1280);
  input().OnCursorPos(100, 200);
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(200, 880, 0));
}

TEST_F(GlfwInputTest, KeysAndFocusLoss) {
  input().OnKey(GLFW_KEY_A, GLFW_PRESS);
  input().OnKey(GLFW_KEY_0, GLFW_PRESS);
  input().OnKey(GLFW_KEY_F12, GLFW_PRESS);  // not one the game knows
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha0));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  input().OnKey(GLFW_KEY_A, GLFW_REPEAT);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A)) << "a repeat is no new press";
  // The button goes down while A is still held, so the focus loss has both a key and a button to
  // let go of.
  input().OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
  Step();
  // The release would be lost with the focus: leaving the window lets go of everything.
  input().OnFocus(false);
  Step();
  // No release event was sent for A or the button; losing focus alone ends both, and the button
  // still reports a normal up.
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// Both Enter keys share one code, and a key without a counterpart gives None.
TEST(GlfwKeys, Mapping) {
  const std::pair<int, KeyCode> cases[] = {
      {GLFW_KEY_SPACE, KeyCode::Space},
      {GLFW_KEY_ENTER, KeyCode::Return},
      {GLFW_KEY_KP_ENTER, KeyCode::Return},
      {GLFW_KEY_ESCAPE, KeyCode::Escape},
      {GLFW_KEY_Z, KeyCode::Z},
      {GLFW_KEY_9, KeyCode::Alpha9},
      {GLFW_KEY_LEFT, KeyCode::LeftArrow},
      {GLFW_KEY_F1, KeyCode::None},
  };
  for (auto [key, code] : cases) EXPECT_EQ(GlfwInput::MapKey(key), code) << key;
}

TEST_F(GlfwInputTest, CursorVisibilityFollowsTheGame) {
  Input::SetCursorVisible(false);
  Step();
  // Setting visibility on Input only records the wish; ApplyCursor passes it to GLFW. The second
  // half shows that no Step is needed in between.
  window->ApplyCursor();
  EXPECT_EQ(glfwGetInputMode(window->handle(), GLFW_CURSOR), GLFW_CURSOR_HIDDEN);
  Input::SetCursorVisible(true);
  window->ApplyCursor();
  EXPECT_EQ(glfwGetInputMode(window->handle(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
  // A registered picture becomes the pointer; one that is not leaves the arrow, and says so.
  auto finger = std::make_shared<Texture2D>(16, 16);
  finger->Fill(Colors::white);
  // The picture has to be registered before ApplyCursor looks it up by this name.
  Resources::Add<Texture2D>("Cursors/Finger", finger);
  Input::SetCursor("Cursors/Finger");
  window->ApplyCursor();
  // The log accumulates over the test, so this absence check must come before the unknown name is
  // tried.
  EXPECT_FALSE(log().ContainsSubstring("no picture"));
  Input::SetCursor("Cursors/None");
  window->ApplyCursor();
  EXPECT_TRUE(log().ContainsSubstring("no picture 'Cursors/None'"));
  Input::SetCursor("");
  window->ApplyCursor();
}

}  // namespace
}  // namespace engine
