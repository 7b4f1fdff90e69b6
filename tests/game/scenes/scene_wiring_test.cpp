// How the kit is wired into the real scenes: the play screen's hide-menu animation starts the
// play proper, the level's ground is an endless floor that keeps the character on its centre, and
// a reload reuses the assets of the first build.
#include <memory>
#include <set>

#include "app/session.h"
#include "game/flow/controller.h"
#include "game/flow/event_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_view.h"
#include "game/flow/ui_controller.h"
#include "game/runner/player_view.h"
#include "game/ui/sound_manager.h"
#include "game/util/infinity_floor.h"
#include "game/util/infinity_view.h"
#include "platform/core/core.h"
#include "platform/media/audio_source.h"
#include "platform/media/audio_system.h"
#include "platform/media/mesh.h"
#include "platform/media/mesh_renderer.h"
#include "platform/ui/image.h"
#include "support/session_world.h"

namespace {

class SceneWiringTest : public game_testing::SessionWorld {
protected:
  SceneWiringTest() { StartSession(7); }
  Controller& hub() { return *Controller::self->get(); }
};

TEST_F(SceneWiringTest, TheHideMenuAnimationRaisesGameStartOnceAfterPlay) {
  ASSERT_TRUE(session->ok());
  Frames(3);
  int started = 0;
  EventController::OnGameStart->Add([&] { ++started; });
  Frames(60);
  EXPECT_EQ(started, 0);  // the menu alone starts nothing

  hub().gameController->DoPlay();
  Frames(2);
  EXPECT_EQ(started, 0);
  EXPECT_TRUE(GlobalData::isInGamePlay);  // the play screen's own start
  Frames(20);                             // the 0.25 s hide animation has ended
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(hub().uiController->menu->activeSelf());
  EXPECT_TRUE(hub().uiController->gamePlay->activeSelf());
  Frames(120);
  EXPECT_EQ(started, 1);
}

TEST_F(SceneWiringTest, TheLevelGroundFollowsTheCharacterTileByTile) {
  ASSERT_TRUE(session->ok());
  Frames(3);
  auto* floor = engine::FindObjectOfType<InfinityFloor>();
  ASSERT_NE(floor, nullptr);
  PlayerView& player = *hub().levelController->currentLevelView->playerView;
  EXPECT_EQ(floor->PlayerObject.get(), &player.gameObject());

  hub().gameController->DoPlay();
  InfinityView* firstCentre = floor->Cell(1, 1);
  bool recentred = false;
  for (int frame = 0; frame < 60 * 20 && !GlobalData::isGameOver; ++frame) {
    Frames(1);
    const engine::Vector3 c = floor->Cell(1, 1)->transform().position();
    const engine::Vector3 p = player.transform().position();
    ASSERT_TRUE(c.x <= p.x && p.x <= c.x + floor->size && c.z <= p.z && p.z <= c.z + floor->size)
        << "frame " << frame;
    EXPECT_FLOAT_EQ(c.y, -0.6f);
    recentred = recentred || floor->Cell(1, 1) != firstCentre;
  }
  EXPECT_TRUE(recentred) << "the ride never left the first tile";
}

// A reload into the next level builds new objects over the same clips, pictures and meshes: the
// second build makes no asset the first did not, and the sounds play the very clips they did.
TEST_F(SceneWiringTest, AReloadSharesTheClipsPicturesAndMeshesOfTheFirstBuild) {
  ASSERT_TRUE(session->ok());
  Frames(3);
  auto& resources = engine::Engine::Current().resources();
  const std::size_t assets = resources.sharedCount();
  EXPECT_GT(assets, 20u);
  auto sounds = [] { return SoundManager::Instance->get(); };
  auto road = [] { return Find("Road")->GetComponent<engine::MeshFilter>()->sharedMesh(); };
  auto playFace = [] { return Find("Play Button")->GetComponent<engine::Image>()->sprite; };
  const auto music = sounds()->menuBG->clip;
  const auto hit = sounds()->hitClip;
  const auto mesh = road();
  const auto picture = playFace();
  ASSERT_TRUE(music && hit && mesh && picture);
  const engine::GameObject* before = Find("Play Button");

  engine::SceneManager::LoadScene(0);
  Frames(3);
  ASSERT_NE(Find("Play Button"), before);  // built again
  EXPECT_EQ(sounds()->menuBG->clip, music);
  EXPECT_EQ(sounds()->hitClip, hit);
  EXPECT_EQ(road(), mesh);
  EXPECT_EQ(playFace(), picture);
  EXPECT_EQ(resources.sharedCount(), assets);
}

// A window's sound device gets every clip of the sound manager while the scene is built, so no
// sound waits for its samples on the frame it first plays.
TEST_F(SceneWiringTest, TheGameSceneHandsEveryClipToTheSoundDeviceAsItIsBuilt) {
  struct Preparing final : engine::AudioOutput {
    std::set<const engine::AudioClip*>* prepared = nullptr;
    void Start(engine::AudioVoiceId, std::shared_ptr<const engine::AudioClip>, float,
               const engine::AudioVoiceParams&) override {}
    void Update(engine::AudioVoiceId, const engine::AudioVoiceParams&) override {}
    void Seek(engine::AudioVoiceId, float) override {}
    void Stop(engine::AudioVoiceId) override {}
    void Prepare(const std::shared_ptr<const engine::AudioClip>& clip) override {
      prepared->insert(clip.get());
    }
  };
  std::set<const engine::AudioClip*> prepared;
  auto output = std::make_unique<Preparing>();
  output->prepared = &prepared;
  engine::Engine::Current().Get<engine::AudioSystem>().SetOutput(std::move(output));
  Frames(1);
  SoundManager* sounds = SoundManager::Instance->get();
  ASSERT_NE(sounds, nullptr);
  int clips = 0;
  for (auto* source : sounds->gameObject().GetComponentsInChildren<engine::AudioSource>(true)) {
    ++clips;
    EXPECT_TRUE(prepared.count(source->clip.get())) << source->gameObject().name;
  }
  EXPECT_GT(clips, 15);
  EXPECT_TRUE(prepared.count(sounds->hitClip.get()));
}

}  // namespace
