// Scene loads behind the loading screen, and the back button. The fade-out after a load is started
// by the scene-loaded notification, so it works both for a navigation kept across loads and for a
// fresh one in the new scene whose loading canvas starts visible.
#include "game/ui/navigation.h"

#include "game/economy/incentive_pop_up.h"
#include "game/flow/global_data.h"
#include "game/ui/messages.h"
#include "game/ui/pop_up.h"
#include "game/ui/ui.h"
#include "game/util/actions.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

void Navigation::Awake() {
  if (!Instance->get()) Instance = engine::Ref<Navigation>(this);
}

void Navigation::OnEnable() {
  engine::SceneManager::sceneLoaded().Add(this, &Navigation::OnSceneLoaded);
}

void Navigation::OnDisable() {
  engine::SceneManager::sceneLoaded().Remove(this, &Navigation::OnSceneLoaded);
}

void Navigation::LoadScene(int level, bool isToAnimate, float delay) {
  if (isLoading) return;
  if (isToAnimate) {
    StartCoroutine(StartLoadingScene(level, delay));
  } else {
    isLoading = true;
    engine::SceneManager::LoadScene(level);
  }
}

void Navigation::EndLoad() {
  StartCoroutine(EndLoadingScene());
}

int Navigation::GetCurrentSceneIndex() const {
  return engine::SceneManager::GetActiveScene().buildIndex();
}

void Navigation::Load(int level, bool isToAnimate, float delay) {
  if (Navigation* nav = Instance->get())
    nav->LoadScene(level, isToAnimate, delay);
  else
    engine::SceneManager::LoadScene(level);
}

void Navigation::Back() {
  PopUp* popUp = PopUp::Instance->get();
  if (popUp && popUp->IsOpen()) {
    popUp->Close(nullptr);
    return;
  }
  IncentivePopUp* incentive = IncentivePopUp::Instance->get();
  if (incentive && incentive->IsOpen()) {
    incentive->StartCoroutine(incentive->StartToClose([](bool) {}, false));
    return;
  }
  if (UI* ui = UI::Instance->get(); ui && ui->IsCurrentPage(ui->purchaseTemplate)) {
    LoadScene(0, true, 0);
    return;
  }
  if (GlobalData::isInGamePlay) return;
  if (!popUp) {
    engine::Log("Navigation: no pop-up to ask whether to exit");
    return;
  }
  popUp->Open(
      "", Messages::are_you_sure_you_want_to_exit, Messages::yes, Messages::no, false,
      [](bool) { engine::Application::Quit(); }, [](bool) {});
}

engine::Routine Navigation::StartLoadingScene(int level, float delay) {
  isLoading = true;
  if (engine::Image* img = panel.get()) {
    engine::Color c = img->color;
    c.a = 0.0f;
    img->color = c;
  }
  SetCanvasActive(true);
  if (panel) co_await Actions::FadeTo(*panel, 1.0f, loadingTime);
  if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
  engine::SceneManager::LoadScene(level);
}

engine::Routine Navigation::EndLoadingScene() {
  // Requests stay dropped until the panel is gone; a fresh navigation in the new scene would
  // otherwise take a second load while its panel still covers the screen.
  isLoading = true;
  if (panel) co_await Actions::FadeTo(*panel, 0.0f, loadingTime);
  SetCanvasActive(false);
  isLoading = false;
}

void Navigation::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode mode) {
  // Level content opened on top of the game scene is not a navigation.
  if (mode != engine::LoadSceneMode::Single || !autoHideLoadingPanel) return;
  StartCoroutine(EndLoadingScene());
}

void Navigation::SetCanvasActive(bool value) {
  if (engine::Canvas* c = canvas.get()) c->gameObject().SetActive(value);
}
