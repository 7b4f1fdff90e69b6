#include "game/scenes/game_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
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
#include "platform/media/audio_system.h"

using engine::Tone;
using engine::Waveform;

namespace {

std::shared_ptr<engine::AudioClip> Sequence(const std::string& name, std::vector<Tone> tones) {
  return engine::SynthesizeSequence(name, tones);
}

float Note(int midi) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// A plucked note: a quick rise, then it dies away over most of its length, so a melody of them
// never holds a buzz and every note starts and ends at silence.
Tone Pluck(int midi, float seconds, float volume, Waveform wave = Waveform::Triangle) {
  if (midi <= 0) return {440, 0, seconds, 0.0f};
  return {Note(midi), 0, seconds, volume, wave, 0.012f, seconds * 0.75f};
}

// Several voices played together: the sequences summed sample by sample into one clip, rendered
// when the clip is first read.
std::shared_ptr<engine::AudioClip> Mix(const std::string& name,
                                       std::vector<std::vector<Tone>> voices) {
  int frames = 0;
  for (const std::vector<Tone>& voice : voices)
    frames = std::max(frames, engine::SequenceFrames(voice));
  return engine::AudioClip::Deferred(
      name, frames,
      [name, voices = std::move(voices)] {
        std::vector<float> sum;
        for (const std::vector<Tone>& voice : voices) {
          // Each voice cleaned as a clip of its own before the sum, as it always was.
          const auto clip = engine::SynthesizeSequence(name, voice);
          const std::span<const float> data = clip->data();
          if (sum.size() < data.size()) sum.resize(data.size(), 0.0f);
          for (std::size_t i = 0; i < data.size(); ++i) sum[i] += data[i];
        }
        return sum;
      },
      1, engine::kSynthRate);
}

// A loop of eighth notes over a bass in quarters; 0 is a rest.
std::shared_ptr<engine::AudioClip> Tune(const std::string& name, float eighth,
                                        const std::vector<int>& melody,
                                        const std::vector<int>& bass) {
  std::vector<Tone> lead, low;
  for (int m : melody) lead.push_back(Pluck(m, eighth, 0.2f));
  for (int m : bass) low.push_back(Pluck(m, eighth * 2.0f, 0.22f, Waveform::Sine));
  return Mix(name, {lead, low});
}

constexpr int C3 = 48, E2 = 40, F2 = 41, G2 = 43, A2 = 45;
constexpr int C5 = 72, D5 = 74, E5 = 76, G5 = 79, A5 = 81, C6 = 84;

// Each sound its own: a soft pop for buttons, a chime for a taken item, a bright blip for the
// hover, a rising fanfare for a win, a sinking "wah" for a loss, a ka-ching for coins. Sine and
// triangle voices only, with a rise and a fall on every tone: no edge in them clicks.
std::shared_ptr<engine::AudioClip> Synthesize(const std::string& source) {
  using W = Waveform;
  if (source == "button")
    return Sequence(source, {{560, 360, 0.08f, 0.4f, W::Sine, 0.004f, 0.06f}});
  if (source == "select")
    return Sequence(source, {{Note(C6), 0, 0.09f, 0.35f, W::Sine, 0.004f, 0.05f},
                             {Note(C6 + 7), 0, 0.26f, 0.35f, W::Sine, 0.004f, 0.22f}});
  if (source == "win")
    return Sequence(source, {Pluck(C5, 0.12f, 0.4f),
                             Pluck(E5, 0.12f, 0.4f),
                             Pluck(G5, 0.12f, 0.4f),
                             {Note(C6), 0, 0.55f, 0.4f, W::Triangle, 0.01f, 0.4f}});
  if (source == "lost")
    return Sequence(source, {{Note(67), Note(66), 0.22f, 0.4f, W::Triangle, 0.01f, 0.08f},
                             {Note(65), Note(64), 0.22f, 0.4f, W::Triangle, 0.01f, 0.08f},
                             {Note(62), Note(57), 0.6f, 0.4f, W::Triangle, 0.01f, 0.4f}});
  if (source == "celebrate")
    return Sequence(source, {{784, 1568, 0.25f, 0.3f, W::Sine, 0.01f, 0.05f},
                             {2093, 0, 0.1f, 0.25f, W::Sine, 0.004f, 0.06f},
                             {2637, 0, 0.18f, 0.25f, W::Sine, 0.004f, 0.15f}});
  if (source == "hover")
    return Sequence(source, {{1200, 1500, 0.06f, 0.22f, W::Sine, 0.006f, 0.04f}});
  if (source == "bonus")
    return Sequence(source, {{988, 0, 0.07f, 0.35f, W::Sine, 0.004f, 0.03f},
                             {1319, 0, 0.2f, 0.35f, W::Sine, 0.004f, 0.16f}});
  if (source == "menuBG")
    return Tune(source, 0.25f, {E5, G5, A5, G5, E5, D5, C5, D5, E5, E5, G5, E5, D5, C5, D5, 0,
                                C5, E5, G5, A5, G5, E5, D5, E5, C5, D5, E5, D5, C5, 0,  C5, 0},
                {C3, C3, G2, G2, A2, A2, F2, G2, C3, C3, A2, A2, F2, G2, C3, C3});
  if (source == "point") return Sequence(source, {{1400, 0, 0.06f, 0.3f, W::Sine, 0.004f, 0.04f}});
  if (source == "coinEffect")
    return Sequence(source, {{1976, 0, 0.06f, 0.3f, W::Sine, 0.003f, 0.03f},
                             {2637, 0, 0.28f, 0.3f, W::Sine, 0.003f, 0.24f}});
  if (source == "upgrade")
    return Sequence(source, {{400, 1200, 0.3f, 0.35f, W::Sine, 0.01f, 0.1f}});
  if (source == "bg")
    return Tune(source, 0.2f, {G5, E5, G5, A5, G5, E5, C5, D5, E5, G5, E5, D5, C5, D5, E5, 0,
                               A5, G5, E5, G5, A5, C6, A5, G5, E5, D5, C5, D5, C5, 0,  C5, 0},
                {C3, G2, A2, E2, F2, C3, G2, G2, A2, E2, F2, C3, F2, G2, C3, C3});
  // The spare effects: short falling sweeps of their own pitch.
  if (source == "hit") return Sequence(source, {{300, 150, 0.12f, 0.35f, W::Sine, 0.004f, 0.08f}});
  if (source == "death")
    return Sequence(source, {{500, 120, 0.4f, 0.35f, W::Triangle, 0.01f, 0.2f}});
  if (source == "arrow")
    return Sequence(source, {{1800, 900, 0.1f, 0.25f, W::Sine, 0.004f, 0.06f}});
  return Sequence(source, {{2400, 1600, 0.15f, 0.25f, W::Sine, 0.004f, 0.1f}});
}

// Clips are the same every run: made once, shared by every game scene built.
std::shared_ptr<engine::AudioClip> ClipFor(const std::string& source) {
  return engine::Resources::Shared<engine::AudioClip>("sound/" + source,
                                                      [&source] { return Synthesize(source); });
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
    const std::string name = "perfect " + std::to_string(i);
    s.clip = engine::Resources::Shared<engine::AudioClip>("sound/" + name, [&] {
      return engine::SynthesizeTone(name, {steps[i], 0, 0.15f, 0.4f, Waveform::Sine, 0.005f, 0.1f});
    });
    sound.perfects.emplace_back(&s);
  }
  // A window loads every clip into its sound device now, while the scene is being built, rather
  // than on a clip's first play; headless nothing is rendered.
  auto& audio = engine::Engine::Current().Get<engine::AudioSystem>();
  for (const auto& source : root.GetComponentsInChildren<engine::AudioSource>(true))
    audio.Prepare(source->clip);
  for (const auto& clip : {sound.hitClip, sound.deathClip, sound.arrowClip, sound.glassBreakClip})
    audio.Prepare(clip);
  engine::GameObject& poolObject = engine::GameObject::Create("Sound Pool", &root.transform());
  auto& pool = poolObject.AddComponent<ObjectPool>();
  pool.prefabs = {&OneShotPrefab()};
  pool.noOfPreloadObjects = 4;
  sound.pool = &pool;
}
