// The rating prompt's objects: the service outside its canvas, so that it wakes with the scene
// and can run the prompt's routines while the canvas is off.
#include "game/scenes/rate_prompt.h"

#include "game/economy/rate_service.h"
#include "game/scenes/ui_kit.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// Service and canvas sit under one root, so the returned reference and the pointers stored in the
// service refer to objects that live and die together.
RateService& BuildRatePrompt() {
  engine::GameObject& root = engine::GameObject::Create("Rate Service");
  auto& rate = root.AddComponent<RateService>();
  rate.showWhenDueAtStart = true;
  engine::Canvas& canvas = engine::Canvas::Create(
      "Rate Canvas", engine::RenderMode::ScreenSpaceOverlay, &root.transform());
  canvas.sortingOrder = 50;
  rate.canvas = &canvas;
  engine::Image& panel = UIKit::Rect("Panel", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280},
                                     {0.1f, 0.05f, 0.15f, 0.6f});
  // Stretching makes the dim panel follow the canvas, so the 720 by 1280 given above does not
  // limit it on another screen shape.
  panel.rectTransform().Stretch();
  rate.panel = &panel;
  engine::GameObject& box =
      UIKit::Rect("Rate Box", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {600, 520}, UIKit::kPanel)
          .gameObject();
  rate.popUpBox = &box;
  UIKit::Label("Title", box.transform(), {0.5f, 0.5f}, {0, 170}, {540, 80}, "ENJOYING THE GAME?",
               44);
  UIKit::Label("Text", box.transform(), {0.5f, 0.5f}, {0, 80}, {540, 60},
               "Rate us 5 stars in the store!", 32);
  // The handlers run long after this function has returned, so they hold a pointer to the
  // component. Their buttons hang below the service's own root.
  RateService* service = &rate;
  UIKit::Button("Rate Button", box.transform(), {0.5f, 0.5f}, {0, -60}, {400, 110}, "RATE",
                UIKit::kGood, [service] { service->Rate(); });
  UIKit::Button("Later Button", box.transform(), {0.5f, 0.5f}, {0, -190}, {300, 80}, "LATER",
                {0.6f, 0.58f, 0.66f, 1.0f}, [service] { service->Close(); });
  // Panel and box both hang below the canvas, so this one switch hides them together.
  canvas.gameObject().SetActive(false);
  return rate;
}
