// The sound button's icon.
#include "game/ui/ui_sound.h"

#include "game/ui/sound_manager.h"
#include "platform/ui/image.h"

void UISound::OnEnable() {
  Instance = engine::Ref<UISound>(this);
  // Instance has to be set first, because the static update finds its images and sprites through
  // it.
  UpdateSoundIcon(SoundManager::isSound);
}

void UISound::UpdateSoundIcon(bool isSound) {
  UISound* ui = Instance->get();
  // Without a live instance or an image the call is dropped, and the next OnEnable shows the
  // current switch.
  if (!ui || !ui->soundImage) return;
  ui->soundImage->sprite = isSound ? ui->soundOnSprite : ui->soundOffSprite;
}

void UISound::UpdateMusicIcon(bool isMusic) {
  UISound* ui = Instance->get();
  if (!ui || !ui->musicImage) return;
  ui->musicImage->sprite = isMusic ? ui->musicOnSprite : ui->musicOffSprite;
}
