// Systems run by their rank within each phase, whatever order they were created in: a scene that
// exercises the ranked systems plays the same frames when the systems are first asked for in
// rank order and in reverse. A system created during a phase joins it only if its rank is still
// to come, and takes part in the frame's later phases.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"
#include "platform/media/audio_system.h"
#include "platform/media/particle_system.h"
#include "platform/scene/animation.h"
#include "platform/scene/animation_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_brain.h"
#include "platform/scene/physics.h"
#include "platform/scene/transform_tweens.h"
#include "platform/scene/tween_system.h"
#include "platform/scene/virtual_camera.h"
#include "platform/services/ad_network.h"
#include "platform/services/publisher_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace engine {
namespace {

using Frames = std::vector<std::string>;

class SystemOrderTest : public testing::TestWorld {
protected:
  // Asks for every ranked system, in rank order or reversed.
  static void CreateSystems(bool reversed) {
    std::vector<std::function<void()>> make = {
        [] { Engine::Current().Get<InputSystem>(); },
        [] { Engine::Current().Get<EventSystem>(); },
        [] { Engine::Current().Get<PhysicsWorld>(); },
        [] { Engine::Current().Get<TweenSystem>(); },
        [] { Engine::Current().Get<AnimationSystem>(); },
        [] { Engine::Current().Get<ParticleSimulation>(); },
        [] { Engine::Current().Get<AudioSystem>(); },
        [] { Engine::Current().Get<PublisherSdk>(); },
        [] { Engine::Current().Get<AdNetwork>(); },
        [] { Engine::Current().Get<CanvasRegistry>(); },
        [] { Engine::Current().Get<VirtualCameraSystem>(); },
    };
    if (reversed) std::reverse(make.begin(), make.end());
    for (auto& m : make) m();
  }

  // A mover that a tween slides along x while an animation poses its whole local position, a
  // virtual camera following it, and a button clicked by the scripted pointer; one line a frame.
  Frames Play() {
    GameObject& mover = GameObject::Create("Mover");
    auto pose = std::make_shared<AnimationClip>("Bob", 1.0f, WrapMode::Loop);
    pose->CurveFor("").localPosition = {{0.0f, {0, 0, 0}}, {1.0f, {0, 4, 0}}};
    Animation& animation = mover.AddComponent<Animation>();
    animation.clip = pose;
    animation.Play();
    DOLocalMoveX(mover.transform(), 10.0f, 1.0f).SetEase(Ease::Linear);

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<CameraBrain>();
    GameObject& vcamObject = GameObject::Create("Follow Camera");
    VirtualCamera& vcam = vcamObject.AddComponent<VirtualCamera>();
    vcam.Follow = &mover.transform();
    vcam.followOffset = {0, 2, -5};

    Canvas& canvas = Canvas::Create("Canvas");
    RectTransform& box = RectTransform::Create("Play", &canvas.transform());
    box.SetAnchors({0, 0}, {0, 0});
    box.SetPivot({0, 0});
    box.SetSizeDelta({200, 100});
    box.SetAnchoredPosition({100, 100});
    box.gameObject().AddComponent<Image>();
    int clicks = 0;
    box.gameObject().AddComponent<Button>().onClick.Add([&clicks] { ++clicks; });

    Frames frames;
    for (int frame = 0; frame < 30; ++frame) {
      if (frame == 5) Scripted().Press({200, 150});
      if (frame == 6) Scripted().Release({200, 150});
      Step();
      const Vector3 m = mover.transform().localPosition();
      const Vector3 c = cameraObject.transform().position();
      char line[160];
      std::snprintf(line, sizeof line, "mover %.4f %.4f %.4f camera %.4f %.4f %.4f clicks %d", m.x,
                    m.y, m.z, c.x, c.y, c.z, clicks);
      frames.emplace_back(line);
    }
    return frames;
  }
};

TEST_F(SystemOrderTest, CreatingTheSystemsInReverseOrderGivesTheSameFrames) {
  CreateSystems(false);
  const Frames inRankOrder = Play();
  Restart();
  CreateSystems(true);
  const Frames reversed = Play();
  EXPECT_EQ(reversed, inRankOrder);

  // And they are the frames the ranks describe: the animation poses the mover after the tween
  // moved it, the camera follows where the mover ended up, the click lands the frame after release.
  ASSERT_EQ(inRankOrder.size(), 30u);
  EXPECT_EQ(inRankOrder[14].substr(0, 13), "mover 0.0000 ");
  EXPECT_NE(inRankOrder[14].find("camera 0.0000 "), std::string::npos);
  EXPECT_NE(inRankOrder[5].find("clicks 0"), std::string::npos);
  EXPECT_NE(inRankOrder[6].find("clicks 1"), std::string::npos);
}

// ---- systems created during a phase -----------------------------------------------------------

std::vector<std::string> g_calls;
void Called(const char* who, const char* hook) {
  g_calls.push_back(std::string(who) + "." + hook);
}

// Each probe declares only some hooks, as real systems do.
struct EarlyProbe final : System {
  static constexpr SystemRank kRank = SystemRank::Physics;
  void FixedStep(float) override { Called("early", "fixed"); }
  void Advance(float, float) override { Called("early", "advance"); }
};
struct LaterProbe final : System {
  static constexpr SystemRank kRank = SystemRank::Animation;
  void FixedStep(float) override { Called("later", "fixed"); }
  void Advance(float, float) override { Called("later", "advance"); }
};
struct PeerProbe final : System {  // the creator's own rank
  static constexpr SystemRank kRank = SystemRank::Tweens;
  void Advance(float, float) override { Called("peer", "advance"); }
  void LateUpdate() override { Called("peer", "late"); }
};
struct LateProbe final : System {
  static constexpr SystemRank kRank = SystemRank::Audio;
  void LateUpdate() override { Called("late", "late"); }
  void Render() override { Called("late", "render"); }
};

// Creates the probe once, from the hook of the phase it is told.
struct Creator final : System {
  static constexpr SystemRank kRank = SystemRank::Tweens;
  static inline std::string phase;
  static inline std::function<void()> create;
  void Act(const char* hook) {
    Called("creator", hook);
    if (phase == hook && create) std::exchange(create, nullptr)();
  }
  void SampleInput() override { Act("input"); }
  void FixedStep(float) override { Act("fixed"); }
  void Advance(float, float) override { Act("advance"); }
  void LateUpdate() override { Act("late"); }
  void Render() override { Act("render"); }
};

TEST_F(SystemOrderTest, ASystemCreatedDuringAPhaseJoinsItOnlyIfItsRankIsStillToCome) {
  struct Case {
    const char* name;
    const char* phase;  // the creator's hook that creates the probe
    std::function<void()> create;
    std::vector<std::string> frame;  // the probe's and the creator's calls in that frame
    std::vector<std::string> next;   // and in the next one
  };
  const std::vector<Case> cases = {
      {"later rank, created in the fixed step",
       "fixed",
       [] { Engine::Current().Get<LaterProbe>(); },
       {"creator.input", "creator.fixed", "later.fixed", "creator.advance", "later.advance",
        "creator.late", "creator.render"},
       {"creator.input", "creator.fixed", "later.fixed", "creator.advance", "later.advance",
        "creator.late", "creator.render"}},
      {"earlier rank, created in the fixed step",
       "fixed",
       [] { Engine::Current().Get<EarlyProbe>(); },
       {"creator.input", "creator.fixed", "early.advance", "creator.advance", "creator.late",
        "creator.render"},
       {"creator.input", "early.fixed", "creator.fixed", "early.advance", "creator.advance",
        "creator.late", "creator.render"}},
      {"earlier rank, created in advance",
       "advance",
       [] { Engine::Current().Get<EarlyProbe>(); },
       {"creator.input", "creator.fixed", "creator.advance", "creator.late", "creator.render"},
       {"creator.input", "early.fixed", "creator.fixed", "early.advance", "creator.advance",
        "creator.late", "creator.render"}},
      {"equal rank, created in advance: after the creator, so still to come",
       "advance",
       [] { Engine::Current().Get<PeerProbe>(); },
       {"creator.input", "creator.fixed", "creator.advance", "peer.advance", "creator.late",
        "peer.late", "creator.render"},
       {"creator.input", "creator.fixed", "creator.advance", "peer.advance", "creator.late",
        "peer.late", "creator.render"}},
      {"later phases only, created in input",
       "input",
       [] { Engine::Current().Get<LateProbe>(); },
       {"creator.input", "creator.fixed", "creator.advance", "creator.late", "late.late",
        "creator.render", "late.render"},
       {"creator.input", "creator.fixed", "creator.advance", "creator.late", "late.late",
        "creator.render", "late.render"}},
      {"two created at once in late update, both ranked after the creator",
       "late",
       [] {
         Engine::Current().Get<PeerProbe>();
         Engine::Current().Get<LateProbe>();
       },
       {"creator.input", "creator.fixed", "creator.advance", "creator.late", "peer.late",
        "late.late", "creator.render", "late.render"},
       {"creator.input", "creator.fixed", "creator.advance", "peer.advance", "creator.late",
        "peer.late", "late.late", "creator.render", "late.render"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Engine::Current().time().fixedDeltaTime = 1.0f / 60;  // one fixed step a frame
    Creator::phase = c.phase;
    Creator::create = c.create;
    Engine::Current().Get<Creator>();
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, c.frame);
    g_calls.clear();
    Step();
    EXPECT_EQ(g_calls, c.next);
  }
  Creator::create = nullptr;
}

}  // namespace
}  // namespace engine
