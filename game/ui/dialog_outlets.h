// What the navigation and the buttons ask of the game scene's two dialogs: the general pop-up
// (title, text, submit and cancel) and the offer pop-up (a reward message). The dialogs connect
// these when they wake; a dialog that has not connected counts as closed and opens nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/core/process_static.h"

struct DialogOutlets {
  using Callback = std::function<void(bool)>;
  using OpenPopUp = std::function<void(
      const std::string& title, const std::string& details, const std::string& submitLabel,
      const std::string& cancelLabel, bool cancelAnimation, Callback onSubmit, Callback onCancel)>;
  using OpenIncentivePopUp = std::function<void(const std::string& title, const std::string& text,
                                                const std::string& buttonLabel,
                                                bool isToActiveCharacterHolder, Callback onClose)>;

  // The general pop-up.
  static inline engine::Static<std::function<bool()>> isPopUpOpen;
  static inline engine::Static<std::function<void()>> closePopUp;  // closes without a callback
  static inline engine::Static<OpenPopUp> openPopUp;

  // The offer pop-up.
  static inline engine::Static<std::function<bool()>> isIncentivePopUpOpen;
  // The animated close of the non-coin variant, with a callback that does nothing.
  static inline engine::Static<std::function<void()>> closeIncentivePopUp;
  static inline engine::Static<OpenIncentivePopUp> openIncentivePopUp;

  static bool IsPopUpOpen() { return isPopUpOpen.get() && isPopUpOpen.get()(); }
  static bool IsIncentivePopUpOpen() {
    return isIncentivePopUpOpen.get() && isIncentivePopUpOpen.get()();
  }
};
