#include "game/scenes/game_sounds.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/sound.h"
#include "game/ui/sound_manager.h"
#include "game/util/object_pool.h"
#include "platform/core/core.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_synth.h"

using engine::Tone;
using engine::Waveform;

namespace {

std::shared_ptr<engine::AudioClip> Sequence(const std::string& name, std::vector<Tone> tones) {
  return engine::SynthesizeSequence(name, tones);
}

// Distinct, short sounds: a click, a chime, fanfares up and down, a sparkle, a soft loop.
std::shared_ptr<engine::AudioClip> Synthesize(const std::string& source) {
  if (source == "button") return Sequence(source, {{900, 600, 0.05f, 0.4f, Waveform::Square}});
  if (source == "select") return Sequence(source, {{660, 0, 0.08f, 0.45f}, {990, 0, 0.12f, 0.45f}});
  if (source == "win")
    return Sequence(source, {{523, 0, 0.12f, 0.5f, Waveform::Triangle},
                             {659, 0, 0.12f, 0.5f, Waveform::Triangle},
                             {784, 0, 0.12f, 0.5f, Waveform::Triangle},
                             {1047, 0, 0.35f, 0.5f, Waveform::Triangle}});
  if (source == "lost")
    return Sequence(source, {{440, 0, 0.18f, 0.45f, Waveform::Saw},
                             {370, 0, 0.18f, 0.45f, Waveform::Saw},
                             {294, 220, 0.4f, 0.45f, Waveform::Saw}});
  if (source == "celebrate")
    return Sequence(source, {{784, 1568, 0.25f, 0.4f, Waveform::Triangle},
                             {0, 0, 0.02f, 0.0f},
                             {1568, 0, 0.15f, 0.3f}});
  if (source == "hover") return Sequence(source, {{1200, 1500, 0.06f, 0.25f}});
  if (source == "bonus")
    return Sequence(
        source, {{988, 0, 0.07f, 0.4f, Waveform::Square}, {1319, 0, 0.2f, 0.4f, Waveform::Square}});
  if (source == "menuBG") {
    std::vector<Tone> tune;
    for (float f : {262.0f, 330.0f, 392.0f, 330.0f, 294.0f, 349.0f, 440.0f, 349.0f})
      tune.push_back({f, 0, 0.3f, 0.18f, Waveform::Triangle, 0.01f, 0.08f});
    return Sequence(source, tune);
  }
  if (source == "point") return Sequence(source, {{1400, 0, 0.05f, 0.3f}});
  if (source == "coinEffect")
    return Sequence(source, {{1319, 0, 0.05f, 0.35f, Waveform::Square},
                             {1760, 0, 0.1f, 0.35f, Waveform::Square}});
  if (source == "upgrade") return Sequence(source, {{400, 1200, 0.3f, 0.4f, Waveform::Saw}});
  if (source == "bg") return Sequence(source, {{110, 0, 1.5f, 0.12f, Waveform::Triangle}});
  return Sequence(source, {{880, 0, 0.1f, 0.3f, Waveform::Noise}});
}

// Clips are the same every run: made once per process, shared by every game scene built.
std::shared_ptr<engine::AudioClip> ClipFor(const std::string& source) {
  static std::map<std::string, std::shared_ptr<engine::AudioClip>> cache;
  auto& clip = cache[source];
  if (!clip) clip = Synthesize(source);
  return clip;
}

engine::AudioSource& Source(engine::GameObject& manager, const std::string& name) {
  engine::GameObject& go = engine::GameObject::Create(name, &manager.transform());
  auto& source = go.AddComponent<engine::AudioSource>();
  source.clip = ClipFor(name);
  return source;
}

// A pooled one-shot: plays its source when switched on and switches off when it has finished.
const engine::Prefab& OneShotPrefab() {
  static const engine::Prefab prefab("One Shot", [](engine::GameObject& root) {
    root.SetActive(false);
    auto& source = root.AddComponent<engine::AudioSource>();
    source.clip = ClipFor("point");
    root.AddComponent<Sound>().source = &source;
  });
  return prefab;
}

}  // namespace

void BuildSoundManager() {
  engine::GameObject& root = engine::GameObject::Create("Sound Manager");
  auto& sound = root.AddComponent<SoundManager>();
  sound.button = &Source(root, "button");
  sound.select = &Source(root, "select");
  sound.win = &Source(root, "win");
  sound.lost = &Source(root, "lost");
  sound.celebrate = &Source(root, "celebrate");
  sound.hover = &Source(root, "hover");
  sound.bonus = &Source(root, "bonus");
  engine::AudioSource& music = Source(root, "menuBG");
  music.loop = true;
  music.volume = 0.6f;
  sound.menuBG = &music;
  sound.point = &Source(root, "point");
  sound.coinEffect = &Source(root, "coinEffect");
  sound.upgrade = &Source(root, "upgrade");
  engine::AudioSource& bg = Source(root, "bg");
  bg.loop = true;
  sound.bg = &bg;
  sound.hitClip = ClipFor("hit");
  sound.deathClip = ClipFor("death");
  sound.arrowClip = ClipFor("arrow");
  sound.glassBreakClip = ClipFor("glass");
  // The "perfect" sequence climbs a scale.
  const std::array<float, 5> steps = {523, 587, 659, 698, 784};
  for (std::size_t i = 0; i < steps.size(); ++i) {
    engine::GameObject& go =
        engine::GameObject::Create("perfect " + std::to_string(i), &root.transform());
    auto& s = go.AddComponent<engine::AudioSource>();
    static std::array<std::shared_ptr<engine::AudioClip>, 5> clips;
    if (!clips[i])
      clips[i] = engine::SynthesizeTone("perfect " + std::to_string(i), {steps[i], 0, 0.15f, 0.4f});
    s.clip = clips[i];
    sound.perfects.emplace_back(&s);
  }
  engine::GameObject& poolObject = engine::GameObject::Create("Sound Pool", &root.transform());
  auto& pool = poolObject.AddComponent<ObjectPool>();
  pool.prefabs = {&OneShotPrefab()};
  pool.noOfPreloadObjects = 4;
  sound.pool = &pool;
}
