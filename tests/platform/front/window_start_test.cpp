// Start-up work beside the opening window: the engine it makes plays its first frames until its
// scenes are loaded, the window shows that state as its first frame with everything the scenes
// can draw uploaded, and the loop goes on from there.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/core/core.h"
#include "platform/core/process_static.h"
#include "platform/front/front_renderer.h"
#include "platform/front/window.h"
#include "platform/input/screen.h"
#include "platform/media/rendering.h"
#include "platform/scene/camera.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace engine {
namespace {

// Asks for the level once it starts, as the game's menu does.
class LoadsTheLevel final : public Behaviour {
public:
  void Start() override { SceneManager::LoadSceneAdditive("Level"); }
};

void BuildMenu(Scene&) {
  GameObject& camera = GameObject::Create("Main Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<Camera>();
  GameObject::Create("Menu").AddComponent<LoadsTheLevel>();
}

// A cube in view and one hidden: both must be on the GPU before the first frame shows.
void BuildLevel(Scene&) {
  for (const bool shown : {true, false}) {
    GameObject& go = GameObject::Create(shown ? "Cube" : "Hidden");
    go.transform().SetPosition({0, 0, 3});
    go.AddComponent<MeshFilter>().SetSharedMesh(shown ? PrimitiveMesh::Cube()
                                                      : PrimitiveMesh::Sphere());
    go.AddComponent<MeshRenderer>().SetSharedMaterial(
        std::make_shared<Material>(ShaderNames::Unlit));
    go.SetActive(shown);
  }
}

class WindowStartTest : public ::testing::Test {
protected:
  ~WindowStartTest() override {
    window.reset();
    engine.reset();
    ResetProcessStatics();
  }

  // Opens the window with work that makes the engine and, when asked, plays until loaded.
  void Open(bool tickUntilLoaded, const FrameCallback& perFrame = {}) {
    WindowOptions options;
    options.vsync = false;
    options.fitToMonitor = false;
    options.title = "start";
    window = Window::Open(options, [&, tickUntilLoaded](WindowStart& start) {
      workThread = std::this_thread::get_id();
      EngineConfig config;
      config.dataFolder = data.path();
      config.persistentPrefs = false;
      engine = std::make_unique<Engine>(std::move(config));
      SceneManager::AddToBuildList(0, "Menu", BuildMenu);
      SceneManager::Register("Level", BuildLevel);
      SceneManager::LoadScene(0);
      start.Join(*engine);
      Text label;
      label.text = "Hangerline";
      label.fontSize = 40;
      measuredInWork = label.preferredWidth();
      if (tickUntilLoaded) start.TickUntilLoaded(*engine, perFrame, 1.0 / 60.0);
      return true;
    });
    ASSERT_NE(window, nullptr) << "no window: run the window tests under xvfb-run";
  }

  testing::TempFolder data;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Window> window;
  std::thread::id workThread;
  float measuredInWork = 0;
};

TEST_F(WindowStartTest, TheFirstFrameShownHasItsScenesLoadedAndUploaded) {
  int perFrameCalls = 0;
  Open(true, [&](int index) {
    EXPECT_EQ(index, perFrameCalls++);
    return true;
  });
#ifndef __EMSCRIPTEN__
  EXPECT_NE(workThread, std::this_thread::get_id()) << "the work runs beside the window";
#endif
  // Frame 0 built the menu, whose start asked for the level; frame 1 built it.
  EXPECT_EQ(window->startFrames(), 2);
  EXPECT_EQ(perFrameCalls, 2);
  EXPECT_EQ(Time::frameCount(), 2u);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(Screen::width(), window->framebufferWidth());
  EXPECT_EQ(Screen::height(), window->framebufferHeight());
  // Labels were measured in the window's font before its renderer existed, as it measures them.
  Text label;
  label.text = "Hangerline";
  label.fontSize = 40;
  EXPECT_GT(measuredInWork, 0.0f);
  EXPECT_FLOAT_EQ(measuredInWork, label.preferredWidth());

  // The first frame shown is the state the work left, not a further tick, with both meshes up.
  std::uint64_t framesWhenShown = 0;
  int meshesWhenShown = 0;
  window->onPresented = [&] {
    if (framesWhenShown) return;
    framesWhenShown = Time::frameCount();
    meshesWhenShown = window->renderer().cachedMeshes();
  };
  std::vector<int> loopFrames;
  const int frames = RunWindowLoop(*engine, *window, [&](int index) {
    loopFrames.push_back(index);
    return index < 3;
  });
  EXPECT_EQ(framesWhenShown, 2u);
  EXPECT_GE(meshesWhenShown, 2);
  EXPECT_EQ(loopFrames, (std::vector<int>{2, 3}));
  EXPECT_EQ(frames, 4);
}

TEST_F(WindowStartTest, WorkThatOnlyJoinsLeavesTheFramesToTheLoop) {
  Open(false);
  EXPECT_EQ(window->startFrames(), 0);
  EXPECT_EQ(Time::frameCount(), 0u);
  std::vector<int> loopFrames;
  RunWindowLoop(*engine, *window, [&](int index) {
    loopFrames.push_back(index);
    return index < 1;
  });
  EXPECT_EQ(loopFrames, (std::vector<int>{0, 1}));
  EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(WindowStartTest, WorkThatFailsOpensNoWindow) {
  WindowOptions options;
  options.title = "start";
  EXPECT_EQ(Window::Open(options, [](WindowStart&) { return false; }), nullptr);
}

}  // namespace
}  // namespace engine
