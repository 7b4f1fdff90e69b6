// The game's one general dialog: a title, a text and up to two buttons over a dimmed background,
// zoomed in and out, reporting the button pressed through callbacks (always called with true; a
// caller tells submit from cancel by which one runs). Published as Instance at creation when no
// live instance is published. The component sits outside its dialog layer, which it switches.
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

class PopUp final : public engine::Behaviour {
public:
  using Callback = std::function<void(bool)>;

  static inline engine::Static<engine::Ref<PopUp>> Instance;

  engine::Ref<engine::Canvas> canvas;  // the dialog layer; on only while a dialog shows
  engine::Ref<engine::Image> panel;    // full-screen dimming, 0.7 open and 0 closed
  engine::Ref<engine::GameObject> popUpBox;
  engine::Ref<engine::GameObject> revivePopUp;  // the box OpenRevivePopUp shows instead
  engine::Ref<engine::GameObject> submit, cancel;
  engine::Ref<engine::Text> submitTextValue, cancelTextValue;
  engine::Ref<engine::Text> titleTextValue, detailsTextValue;
  bool isOpen = false;  // from the end of the first opening zoom to the end of the closing
  bool cancelAnimation = false;
  Callback isSubmitClicked, isCancelClicked;

  void Awake() override;

  // Fills and opens the dialog; an empty label hides its button. Opening an open dialog replaces
  // its content and zooms in again from nothing.
  void Open(const std::string& title, const std::string& details,
            const std::string& submitTextValue, const std::string& cancelTextValue,
            bool cancelAnimation, Callback isSubmitClicked, Callback isCancelClicked);
  void OpenRevivePopUp(Callback isSubmitClicked, Callback isCancelClicked);
  // Closes (0.4 s, or at once for the revive box), then calls isClicked(true) when given.
  void Close(Callback isClicked);
  // The two buttons. A second press while the dialog is already going does nothing, so that a
  // double tap cannot run a callback twice.
  void Submit();
  void Cancel();
  bool IsOpen() const { return isOpen; }
  // Fades the panel to alpha over 0.2 s; a fade to exactly 1 starts from 0.
  void FadePanel(float alpha);

private:
  engine::Routine StartToOpen();
  engine::Routine StartToClose(Callback isClicked, std::uint64_t serial);
  void SetLayerActive(bool value);
  void SetPanelAlpha(float alpha);
  void SetBoxScale(float s);

  // Counts the openings and closings started; lets a closing that a later opening overtook
  // leave the layer to that opening.
  std::uint64_t animations_ = 0;
  bool closing_ = false;  // a closing runs that no opening has overtaken
};
