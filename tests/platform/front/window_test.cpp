// The window itself: it opens portrait at 720 x 1280 with the screen size following the
// framebuffer, its loop plays real time until told to stop, and it writes frames as PNG files.
#include "platform/front/window.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/core/application.h"
#include "platform/input/screen.h"
#include "platform/media/rendering.h"
#include "window_world.h"

namespace engine {
namespace {

class WindowTest : public testing::WindowWorld {
protected:
  void RedCube() {
    MakeCamera(Colors::blue);
    GameObject& go = GameObject::Create("Cube");
    go.transform().SetPosition({0, 0, 3});
    go.AddComponent<MeshFilter>().SetSharedMesh(PrimitiveMesh::Cube());
    auto m = std::make_shared<Material>(ShaderNames::Unlit);
    m->SetColor(Colors::red);
    go.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  }
};

TEST_F(WindowTest, OpensPortraitAndTheScreenFollowsTheFramebuffer) {
  EXPECT_EQ(window->framebufferWidth(), 720);
  EXPECT_EQ(window->framebufferHeight(), 1280);
  EXPECT_EQ(Screen::width(), 720);
  EXPECT_EQ(Screen::height(), 1280);
  EXPECT_EQ(ScreenCapture::width(), 720);
  glfwSetWindowSize(window->handle(), 400, 600);
  for (int i = 0; i < 50 && Screen::width() != 400; ++i) {
    glfwWaitEventsTimeout(0.02);
    window->PollEvents();
  }
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 600);
  // The camera and the capture follow.
  EXPECT_FLOAT_EQ(Camera::main() ? Camera::main()->aspect() : MakeCamera().aspect(), 400.0f / 600);
  EXPECT_EQ(RenderAndCapture()->width(), 400);
}

TEST_F(WindowTest, LoopRunsRealTimeUntilStoppedOrQuit) {
  int seen = 0;
  float elapsed = 0;
  const int frames = RunWindowLoop(engine(), *window, [&](int index) {
    EXPECT_EQ(index, seen++);
    elapsed += Time::unscaledDeltaTime();
    return index < 4;
  });
  EXPECT_EQ(frames, 5);
  EXPECT_GT(elapsed, 0.0f);
  EXPECT_EQ(Time::frameCount(), 5u);
  const int untilQuit = RunWindowLoop(engine(), *window, [](int index) {
    if (index == 2) Application::Quit();
    return true;
  });
  EXPECT_EQ(untilQuit, 3);
  // A throwing callback is logged and the loop goes on.
  Restart();
  window->Attach(engine());
  int calls = 0;
  RunWindowLoop(engine(), *window, [&](int index) -> bool {
    ++calls;
    if (index == 0) throw std::runtime_error("boom");
    return index < 2;
  });
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(log().ContainsSubstring("the per-frame callback failed: boom"));
}

TEST_F(WindowTest, RenderFramesToPngWritesTheLastFrame) {
  RedCube();
  int frames = 0;
  const auto path = dataFolder() / "shot.png";
  ASSERT_TRUE(RenderFramesToPng(
      engine(), 3, path, [&](int) { return ++frames, true; }, window.get()));
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(Time::frameCount(), 3u);
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  auto picture = Texture2D::FromPNG(bytes);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 720);
  EXPECT_TRUE(Near(picture->GetPixel32(360, 640), 255, 0, 0));
  EXPECT_TRUE(Near(picture->GetPixel32(3, 3), 0, 0, 255));
  // An unwritable place is reported, not thrown.
  EXPECT_FALSE(RenderFramesToPng(engine(), 1, "/proc/no/such/shot.png", {}, window.get()));
}

TEST_F(WindowTest, CaptureFromARoutineAtTheEndOfTheFrame) {
  RedCube();
  // The frame source reads the back buffer right after the Render step, as end-of-frame
  // routines do.
  Step();
  auto shot = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 255, 0, 0));
  // Once the window is gone the engine is headless again: captures are the headless fill, and
  // frames tick without drawing.
  window.reset();
  EXPECT_EQ(ScreenCapture::frameSource(), nullptr);
  Step();
  auto after = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_EQ(after->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
}

// On X the window draws through a context of its own, not GLFW's (whose set-up reads every
// config of the display), and a window opened after another one closed gets a working context
// of its own over the same display connection.
TEST_F(WindowTest, DrawsThroughItsOwnContextAgainAfterAWindowClosed) {
  EXPECT_EQ(glfwGetWindowAttrib(window->handle(), GLFW_CLIENT_API), GLFW_NO_API);
  RedCube();
  EXPECT_TRUE(Near(RenderAndCapture()->GetPixel32(360, 640), 255, 0, 0));
  window.reset();
  WindowOptions options;
  options.vsync = false;
  options.fitToMonitor = false;
  window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(glfwGetWindowAttrib(window->handle(), GLFW_CLIENT_API), GLFW_NO_API);
  auto shot = RenderAndCapture();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(Near(shot->GetPixel32(360, 640), 255, 0, 0));
  EXPECT_TRUE(Near(shot->GetPixel32(3, 3), 0, 0, 255));
}

}  // namespace
}  // namespace engine
