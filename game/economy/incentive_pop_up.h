// The reward and offer dialog: one canvas with two boxes, the message box (title, text and one
// button, announcing a reward such as "50 COINS!") and the coin box (coin offers for a player
// who lacks coins). Both zoom and fade in, and out the same way backwards. Published as Instance
// at creation when no live instance is published; the component sits outside its canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/core/routine.h"
#include "platform/ui/fwd.h"

class IncentivePopUp final : public engine::Behaviour {
public:
  using Callback = std::function<void(bool)>;

  static inline engine::Static<engine::Ref<IncentivePopUp>> Instance;

  engine::Ref<engine::Canvas> canvas;            // its object is on only while the dialog shows
  engine::Ref<engine::Image> panel;              // full-screen dimming
  engine::Ref<engine::GameObject> popUpBox;      // the message box
  engine::Ref<engine::GameObject> coinPopUpBox;  // the coin box
  engine::Ref<engine::Text> titleText, detailsText;
  engine::Ref<engine::Text> buttonTextValue;  // the message box's button label
  engine::Ref<engine::GameObject> characterHolder;
  engine::Ref<engine::GameObject> showedCharacter;  // destroyed once the dialog has closed
  bool isOpen = false;
  // The button's callback runs before the closing instead of after it.
  bool cancelAnimation = false;
  Callback isSubmitClicked;  // the callback of the last Open

  void Awake() override;
  void Update() override;  // the C key opens the coin box

  // Shows the message box; an empty button label keeps the label's text. The fourth argument is
  // not used.
  void Open(const std::string& title, const std::string& details,
            const std::string& buttonTextValue, bool isToActiveCharacterHolder,
            Callback isButtonClicked);
  void OpenCoinPopUp();
  // Closes the message box, then calls isClicked(true) when given.
  void Close(Callback isClicked);
  // The close command of either box: closes it, then calls the callback of the last Open.
  // Like ButtonAction, it does nothing while the dialog is already going, so that a double tap
  // cannot run the callback twice.
  void Cancel(bool isCoinPopUp);
  // The message box's button.
  void ButtonAction();
  bool IsOpen() const { return isOpen; }
  void OpenWithoutAnimation();
  void ActiveCharacterHolder();
  // Fades the panel to alpha over 0.2 s; a fade to exactly 1 starts from 0.
  void FadePanel(float alpha);

  engine::Routine StartToOpen(bool isCoinPopUp);
  engine::Routine StartToClose(Callback isClicked, bool isCoinPopUp);

private:
  void FaceMainCamera();
  void SetCanvasActive(bool value);
  const engine::Ref<engine::GameObject>& Box(bool isCoinPopUp) const;

  // Counts the openings and closings started; lets a closing that a later opening overtook
  // leave the canvas to that opening.
  std::uint64_t animations_ = 0;
  bool closing_ = false;  // a closing runs that no opening has overtaken
};
