// A game scene (build index 0) with the screen services of the UI shell: the navigation with its
// loading canvas and panel, the page switcher with its canvas and panel. The navigation either
// survives scene loads or is built afresh with each scene (its loading canvas then starts
// visible), the two ways a game can carry the loading screen across a load.
#pragma once

#include <functional>

#include "game/ui/navigation.h"
#include "game/ui/ui.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

class ShellWorld : public engine::testing::TestWorld {
protected:
  static constexpr engine::Color kPanelColor{0.1f, 0.2f, 0.3f, 1.0f};

  bool keepNavigation = true;
  int gameBuilds = 0;
  int standBuilds = 0;
  // Further objects of the game scene, built after the services.
  std::function<void()> extraGame;

  engine::GameObject* loadingCanvas = nullptr;
  engine::Image* loadingPanel = nullptr;
  engine::GameObject* pageCanvas = nullptr;
  engine::Image* pagePanel = nullptr;
  UI* switcher = nullptr;  // the page switcher of the scene being built

  ShellWorld() {
    engine::SceneManager::AddToBuildList(0, "Game", [this](engine::Scene&) { BuildGame(); });
    engine::SceneManager::AddToBuildList(2, "Stand", [this](engine::Scene&) { ++standBuilds; });
  }

  void OpenGame() {
    engine::SceneManager::LoadScene(0);
    Step();
  }

  // Presses and releases the pointer over the middle of a UI object, one frame each, as a
  // player's tap would.
  void Tap(engine::GameObject& target) {
    engine::Canvas::ForceUpdateCanvases();
    const engine::Vector2 at = engine::RectTransform::Of(target).ScreenRect().center();
    engine::Scripted().Press(at);
    Step();
    engine::Scripted().Release(at);
    Step();
  }

  Navigation& nav() { return *Navigation::Instance->get(); }
  UI& ui() { return *UI::Instance->get(); }
  float panelAlpha() const { return loadingPanel->color.a; }

  // A full-screen image under parent, switched on or off.
  static engine::Image& Panel(const char* name, engine::Transform& parent, float alpha,
                              bool active) {
    engine::RectTransform& rt = engine::RectTransform::Create(name, &parent, active);
    rt.Stretch();
    engine::Image& image = rt.gameObject().AddComponent<engine::Image>();
    image.color = kPanelColor;
    image.color.a = alpha;
    return image;
  }

private:
  void BuildGame() {
    ++gameBuilds;
    if (!keepNavigation || !Navigation::Instance->get()) BuildNavigation();

    engine::Canvas& pages = engine::Canvas::Create("UICanvas");
    pageCanvas = &pages.gameObject();
    pagePanel = &Panel("PageLoadingPanel", pages.transform(), 0.0f, false);
    switcher = &engine::GameObject::Create("UI").AddComponent<UI>();
    switcher->UICanvas = &pages;
    switcher->iLoadingPanel = pagePanel;
    if (extraGame) extraGame();
  }

  void BuildNavigation() {
    engine::GameObject& go = engine::GameObject::Create("Navigation");
    Navigation& n = go.AddComponent<Navigation>();
    // A fresh navigation finds its loading screen up, covering the load that brought it.
    const bool startVisible = !keepNavigation && gameBuilds > 1;
    engine::Canvas& c = engine::Canvas::Create(
        "LoadingCanvas", engine::RenderMode::ScreenSpaceOverlay, &go.transform());
    loadingCanvas = &c.gameObject();
    loadingPanel = &Panel("Panel", c.transform(), startVisible ? 1.0f : 0.0f, true);
    loadingCanvas->SetActive(startVisible);
    n.canvas = &c;
    n.panel = loadingPanel;
    if (keepNavigation) engine::DontDestroyOnLoad(go);
  }
};
