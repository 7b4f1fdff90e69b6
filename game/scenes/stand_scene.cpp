/*
 * Sets up a display of one costumed figure turning on a pedestal in front of a fixed camera, with
 * a title and a home button over it. Pedestal and model hang under a single object that carries
 * the rotation, so they turn as one. The canvas also carries the Navigation component and its fade
 * image, and the home button reaches navigation through the shared instance.
 */
#include "game/scenes/stand_scene.h"

#include "game/scenes/art.h"
#include "game/scenes/ui_kit.h"
#include "game/ui/navigation.h"
#include "game/util/y_rotation.h"
#include "platform/core/core.h"
#include "platform/media/primitive_mesh.h"
#include "platform/scene/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void BuildStandScene(engine::Scene&, const Content& content) {
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.clearColor = {0.96f, 0.9f, 0.95f, 1};
  cameraObject.transform().SetPosition({0, 1.4f, -4.2f});
  cameraObject.transform().SetRotation(engine::Euler(6.0f, 0.0f, 0.0f));

  engine::GameObject& figure = engine::GameObject::Create("Showcase");
  figure.AddComponent<YRotation>().isSelf = true;
  Art::Solid("Pedestal", &figure.transform(), engine::PrimitiveMesh::Cylinder(),
             {1.0f, 0.85f, 0.35f, 1}, {0, 0.1f, 0}, {1.4f, 0.2f, 1.4f});
  engine::GameObject& model = engine::GameObject::Create("Model", &figure.transform());
  // The pedestal is centred at 0.1 and scaled to 0.2 high, so this lifts the model onto its top.
  // Change the two together.
  model.transform().SetLocalPosition({0, 0.2f, 0});
  Art::BuildBody(model.transform());
  // The first item of a few slots, so the figure is dressed.
  for (CostumeType slot :
       {CostumeType::VAR1, CostumeType::VAR3, CostumeType::VAR6, CostumeType::VAR8}) {
    const auto items = content.wardrobe.InSlot(slot);
    // A slot without items is skipped, since front() on an empty list is undefined.
    if (!items.empty()) Art::BuildItem(model.transform(), *items.front(), true);
  }

  engine::Canvas& canvas = engine::Canvas::Create("UI Canvas");
  auto& navigation = canvas.gameObject().AddComponent<Navigation>();
  engine::Image& fade =
      UIKit::Rect("Fade", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {720, 1280}, {1, 1, 1, 0});
  // The image covers the whole canvas even while its alpha is 0, so it must not catch presses.
  fade.raycastTarget = false;
  fade.rectTransform().Stretch();
  navigation.panel = &fade;
  UIKit::Label("Title", canvas.transform(), {0.5f, 1.0f}, {0, -140}, {600, 90}, "YOUR LOOK", 60,
               UIKit::kAccent);
  UIKit::Button("Home Button", canvas.transform(), {0.5f, 0.0f}, {0, 200}, {360, 120}, "HOME",
                UIKit::kAccent, [] {
                  // The instance is looked up at the press, and without one the press does
                  // nothing.
                  if (Navigation* nav = Navigation::Instance->get()) nav->LoadScene(0, true, 0);
                });
}
