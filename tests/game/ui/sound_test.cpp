// The sound switch across runs, the menu music, play requests, the "perfect" sequence, the pitch
// helpers and pooled one-shot sounds.
#include "game/ui/sound.h"

#include <memory>

#include "game/ui/sound_manager.h"
#include "game/ui/ui_sound.h"
#include "game/util/object_pool.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace {

// Drives the sound classes through a small scene built by hand: MakeScene creates a button with
// its icon and a manager with silent clips, and the tests then call the manager and read the audio
// sources, the icon sprite and the stored setting. The clips have known lengths, so isPlaying,
// time and pitch are enough to judge by. The sprites have to exist before MakeScene, which hands
// them to the button. After a restart the scene must be built again before the stored setting can
// show in it.
class SoundTest : public engine::testing::TestWorld {
protected:
  SoundTest() { MakeSprites(); }

  void MakeSprites() {
    onSprite = engine::Sprite::CreateShape(engine::SpriteShape::Circle, {0, 1, 0, 1});
    offSprite = engine::Sprite::CreateShape(engine::SpriteShape::Cross, {1, 0, 0, 1});
  }

  engine::AudioSource& Source(engine::GameObject& parent, const std::string& name,
                              float seconds = 2.0f) {
    auto& src =
        engine::GameObject::Create(name, &parent.transform()).AddComponent<engine::AudioSource>();
    src.clip = engine::AudioClip::Silent(name, seconds);
    return src;
  }

  // The scene's sound button and sound manager, in the order the game scene creates them.
  SoundManager& MakeScene() {
    // Held until the function returns, so that the button and the manager have their sprites and
    // sources assigned before they wake; waking is what starts menuBG and picks the icon.
    engine::DeferredWake wake;
    auto& button = engine::GameObject::Create("SoundButton");
    icon = &button.AddComponent<engine::Image>();
    auto& ui = button.AddComponent<UISound>();
    ui.soundImage = icon;
    ui.soundOnSprite = onSprite;
    ui.soundOffSprite = offSprite;
    auto& go = engine::GameObject::Create("SoundManager");
    auto& sm = go.AddComponent<SoundManager>();
    // Thirty seconds outlast the waits in these tests, so music found stopped was stopped by a
    // call and did not run out.
    music = &Source(go, "menuBG", 30.0f);
    click = &Source(go, "button", 0.1f);
    sm.menuBG = music;
    sm.button = click;
    for (int i = 0; i < 3; ++i) perfects.push_back(&Source(go, "perfect" + std::to_string(i)));
    for (auto* p : perfects) sm.perfects.push_back(p);
    return sm;
  }

  std::shared_ptr<engine::Sprite> onSprite, offSprite;
  engine::Image* icon = nullptr;
  engine::AudioSource* music = nullptr;
  engine::AudioSource* click = nullptr;
  std::vector<engine::AudioSource*> perfects;
};

TEST_F(SoundTest, FirstRunHasSoundOnAndPlaysTheMenuMusic) {
  SoundManager& sm = MakeScene();
  EXPECT_EQ(SoundManager::Instance->get(), &sm);
  EXPECT_TRUE(SoundManager::isSound);
  // Sound is on because nothing is stored yet, and reading that default must not write the key.
  EXPECT_FALSE(engine::Prefs::HasKey("isSound"));
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(icon->sprite, onSprite);
}

TEST_F(SoundTest, SwitchingOffStopsTheMusicAndStaysOffAfterARestart) {
  SoundManager& sm = MakeScene();
  std::vector<bool> told;
  sm.ToggleSound([&](bool on) { told.push_back(on); });
  EXPECT_FALSE(SoundManager::isSound);
  EXPECT_EQ(engine::Prefs::GetInt("isSound"), 1);  // stored inverted
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(icon->sprite, offSprite);
  EXPECT_EQ(told, (std::vector<bool>{false}));
  sm.PlaySound(sm.button);
  EXPECT_FALSE(click->isPlaying());

  Restart();
  MakeSprites();
  // MakeScene appends to perfects and passes the whole vector to the manager, so pointers from the
  // scene before the restart would otherwise come first in the new sequence.
  perfects.clear();
  SoundManager& again = MakeScene();
  EXPECT_FALSE(SoundManager::isSound);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(icon->sprite, offSprite);

  // Back on: the music restarts from the beginning.
  again.ToggleSound([&](bool on) { told.push_back(on); });
  EXPECT_TRUE(SoundManager::isSound);
  EXPECT_EQ(engine::Prefs::GetInt("isSound"), 0);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  EXPECT_EQ(icon->sprite, onSprite);
  // The list still holds the answer from before the restart, so two entries mean one callback for
  // each toggle.
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(SoundTest, PlaySoundRestartsFromTheBeginningAtPitchOneAndSkipsAMissingSource) {
  SoundManager& sm = MakeScene();
  // Moves the position well away from zero, so that the zero read after PlaySound can only come
  // from a restart.
  RunFor(1.0);
  EXPECT_GT(music->time(), 0.5f);
  music->pitch = 0.3f;
  sm.PlaySound(sm.menuBG);
  EXPECT_FLOAT_EQ(music->pitch, 1.0f);
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  EXPECT_TRUE(music->isPlaying());
  sm.PlaySound(sm.win);  // not set in this scene: nothing happens
}

TEST_F(SoundTest, PerfectSequencePlaysInOrderAndRepeatsTheLast) {
  SoundManager& sm = MakeScene();
  // With three sounds the fourth request stays at index 2: the sequence holds at its last entry
  // and does not wrap round to 0.
  const int expected[] = {0, 1, 2, 2};
  for (int e : expected) {
    // Stopping all of them before each request leaves only the newly chosen one playing.
    for (auto* p : perfects) p->Stop();
    sm.PlayPerfectSound();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(perfects[i]->isPlaying(), i == e) << e;
  }
  sm.ResetSequence();
  for (auto* p : perfects) p->Stop();
  sm.PlayPerfectSound();
  EXPECT_TRUE(perfects[0]->isPlaying());
}

TEST_F(SoundTest, StopBackgroundLowersThePitchOverHalfASecondThenStops) {
  SoundManager& sm = MakeScene();
  // The pitch falls from 1 to 0 in half a second, so 0.25 s in it is near 0.5, with a tolerance
  // for whole frames. After 0.25 + 0.35 = 0.6 s the fade is over and the source has stopped.
  sm.StartCoroutine(sm.IE_StopBG(sm.menuBG));
  RunFor(0.25);
  EXPECT_NEAR(music->pitch, 0.5f, 0.05f);
  EXPECT_TRUE(music->isPlaying());
  RunFor(0.35);
  EXPECT_FALSE(music->isPlaying());
  // The next play is at normal pitch again.
  sm.PlaySound(sm.menuBG);
  EXPECT_FLOAT_EQ(music->pitch, 1.0f);

  sm.ChangePitch(sm.menuBG, 2.0f, 0.5f);
  RunFor(0.6);
  EXPECT_FLOAT_EQ(music->pitch, 2.0f);
  // Unlike IE_StopBG, this stops the source within the call, with no fade to wait for.
  sm.StopBG(sm.menuBG);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(SoundTest, PooledOneShotsPlayAndReturnAndAreNotTakenWithSoundOff) {
  auto clip = engine::AudioClip::Silent("pop", 0.2f);
  engine::Prefab pop("Pop", [clip](engine::GameObject& go) {
    auto& src = go.AddComponent<engine::AudioSource>();
    src.clip = clip;
    go.AddComponent<Sound>().source = &src;
  });
  SoundManager& sm = MakeScene();
  ObjectPool* pool = nullptr;
  {
    // The pool needs its prefab and preload count before it wakes; the inner scope ends the guard,
    // and so the wait, before the pool is used.
    engine::DeferredWake wake;
    pool = &engine::GameObject::Create("SoundPool").AddComponent<ObjectPool>();
    pool->prefabs = {&pop};
    pool->noOfPreloadObjects = 2;
  }
  sm.pool = pool;
  auto& spot = engine::GameObject::Create("Spot");
  spot.transform().SetPosition({3, 0, 1});

  sm.PoolAndPlay(pop, &spot.transform());
  engine::GameObject* shot = pool->list[0].get();
  EXPECT_TRUE(shot->activeSelf());
  EXPECT_EQ(shot->transform().position(), engine::Vector3(3, 0, 1));
  EXPECT_TRUE(shot->GetComponent<engine::AudioSource>()->isPlaying());
  // Twice the clip's 0.2 s, which leaves time for the shot to finish and switch itself off.
  RunFor(0.4);
  EXPECT_FALSE(shot->activeSelf());  // back in the pool

  sm.ToggleSound({});
  // With sound off the request ends before a shot is taken: both preloaded objects stay inactive
  // and none is added.
  sm.PoolAndPlay(pop, nullptr);
  for (auto& r : pool->list) EXPECT_FALSE(r->activeSelf());
  EXPECT_EQ(pool->count, 2);
}

TEST_F(SoundTest, IconUpdatesNeedALiveSoundButton) {
  UISound::UpdateSoundIcon(false);  // none published: nothing happens
  MakeScene();
  UISound::UpdateSoundIcon(false);
  EXPECT_EQ(icon->sprite, offSprite);
  engine::Destroy(icon->gameObject());
  Step();
  // Passes by simply returning. The icon went with the button's object, so it can no longer be
  // read here.
  UISound::UpdateSoundIcon(true);
}

}  // namespace
