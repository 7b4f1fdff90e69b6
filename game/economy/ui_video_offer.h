// A count-down offer to watch a rewarded video: the fill image empties over 8 s of game time,
// the skip button shows once less than 0.6 of it remains, and the offer closes by itself when it
// has run out. What each event leads to is bound by the scene.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/fwd.h"
#include "platform/core/object.h"
#include "platform/ui/fwd.h"

class UIVideoOffer final : public engine::Behaviour {
public:
  static constexpr float kCountDownSpeed = 0.125f;  // of the whole, per second: 8 s
  static constexpr float kSkipShownBelow = 0.6f;

  float deltaTime = 1.0f;  // remaining fraction of the count-down
  engine::Ref<engine::Image> fillImage;
  engine::Ref<engine::GameObject> skipButton;
  engine::Event<> onVideoStarted, onVideoFinished, onVideoNotFinished, onClosed;
  bool isRunning = true;

  void OnEnable() override;  // a fresh count-down
  void Update() override;

  void Click();  // starts the video
  void Close();  // the close or skip button
};
