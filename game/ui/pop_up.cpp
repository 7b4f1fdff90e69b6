// The general dialog's opening, closing and buttons. Opening and closing are routines of this
// component (not of the layer it switches off), so switching the layer off never cuts a closing
// short before its callback.
#include "game/ui/pop_up.h"

#include <utility>

#include "game/ui/dialog_zoom.h"
#include "game/ui/sound_manager.h"
#include "game/util/actions.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
  if (engine::GameObject* go = object.get()) go->SetActive(value);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}

bool IsActive(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* go = object.get();
  return go && go->activeSelf();
}

}  // namespace

void PopUp::Awake() {
  // While another instance is live, a second dialog is not published and its layer is left as it
  // stands.
  if (Instance->get()) return;
  Instance = engine::Ref<PopUp>(this);
  SetLayerActive(false);
}

void PopUp::Open(const std::string& title, const std::string& details,
                 const std::string& submitLabel, const std::string& cancelLabel,
                 bool withoutAnimation, Callback onSubmit, Callback onCancel) {
  // The revive box goes off first because Close tests whether it is active; left on, it would send
  // this dialog down the closing path that has no zoom.
  SetActive(revivePopUp, false);
  SetActive(popUpBox, true);
  isSubmitClicked = std::move(onSubmit);
  isCancelClicked = std::move(onCancel);
  SetText(titleTextValue, title);
  SetText(detailsTextValue, details);
  cancelAnimation = withoutAnimation;

  // Both buttons start hidden, so one shown by the previous dialog does not linger when this
  // dialog gives it an empty label.
  SetActive(submit, false);
  SetActive(cancel, false);
  if (!submitLabel.empty()) {
    SetText(submitTextValue, submitLabel);
    SetActive(submit, true);
  }
  if (!cancelLabel.empty()) {
    SetText(cancelTextValue, cancelLabel);
    SetActive(cancel, true);
  }

  // Overtakes a closing still in its zoom: if that closing holds serial 4, the counter is now 5,
  // so it leaves the layer and isOpen alone and only runs its callback. Clearing closing_ lets the
  // new dialog's buttons respond at once.
  ++animations_;
  closing_ = false;
  if (cancelAnimation) {
    SetLayerActive(true);
    SetPanelAlpha(DialogZoom::kPanelAlpha);
    SetBoxScale(1.0f);
    isOpen = true;
  } else {
    StartCoroutine(StartToOpen());
  }
}

void PopUp::OpenRevivePopUp(Callback onSubmit, Callback onCancel) {
  SetActive(popUpBox, false);
  SetLayerActive(true);
  SetActive(revivePopUp, true);
  isSubmitClicked = std::move(onSubmit);
  isCancelClicked = std::move(onCancel);
  // Counted like an Open, so a general dialog still zooming out cannot switch the layer off under
  // the revive box.
  ++animations_;
  closing_ = false;
  isOpen = true;
}

void PopUp::Close(Callback isClicked) {
  // The revive box has no zoom. The layer, the counter and isOpen are settled before the callback
  // runs, so a dialog opened from the callback is not undone by this closing.
  if (IsActive(revivePopUp)) {
    SetActive(revivePopUp, false);
    SetLayerActive(false);
    ++animations_;
    isOpen = false;
    if (isClicked) isClicked(true);
    return;
  }
  // The closing carries the newest number. A second Close or a later Open raises the counter
  // again, and then only the latest of them decides what happens to the layer.
  StartCoroutine(StartToClose(std::move(isClicked), ++animations_));
}

void PopUp::Submit() {
  if (closing_) return;
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->button);
  if (cancelAnimation) {
    // Copied: the callback may open another dialog, which replaces the stored one.
    const Callback onSubmit = isSubmitClicked;
    if (onSubmit) onSubmit(true);
    Close(nullptr);
  } else {
    // Close takes the callback by value, so this closing keeps its own copy and still reports to
    // the right caller if a new dialog replaces isSubmitClicked during the zoom.
    Close(isSubmitClicked);
  }
}

void PopUp::Cancel() {
  if (closing_) return;
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->button);
  // Unlike Submit, Cancel makes no exception for cancelAnimation: its callback runs after the
  // closing zoom in both cases.
  Close(isCancelClicked);
}

void PopUp::FadePanel(float alpha) {
  if (!panel) return;
  if (alpha == 1.0f) SetPanelAlpha(0.0f);
  StartCoroutine(Actions::FadeTo(*panel, alpha, DialogZoom::kStepTime));
}

engine::Routine PopUp::StartToOpen() {
  SetLayerActive(true);
  co_await DialogZoom::In(*this, panel, popUpBox, {1.0f, 1.0f, 0.0f});
  isOpen = true;
}

engine::Routine PopUp::StartToClose(Callback isClicked, std::uint64_t serial) {
  closing_ = true;
  co_await DialogZoom::Out(*this, panel, popUpBox);
  // A dialog opened while this one was closing keeps the layer; the closing still reports.
  if (serial == animations_) {
    SetLayerActive(false);
    isOpen = false;
    closing_ = false;
  }
  // Comes last, once the dialog counts as closed, so that a callback may open the next dialog
  // without this routine switching it off.
  if (isClicked) isClicked(true);
}

void PopUp::SetLayerActive(bool value) {
  if (engine::Canvas* c = canvas.get()) c->gameObject().SetActive(value);
}

void PopUp::SetPanelAlpha(float alpha) {
  if (engine::Image* image = panel.get()) image->color.a = alpha;
}

void PopUp::SetBoxScale(float s) {
  if (engine::GameObject* box = popUpBox.get()) box->transform().SetLocalScale({s, s, 0.0f});
}
