// The reward dialog's boxes and routines. Nothing keeps a new opening from starting while
// another runs: each is its own routine, and the one started last sets the scale frame by frame.
#include "game/economy/incentive_pop_up.h"

#include <utility>

#include "game/ui/dialog_zoom.h"
#include "game/util/actions.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/scene/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Lets the callers switch boxes and holders without testing each reference first; one that points
// to nothing is skipped.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.get()) go->SetActive(value);
}

void SetScale(const engine::Ref<engine::GameObject>& object, engine::Vector3 scale) {
  if (engine::GameObject* go = object.get()) go->transform().SetLocalScale(scale);
}

}  // namespace

void IncentivePopUp::Awake() {
  // While another instance is live, a second component leaves here, before it touches its own
  // canvas or camera.
  if (Instance->get()) return;
  Instance = engine::Ref<IncentivePopUp>(this);
  SetCanvasActive(false);
  FaceMainCamera();
}

void IncentivePopUp::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::C)) OpenCoinPopUp();
}

void IncentivePopUp::Open(const std::string& title, const std::string& details,
                          const std::string& buttonLabel, bool, Callback isButtonClicked) {
  FaceMainCamera();
  // Replaces the callback of the previous Open; Cancel and ButtonAction read it from here when the
  // player answers.
  isSubmitClicked = std::move(isButtonClicked);
  if (engine::Text* t = titleText.get()) t->text = title;
  if (engine::Text* t = detailsText.get()) {
    t->text = details;
    t->gameObject().SetActive(true);
  }
  if (engine::Text* t = buttonTextValue.get(); t && !buttonLabel.empty()) t->text = buttonLabel;
  StartCoroutine(StartToOpen(false));
}

void IncentivePopUp::OpenCoinPopUp() {
  FaceMainCamera();
  StartCoroutine(StartToOpen(true));
}

void IncentivePopUp::Close(Callback isClicked) {
  // Unlike Cancel, this does not look at closing_. Each call starts its own closing with its own
  // callback, and when two overlap only the later one holds the current serial and switches the
  // canvas off.
  StartCoroutine(StartToClose(std::move(isClicked), false));
}

void IncentivePopUp::Cancel(bool isCoinPopUp) {
  if (closing_) return;
  // The routine takes its own copy of the callback, so an Open during the zoom-out cannot change
  // which callback this closing reports to.
  StartCoroutine(StartToClose(isSubmitClicked, isCoinPopUp));
}

void IncentivePopUp::ButtonAction() {
  if (closing_) return;
  if (cancelAnimation) {
    // Copied: the callback may open the dialog again, which replaces the stored one.
    const Callback onClick = isSubmitClicked;
    if (onClick) onClick(true);
    // The callback has already run, so the closing gets none; passing it on would run it a second
    // time.
    StartCoroutine(StartToClose(nullptr, false));
  } else {
    StartCoroutine(StartToClose(isSubmitClicked, false));
  }
}

void IncentivePopUp::OpenWithoutAnimation() {
  // Counts as an opening although no routine runs: a closing still in progress then finds its
  // serial outdated and leaves the canvas on.
  ++animations_;
  closing_ = false;
  SetCanvasActive(true);
  if (engine::Image* image = panel.get()) image->color.a = DialogZoom::kPanelAlpha;
  SetScale(popUpBox, {1.0f, 1.0f, 0.0f});
  isOpen = true;
}

void IncentivePopUp::ActiveCharacterHolder() {
  SetActive(characterHolder, true);
  if (engine::Text* t = detailsText.get()) t->gameObject().SetActive(false);
}

void IncentivePopUp::FadePanel(float alpha) {
  if (!panel) return;
  if (alpha == 1.0f) panel->color.a = 0.0f;
  StartCoroutine(Actions::FadeTo(*panel, alpha, DialogZoom::kStepTime));
}

engine::Routine IncentivePopUp::StartToOpen(bool isCoinPopUp) {
  ++animations_;
  closing_ = false;
  SetCanvasActive(true);
  // Both boxes shrink to nothing before one is switched on, so it cannot appear at the size an
  // earlier run left it.
  SetScale(popUpBox, {0.0f, 0.0f, 0.0f});
  SetScale(coinPopUpBox, {0.0f, 0.0f, 0.0f});
  SetActive(Box(isCoinPopUp), true);
  SetActive(Box(!isCoinPopUp), false);
  co_await DialogZoom::In(*this, panel, Box(isCoinPopUp), {1.0f, 1.0f, 1.0f});
  // Set only after the zoom has ended, so during an opening from the closed state IsOpen still
  // answers false.
  isOpen = true;
}

engine::Routine IncentivePopUp::StartToClose(Callback isClicked, bool isCoinPopUp) {
  // Example: an opening makes the count 1 and this closing takes 2. If another opening makes it 3
  // during the zoom-out, 2 no longer matches, and the canvas, isOpen and closing_ are left to that
  // opening.
  const std::uint64_t serial = ++animations_;
  closing_ = true;
  co_await DialogZoom::Out(*this, panel, Box(isCoinPopUp));
  // A box opened while this one was closing keeps the canvas; the closing still reports.
  if (serial == animations_) {
    SetCanvasActive(false);
    isOpen = false;
    closing_ = false;
  }
  // Runs after the canvas and the flags are settled, so a callback that opens the dialog again is
  // not undone by them.
  if (isClicked) isClicked(true);
  if (engine::GameObject* picture = showedCharacter.get()) engine::Destroy(picture);
}

// Called at creation and again by Open and OpenCoinPopUp, so the canvas follows whichever camera
// is the main one at that moment.
void IncentivePopUp::FaceMainCamera() {
  if (engine::Canvas* c = canvas.get()) c->worldCamera = engine::Camera::main();
}

void IncentivePopUp::SetCanvasActive(bool value) {
  if (engine::Canvas* c = canvas.get()) c->gameObject().SetActive(value);
}

const engine::Ref<engine::GameObject>& IncentivePopUp::Box(bool isCoinPopUp) const {
  return isCoinPopUp ? coinPopUpBox : popUpBox;
}
