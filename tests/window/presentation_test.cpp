// How the game looks to a player: the runner fills a good part of the view during a run, low in
// the frame; the circling camera at a won finish keeps the runner and the target figure in view;
// and within each outfit slot the items show different outlines, so a top never passes for another.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/autopilot.h"
#include "game/content/content.h"
#include "game/flow/global_data.h"
#include "game/runner/player_slide_movement.h"
#include "game/runner/player_view.h"
#include "game/runner/target_view.h"
#include "game/scenes/art.h"
#include "platform/media/mesh_renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_brain.h"
#include "platform/scene/virtual_camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "window/game_window.h"

namespace {

// Pixels (sampled every step) that differ between two shots of the same frozen moment.
std::vector<bool> Difference(const engine::Texture2D& a, const engine::Texture2D& b, int step) {
  std::vector<bool> mask;
  for (int y = 0; y < a.height(); y += step)
    for (int x = 0; x < a.width(); x += step) {
      const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      mask.push_back(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.12f);
    }
  return mask;
}

class Presentation : public GameWindow {
protected:
  void PressPlay() {
    Shoot(10);
    Shoot(4, [](int i) {
      if (i == 0) engine::Scripted().Press({360, 150});
      if (i == 1) engine::Scripted().Release({360, 150});
    });
    ASSERT_TRUE(GlobalData::isInGamePlay.get());
  }
  static PlayerView* Player() { return engine::FindObjectOfType<PlayerView>(); }
};

TEST_F(Presentation, TheRunnerStandsLowInTheViewAndAtLeastAFifthOfItHigh) {
  ASSERT_TRUE(window);
  PressPlay();
  Shoot(90);  // riding, before the first row of gates
  // Freeze the moment, then shoot it with and without the runner's body: what differs is the
  // runner as the player sees it.
  engine::Time::SetTimeScale(0.0f);
  auto with = Shoot(2);
  PlayerView* player = Player();
  ASSERT_TRUE(player && player->holder);
  player->holder->gameObject().SetActive(false);
  auto without = Shoot(2);
  ASSERT_TRUE(with && without);
  const int step = 2;
  const std::vector<bool> mask = Difference(*with, *without, step);
  const int columns = with->width() / step;
  int low = -1, high = -1;
  for (int row = 0; row * step < with->height(); ++row) {
    int count = 0;
    for (int c = 0; c < columns; ++c) count += mask[static_cast<std::size_t>(row * columns + c)];
    if (count < 3) continue;
    if (low < 0) low = row;
    high = row;
  }
  ASSERT_GE(low, 0) << "the runner is not in view";
  const float screen = static_cast<float>(with->height());
  const float bottom = static_cast<float>(low * step) / screen;
  const float top = static_cast<float>(high * step) / screen;
  EXPECT_GE(top - bottom, 0.2f) << "the runner spans " << bottom << " .. " << top;
  EXPECT_GT(bottom, 0.0f) << "the runner's feet are cut off";
  EXPECT_LT((bottom + top) * 0.5f, 0.4f) << "the runner should ride in the lower part of the view";
}

TEST_F(Presentation, SteeringToEitherEdgeKeepsTheRunnerOnTheRoadAndInView) {
  ASSERT_TRUE(window);
  PressPlay();
  Shoot(10);
  PlayerView* player = Player();
  auto* slide = engine::FindObjectOfType<PlayerSlideMovement>();
  auto* camera = engine::FindObjectOfType<engine::Camera>();
  ASSERT_TRUE(player && slide && camera);
  // A short drag moves the runner a short way: the view leaning after it must not count as the
  // finger's travel and carry it on to the edge.
  Shoot(40, [](int i) {
    if (i == 0) engine::Scripted().Press({360, 400});
    if (i == 5) engine::Scripted().MovePointer({420, 400});
  });
  const float shortWay = player->transform().localPosition().x;
  EXPECT_TRUE(shortWay > 0.8f && shortWay < 2.5f) << "a 60 px drag took the runner to " << shortWay;
  Shoot(2, [](int i) {
    if (i == 0) engine::Scripted().Release();
  });
  // A long drag each way, well past what reaches the road's edge, held until the runner settles.
  for (const float side : {1.0f, -1.0f}) {
    Shoot(40, [side](int i) {
      const float from = 360 - side * 260;
      if (i == 0) engine::Scripted().Press({from, 400});
      if (i > 0 && i < 10) engine::Scripted().MovePointer({from + side * 60.0f * i, 400});
    });
    const float x = player->transform().localPosition().x;
    EXPECT_NEAR(x, side * slide->horizontalLimit, 0.05f) << "the drag should reach the edge";
    EXPECT_LE(std::abs(x), slide->horizontalLimit) << "steered off the road";
    for (const engine::Vector3 part :
         {engine::Vector3{0.4f, 0.1f, 0}, engine::Vector3{-0.4f, 0.1f, 0},
          engine::Vector3{0.4f, 1.8f, 0}, engine::Vector3{-0.4f, 1.8f, 0}}) {
      const engine::Vector3 at = camera->WorldToScreenPoint(player->transform().position() + part);
      EXPECT_GT(at.z, 0.0f);
      EXPECT_TRUE(at.x > 0 && at.x < 720 && at.y > 0 && at.y < 1280)
          << "the runner at x " << x << " is out of view at " << at.x << ", " << at.y;
    }
    Shoot(2, [](int i) {
      if (i == 0) engine::Scripted().Release();
    });
  }
}

TEST_F(Presentation, TheCirclingFinishKeepsTheRunnerAndTheTargetInView) {
  ASSERT_TRUE(window);
  Autopilot pilot(AutopilotPolicy::Perfect);
  PlayerView* player = nullptr;
  for (int i = 0; i < 60 * 40; ++i) {
    pilot.Step();
    session->Tick(1.0 / 60);
    player = Player();
    if (player && !player->targetItems.empty()) break;  // judged: the finish has begun
  }
  ASSERT_TRUE(player && !player->targetItems.empty());
  auto* target = engine::FindObjectOfType<TargetView>();
  auto* camera = engine::FindObjectOfType<engine::Camera>();
  ASSERT_TRUE(target && camera);
  // The circling starts 3 s after a won finish; the play ends 1.2 s after the finish, and the
  // result screen does not stop the camera. Look at a good part of a turn.
  int looked = 0;
  for (int i = 0; i < 60 * 9; ++i) {
    session->Tick(1.0 / 60);
    if (i < 60 * 4 || i % 20 != 0) continue;
    ++looked;
    for (const engine::Transform* figure : {&player->transform(), &target->transform()}) {
      const engine::Vector3 at =
          camera->WorldToScreenPoint(figure->position() + engine::Vector3{0, 1, 0});
      EXPECT_GT(at.z, 0.0f);
      EXPECT_TRUE(at.x > 0 && at.x < 720 && at.y > 0 && at.y < 1280)
          << figure->gameObject().name << " out of view at " << at.x << ", " << at.y;
    }
  }
  EXPECT_GT(looked, 10);
}

TEST_F(Presentation, EachSlotsItemsHaveOutlinesOfTheirOwn) {
  ASSERT_TRUE(window);
  Shoot(5);
  // A studio high above the level: a camera looking at one black item at a time against the sky,
  // with the screens switched off and camera changes cut rather than blended.
  if (auto* canvas = engine::FindObjectOfType<engine::Canvas>())
    canvas->gameObject().SetActive(false);
  auto* brain = engine::FindObjectOfType<engine::CameraBrain>();
  ASSERT_TRUE(brain);
  brain->defaultBlend.style = engine::CameraBlend::Style::Cut;
  engine::GameObject& studio = engine::GameObject::Create("Studio Camera");
  studio.transform().SetPosition({0, 500.0f, -3.2f});
  auto& vcam = studio.AddComponent<engine::VirtualCamera>();
  vcam.Priority = 1000;
  engine::GameObject& item = engine::GameObject::Create("Studio Item");
  item.transform().SetPosition({0, 500.9f, 0});
  auto& filter = item.AddComponent<engine::MeshFilter>();
  item.AddComponent<engine::MeshRenderer>().SetSharedMaterial(Art::Unlit(engine::Colors::black));

  const ContentLoad content = LoadContent(DefaultContentFolder());
  ASSERT_TRUE(content.ok());
  const int step = 4;
  for (int s = 0; s < kCostumeSlotCount; ++s) {
    std::vector<std::pair<std::string, std::vector<bool>>> outlines;
    for (const WardrobeItem* piece : content.content.wardrobe.InSlot(static_cast<CostumeType>(s))) {
      filter.SetSharedMesh(Art::DisplayMesh(*piece));
      auto shot = Shoot(2);
      ASSERT_TRUE(shot);
      std::vector<bool> mask;
      int filled = 0;
      for (int y = 0; y < shot->height(); y += step)
        for (int x = 0; x < shot->width(); x += step) {
          const Color p = shot->GetPixel(x, y);
          mask.push_back(p.r + p.g + p.b < 0.2f);
          filled += mask.back();
        }
      EXPECT_GT(filled, 400) << piece->name << " is hardly visible";
      outlines.emplace_back(piece->name, std::move(mask));
    }
    // Two outlines are alike when they share most of their pixels.
    for (std::size_t i = 0; i < outlines.size(); ++i)
      for (std::size_t j = i + 1; j < outlines.size(); ++j) {
        int both = 0, either = 0;
        for (std::size_t k = 0; k < outlines[i].second.size(); ++k) {
          both += outlines[i].second[k] && outlines[j].second[k];
          either += outlines[i].second[k] || outlines[j].second[k];
        }
        const float overlap = either ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
        EXPECT_LT(overlap, 0.8f) << outlines[i].first << " and " << outlines[j].first
                                 << " look alike (overlap " << overlap << ")";
      }
  }
}

}  // namespace

namespace {

// A phone-sized window: the screens scale down with it, and every label must stay large enough
// to read there.
class PhoneWindow : public GameWindow {
protected:
  PhoneWindow() : GameWindow(405, 720) {}

  // The labels that show (active, not empty, not see-through) smaller than px pixels.
  static std::vector<std::string> SmallLabels(float px) {
    std::vector<std::string> small;
    for (engine::Text* text : engine::FindObjectsOfType<engine::Text>()) {
      if (text->text.empty() || text->color.a < 0.05f) continue;
      const engine::Canvas* canvas = text->gameObject().GetComponentInParent<engine::Canvas>();
      const float scale = canvas ? canvas->scaleFactor() : 1.0f;
      if (static_cast<float>(text->fontSize) * scale < px)
        small.push_back(text->gameObject().name + " \"" + text->text + "\"");
    }
    return small;
  }
};

TEST_F(PhoneWindow, EveryLabelOfTheMenuAndTheRunReadsAtPhoneSize) {
  ASSERT_TRUE(window);
  auto menu = Shoot(10);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->width(), 405);
  const auto onMenu = SmallLabels(15.0f);
  EXPECT_TRUE(onMenu.empty()) << "too small on the menu: " << ::testing::PrintToString(onMenu);
  Shoot(4, [](int i) {
    if (i == 0) engine::Scripted().Press({405 * 0.5f, 150 * 405 / 720.0f});
    if (i == 1) engine::Scripted().Release({405 * 0.5f, 150 * 405 / 720.0f});
  });
  ASSERT_TRUE(GlobalData::isInGamePlay.get());
  Shoot(30);
  const auto inRun = SmallLabels(15.0f);
  EXPECT_TRUE(inRun.empty()) << "too small in the run: " << ::testing::PrintToString(inRun);
}

}  // namespace
