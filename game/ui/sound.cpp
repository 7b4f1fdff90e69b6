// A one-shot sound object of the sound pool.
#include "game/ui/sound.h"

#include "game/ui/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/media/audio_source.h"

void Sound::OnEnable() {
  if (SoundManager* sounds = SoundManager::Instance->get()) sounds->PlaySound(source);
}

void Sound::Update() {
  // Also covers a source that never started (sound off, no clip): the object goes back at once.
  if (!source || !source->isPlaying()) gameObject().SetActive(false);
}
