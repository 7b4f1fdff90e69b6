// Shows the state of the sound switch on the sound button. Published as Instance while enabled;
// the class-level updates do nothing when no instance is live.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"
#include "platform/media/fwd.h"
#include "platform/ui/fwd.h"

class UISound final : public engine::Behaviour {
public:
  static inline engine::Static<engine::Ref<UISound>> Instance;

  std::shared_ptr<engine::Sprite> soundOnSprite, soundOffSprite;
  engine::Ref<engine::Image> soundImage;
  engine::Ref<engine::Image> soundImage2;  // not updated by the code
  std::shared_ptr<engine::Sprite> musicOnSprite, musicOffSprite;
  engine::Ref<engine::Image> musicImage;

  // Publishes itself and shows the current switch, whichever of it and the sound manager woke
  // first.
  void OnEnable() override;

  static void UpdateSoundIcon(bool isSound);
  static void UpdateMusicIcon(bool isMusic);
};
