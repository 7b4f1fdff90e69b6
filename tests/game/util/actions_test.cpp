// The timed actions as screens use them: started on a component of the caller, stepped by the
// frame loop, watched through what the player sees (positions, colours, label texts).
#include "game/util/actions.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite_renderer.h"
#include "platform/media/text_mesh.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/expect_near.h"
#include "support/test_world.h"

namespace {

using engine::Color;
using engine::Coroutine;
using engine::GameObject;
using engine::Quaternion;
using engine::Routine;
using engine::Time;
using engine::Vector3;

// Starts timed routines on a component of a host object, advances frames by hand and compares what
// the target shows with values worked out from the frame length. Starting a routine already
// performs its first step, so a first write can be read before any Step, and each Step then
// resumes it for one more frame. Landing values are compared exactly where the action promises to
// hit its target, and within a tolerance elsewhere. Routines that end early are recognised by the
// running state and the log line they leave.
class Host final : public engine::Behaviour {};

class ActionsTest : public engine::testing::TestWorld {
protected:
  // One frame first, so that a routine started from the test reads a real frame time, as it does
  // when started from a behaviour during a frame.
  ActionsTest() { Step(1, 0.1); }

  // Runs the routine up to its first suspension before returning. The host owns it from then on,
  // so deactivating the host's object stops it.
  Coroutine Start(Routine r) { return host.StartCoroutine(std::move(r)); }
  bool Running(Coroutine c) { return engine().routines().IsRunning(c); }
  static GameObject& Make(const char* name) { return GameObject::Create(name); }

  // Initialised before the constructor body runs, so the host already exists when that first frame
  // is stepped.
  Host& host = GameObject::Create("Host").AddComponent<Host>();
};

using engine::testing::ExpectNear;

// The result is in degrees: a fifth of a 30 degree turn is expected to read 6.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  return engine::Angle(a, b);
}

// ---- form A: captured start, even steps, exact landing ----------------------------------------

struct CapturedCase {
  const char* name;
  // Only builds the routine for the given object and target; the test starts it on the host.
  std::function<Routine(GameObject&, Vector3)> start;
  // Reads back whichever value the action changes, so position and scale can share one set of
  // checks.
  std::function<Vector3(GameObject&)> read;
};

// A duration of 0.5 s at 0.1 s a frame gives five writes: one inside Start and one in each of four
// steps. The routine then needs a sixth resume to finish, which is why it still counts as running
// right after it has reached the target.
TEST_F(ActionsTest, CapturedStartStepsEvenlyAndLandsExactlyOnTheTarget) {
  auto position = [](GameObject& g) { return g.transform().localPosition(); };
  const std::vector<CapturedCase> cases = {
      {"Move(object)", [](GameObject& g, Vector3 to) { return Actions::Move(g, to, 0.5f); },
       position},
      {"Move(transform)",
       [](GameObject& g, Vector3 to) { return Actions::Move(g.transform(), to, 0.5f); }, position},
      {"MoveWithFixedTime",
       [](GameObject& g, Vector3 to) { return Actions::MoveWithFixedTime(g, to, 0.5f); }, position},
      {"ZoomTo", [](GameObject& g, Vector3 to) { return Actions::ZoomTo(g, to, 0.5f); },
       [](GameObject& g) { return g.transform().localScale(); }},
  };
  Time::SetFixedDeltaTime(0.1f);  // the same steady step for the fixed-time variant
  for (const CapturedCase& c : cases) {
    GameObject& box = Make("Box");
    // Position and scale both begin at the value of from, so the same expected numbers hold for
    // the moves and for the zoom.
    box.transform().SetLocalPosition({1, 0, 0});
    box.transform().SetLocalScale({1, 0, 0});
    const Vector3 from{1, 0, 0}, to{3, 4, -2};

    const Coroutine routine = Start(c.start(box, to));
    std::vector<Vector3> writes{c.read(box)};  // the first write happens inside StartCoroutine
    for (int frame = 0; frame < 4; ++frame) {
      EXPECT_TRUE(Running(routine)) << c.name;
      Step(1, 0.1);
      writes.push_back(c.read(box));
    }
    // Each write lies a fifth of the way further on: x goes from 1 to 3 through 1.4, 1.8, 2.2 and
    // 2.6. The fifth write is left to the exact comparison below, since a value built up from
    // fractions could miss 3 by a rounding error.
    for (int k = 0; k < 4; ++k)
      ExpectNear(writes[k], from + (to - from) * (0.2f * (k + 1)), 1e-5f,
                 std::string(c.name) + " write " + std::to_string(k + 1));
    EXPECT_EQ(writes[4], to) << c.name << ": the last write is the target itself";
    EXPECT_TRUE(Running(routine)) << c.name << ": still in the wait after its last write";
    Step(1, 0.1);
    EXPECT_FALSE(Running(routine)) << c.name;
    EXPECT_EQ(c.read(box), to) << c.name;
  }
}

TEST_F(ActionsTest, AwaitingCallerResumesInTheFrameTheActionEnds) {
  GameObject& box = Make("PopUpBox");
  box.transform().SetLocalScale({0, 0, 0});
  std::uint64_t openedAt = 0;
  // The coroutine reaches box and openedAt through this closure, so the closure must outlive it.
  // Called on a temporary lambda, it would resume with dangling captures.
  auto open = [&]() -> Routine {
    co_await Actions::ZoomTo(box, {1, 1, 1}, 0.4f);
    // Runs only once the awaited zoom has finished, not when the scale first reaches its target.
    openedAt = Time::frameCount();
  };
  Start(open());
  // Start steps no frame, so the first of the four writes belongs to this frame number. The fourth
  // comes three frames later, and the end one frame after that, hence started + 4.
  const std::uint64_t started = Time::frameCount();
  Step(3, 0.1);  // writes 2 to 4; the fourth is the target
  EXPECT_EQ(openedAt, 0u);
  EXPECT_EQ(box.transform().localScale(), Vector3(1, 1, 1));
  Step(1, 0.1);
  EXPECT_EQ(openedAt, started + 4);
}

TEST_F(ActionsTest, DurationOfZeroOrLessReachesTheTargetAtOnce) {
  for (const float duration : {0.0f, -0.5f}) {
    // Each duration begins with an empty log, so the check at the end of the pass sees only lines
    // from its own routine.
    log().Clear();
    GameObject& box = Make("Box");
    const Coroutine routine = Start(Actions::Move(box, {2, 0, 0}, duration));
    EXPECT_EQ(box.transform().localPosition(), Vector3(2, 0, 0)) << duration;
    Step(1, 0.1);
    EXPECT_FALSE(Running(routine)) << duration << ": a negative one must not run for ever";
    // The message is expected for -0.5 only; a duration of zero lands just as quickly but logs
    // nothing.
    EXPECT_EQ(log().ContainsSubstring("Actions.Move: negative duration"), duration < 0) << duration;
  }
}

// ---- colours ----------------------------------------------------------------------------------

TEST_F(ActionsTest, FadesChangeAlphaOnlyAndEndExactlyOnIt) {
  const Color start{0.2f, 0.4f, 0.6f, 0.0f};
  const float alpha = 0.7f, time = 0.5f;
  using Reader = std::function<Color()>;
  auto start_ = [this](Routine r) { Start(std::move(r)); };
  // Each case adds its component, sets the start colour, begins the fade and returns a function
  // that reads the colour back. The loop below can then apply one set of checks to components that
  // have no common type here.
  const std::vector<std::pair<const char*, std::function<Reader(GameObject&)>>> cases = {
      {"UI image",
       [&](GameObject& g) -> Reader {
         auto& image = g.AddComponent<engine::Image>();
         image.color = start;
         start_(Actions::FadeTo(image, alpha, time));
         // The captured name is itself a reference, so the capture binds to the component, not to
         // a local, and stays usable after this lambda has returned.
         return [&image] { return image.color; };
       }},
      {"UI text",
       [&](GameObject& g) -> Reader {
         auto& text = g.AddComponent<engine::Text>();
         text.color = start;
         start_(Actions::FadeTo(text, alpha, time));
         return [&text] { return text.color; };
       }},
      {"3D text",
       [&](GameObject& g) -> Reader {
         auto& text = g.AddComponent<engine::TextMesh>();
         text.color = start;
         start_(Actions::FadeTo(text, alpha, time));
         return [&text] { return text.color; };
       }},
      {"sprite renderer",
       [&](GameObject& g) -> Reader {
         auto& sprite = g.AddComponent<engine::SpriteRenderer>();
         sprite.color = start;
         start_(Actions::FadeTo(sprite, alpha, time));
         return [&sprite] { return sprite.color; };
       }},
      {"object's sprite",
       [&](GameObject& g) -> Reader {
         auto& sprite = g.AddComponent<engine::SpriteRenderer>();
         sprite.color = start;
         start_(Actions::FadeTo(g, alpha, time));
         return [&sprite] { return sprite.color; };
       }},
      {"particle start colour (a random range: both ends)",
       [&](GameObject& g) -> Reader {
         auto& particles = g.AddComponent<engine::ParticleSystem>();
         const Color other{0.9f, 0.1f, 0.3f, 0.0f};
         // The two ends differ in red, green and blue. A fade that copied one end over the other
         // would therefore be noticed.
         particles.main.startColor = {other, start};
         start_(Actions::FadeTo(particles, alpha, time));
         return [&particles, other] {
           const auto& range = particles.main.startColor;
           // Alpha is replaced by 0, the alpha that other was built with, so this compares red,
           // green and blue alone. The next line covers alpha.
           EXPECT_EQ(Color(range.min.r, range.min.g, range.min.b, 0), other);
           EXPECT_EQ(range.min.a, range.max.a);
           return range.max;
         };
       }},
      {"mesh renderer",
       [&](GameObject& g) -> Reader {
         auto& renderer = g.AddComponent<engine::MeshRenderer>();
         auto shared = std::make_shared<engine::Material>();
         shared->SetColor(start);
         renderer.SetSharedMaterial(shared);
         start_(Actions::FadeTo(renderer, alpha, time));
         // Capturing the shared pointer by value keeps the asset alive for as long as the reader
         // exists, so both materials can be compared in each frame.
         return [&renderer, shared, start] {
           EXPECT_EQ(shared->color(), start) << "the shared asset must be left alone";
           // The faded colour is read through material() and must move, while the shared asset
           // checked above must keep its start colour; the fade therefore has to work on a
           // separate material of this renderer.
           return renderer.material()->color();
         };
       }},
  };
  for (const auto& [name, make] : cases) {
    GameObject& g = Make(name);
    const Reader read = make(g);
    float lastAlpha = 0.0f;
    // Forty frames of 1/60 s last about 0.67 s, longer than the 0.5 s fade, so the last passes
    // also check that alpha stays put after the end. Within the loop alpha may neither fall nor
    // pass its target.
    for (int frame = 0; frame < 40; ++frame) {
      const Color c = read();
      // Exactly: the fade must not touch red, green or blue even by rounding.
      ASSERT_EQ(c.r, start.r) << name << " frame " << frame;
      ASSERT_EQ(c.g, start.g) << name << " frame " << frame;
      ASSERT_EQ(c.b, start.b) << name << " frame " << frame;
      EXPECT_GE(c.a, lastAlpha) << name;
      EXPECT_LE(c.a, alpha) << name;
      lastAlpha = c.a;
      Step(1, 1.0 / 60);
    }
    EXPECT_EQ(read().a, alpha) << name;
  }
}

TEST_F(ActionsTest, ImageColourChangeStartsFromTheCurrentColourEachStep) {
  auto& image = Make("Panel").AddComponent<engine::Image>();
  image.color = {0, 0, 0, 1};
  const Color target{1, 0.5f, 0.25f, 0};
  const Coroutine routine = Start(Actions::ChangeColor(image, target, 1.0f));
  EXPECT_NEAR(image.color.r, 0.1f, 1e-6f) << "the first write is already under way";
  Step(1, 0.1);
  // From the 10 % point, 20 % of what is left: 1 - 0.9 × 0.8.
  EXPECT_NEAR(image.color.r, 0.28f, 1e-5f);
  // All channels have covered the same 28 % by now: green is 0.5 × 0.28 = 0.14, and alpha has come
  // down from 1 to 1 - 0.28 = 0.72.
  EXPECT_NEAR(image.color.g, 0.14f, 1e-5f);
  EXPECT_NEAR(image.color.a, 0.72f, 1e-5f);
  ASSERT_TRUE(RunUntil([&] { return !Running(routine); }, 2.0, 0.1));
  EXPECT_EQ(image.color, target);
}

TEST_F(ActionsTest, SpriteColourChangeWaitsAFrameAndEndsShortOfTheTarget) {
  GameObject& coin = Make("Coin");
  auto& sprite = coin.AddComponent<engine::SpriteRenderer>();
  const Color from{1, 1, 1, 1}, target{0, 0.5f, 1, 0.5f};
  sprite.color = from;
  // Sets the frame time that the routine will read. A quarter is exact in binary, so four of them
  // add up to exactly 1 and the end falls on a predictable frame.
  Step(1, 0.25);
  const Coroutine routine = Start(Actions::ChangeColor(coin, target, 1.0f));
  EXPECT_EQ(sprite.color, from) << "no change on the first frame";
  Step(3, 0.25);  // writes at t = 0.25, 0.5, 0.75, each from the colour of the moment
  EXPECT_TRUE(Running(routine));
  Step(1, 0.25);  // t reaches 1: the routine ends without writing
  EXPECT_FALSE(Running(routine));
  // The three writes leave 75 %, then 50 %, then 25 % of the distance that remained, together
  // 0.09375 of the original. Red, going from 1 to 0, therefore stops at 0.09375, and green, going
  // from 1 to 0.5, stops at 0.546875.
  const Color expected = target + (from - target) * (0.75f * 0.5f * 0.25f);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(sprite.color[i], expected[i], 1e-5f) << i;
  EXPECT_NE(sprite.color, target);
}

TEST_F(ActionsTest, MaterialPropertyChangeLeavesOtherPropertiesAlone) {
  auto material = std::make_shared<engine::Material>();
  const int emission = engine::Shader::PropertyToID("_EmissionColor");
  material->SetColor(emission, {0, 0, 0, 1});
  const Color target{1, 0.5f, 0, 1};
  const Coroutine routine = Start(Actions::ChangeColor(material, emission, target, 0.3f));
  // The first write covers one frame of 0.1 s out of 0.3 s, a third of the way from black.
  EXPECT_NEAR(material->GetColor(emission).r, 1.0f / 3, 1e-5f);
  RunFor(0.5, 0.1);
  EXPECT_FALSE(Running(routine));
  EXPECT_EQ(material->GetColor(emission), target);
  // The main colour was never set here, so it must still read white; a routine that ignored the
  // property id would have changed it.
  EXPECT_EQ(material->color(), engine::Colors::white);
}

// ---- counting and jumping ---------------------------------------------------------------------

TEST_F(ActionsTest, CountShowsWholeNumbersUpToTheCountAndEndsOnIt) {
  struct Case {
    int count;
    float duration;
    double frame;
  };
  // The frame lengths include ones that do not divide the duration: at 0.3 s the fourth frame
  // would reach 1.2 s of a 1 s count, and at 2/3 s the second already goes past the end. The last
  // two cases add a large count, where rounding matters more, and a negative one.
  for (const Case& c :
       {Case{7, 1.0f, 1.0 / 60}, Case{7, 1.0f, 0.13}, Case{7, 1.0f, 0.3}, Case{7, 1.0f, 2.0 / 3},
        Case{1000003, 0.7f, 1.0 / 30}, Case{-5, 0.5f, 0.1}}) {
    auto& label = Make("Coins").AddComponent<engine::Text>();
    // The first write happens inside Start and uses the latest frame time, so a frame of this
    // case's length has to come first.
    Step(1, c.frame);
    const Coroutine routine = Start(Actions::Count(label, c.count, c.duration));
    long long previous = 0;
    // The cap turns a routine that never ends into a failed check after the loop instead of a
    // hanging test.
    for (int guard = 0; guard < 1000 && Running(routine); ++guard) {
      std::size_t used = 0;
      const long long shown = std::stoll(label.text, &used);
      // stoll stops at the first character that is not part of a whole number. A label of "3.5"
      // would use one character of three and fail here.
      ASSERT_EQ(used, label.text.size()) << "not a whole number: " << label.text;
      // Comparing sizes without the sign lets one pair of checks serve both directions: a count to
      // -5 may show 0, -2, -5 but neither -6 nor a step back toward zero.
      EXPECT_LE(std::llabs(shown), std::llabs(c.count)) << label.text;
      EXPECT_GE(std::llabs(shown), std::llabs(previous)) << "counted back: " << label.text;
      previous = shown;
      Step(1, c.frame);
    }
    EXPECT_FALSE(Running(routine));
    EXPECT_EQ(label.text, std::to_string(c.count)) << "frame " << c.frame;
  }
}

TEST_F(ActionsTest, JumpArcsAtMostItsHeightPeaksAtHalfTimeAndLands) {
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  const Vector3 start{0, 0, 0}, end{4, 1, 2};
  const double frame = 1.0 / 60;
  // Gives the jump a 1/60 s frame to read in its first write; otherwise that write would use the
  // 0.1 s frame from the constructor.
  Step(1, frame);
  const Coroutine jump = Start(Actions::Jump(a.transform(), start, end, 1.0f, 2.0f));
  Start(Actions::JumpTo(b.transform(), start, end, 1.0f, 2.0f));
  float highest = -1.0f;
  int highestFrame = -1;
  // Counting starts at 1 because Start has already made the first write, so the position read in
  // pass k belongs to the time k/60 s.
  for (int k = 1; Running(jump); ++k) {
    const Vector3 p = a.transform().localPosition();
    EXPECT_EQ(p, b.transform().localPosition()) << "JumpTo behaves as Jump";
    // The straight path from start to end, held at the end once the time is up. Taking it away
    // leaves the arc alone: at half time the path is at y = 0.5, so a position of y = 2.5 is a
    // lift of 2.
    const Vector3 line = start + (end - start) * std::min(1.0f, float(k * frame));
    EXPECT_NEAR(p.x, line.x, 1e-4f);
    EXPECT_NEAR(p.z, line.z, 1e-4f);
    const float lift = p.y - line.y;
    EXPECT_GE(lift, -1e-4f);
    EXPECT_LE(lift, 2.0f + 1e-5f);
    if (lift > highest) highest = lift, highestFrame = k;
    Step(1, frame);
  }
  EXPECT_NEAR(highest, 2.0f, 1e-3f);
  // The jump lasts sixty frames, so the peak belongs at frame 30. One frame either way is allowed
  // because the arc is almost flat there.
  EXPECT_NEAR(highestFrame, 30, 1);
  EXPECT_EQ(a.transform().localPosition(), end);

  // A frame much longer than the jump must land, not climb the next arch of the sine.
  GameObject& c = Make("C");
  Step(1, 0.25);
  // This frame is two and a half times as long as the jump. Without a limit on progress, the sine
  // would be taken at 2.5 half turns, where it is 1 again, and the object would hang a full jump
  // height above its landing point.
  Start(Actions::Jump(c.transform(), start, end, 0.1f, 2.0f));
  EXPECT_EQ(c.transform().localPosition(), end);
}

// ---- time scale, destroyed targets, stopped owners --------------------------------------------

TEST_F(ActionsTest, AtTimeScaleZeroOnlyTheFixedTimeMoveAdvances) {
  Time::SetTimeScale(0.0f);
  // One frame at scale zero makes the latest frame time zero before any routine starts. Without it
  // the first writes inside Start would still use the 0.1 s frame and move things.
  Step(1, 0.1);
  GameObject& g = Make("Everything");
  auto& image = g.AddComponent<engine::Image>();
  auto& label = g.AddComponent<engine::Text>();
  auto& sprite = g.AddComponent<engine::SpriteRenderer>();
  GameObject& mover = Make("Mover");
  GameObject& fixedMover = Make("FixedMover");
  GameObject& jumper = Make("Jumper");
  GameObject& shaker = Make("Shaker");
  GameObject& spinner = Make("Spinner");
  GameObject& turner = Make("Turner");

  Start(Actions::Move(mover, {5, 0, 0}, 1.0f));
  Start(Actions::ZoomTo(mover, {3, 3, 3}, 1.0f));
  Start(Actions::FadeTo(image, 0.0f, 1.0f));
  Start(Actions::ChangeColor(g, engine::Colors::red, 1.0f));
  Start(Actions::FadeTo(label, 0.0f, 1.0f));
  Start(Actions::Count(label, 50, 1.0f));
  Start(Actions::Jump(jumper.transform(), {0, 0, 0}, {4, 0, 0}, 1.0f, 2.0f));
  Start(Actions::DoShake(shaker, 1.0f, 0.5f, 10.0f));
  Start(Actions::RotateAlways(spinner, {0, 1, 0}, 90.0f));
  Start(Actions::RotateTo(turner, Vector3{0, 90, 0}, 1.0f));
  const Coroutine fixedMove = Start(Actions::MoveWithFixedTime(fixedMover, {5, 0, 0}, 0.2f));

  auto snapshot = [&] {
    // One number stands for each effect that must stand still. The sprite is sampled in green
    // because its target, red, has none, and rotations are sampled in w, which changes as soon as
    // a turn away from the unrotated state begins.
    return std::vector<float>{mover.transform().localPosition().x,
                              mover.transform().localScale().x,
                              image.color.a,
                              sprite.color.g,
                              label.color.a,
                              std::stof(label.text),
                              jumper.transform().localPosition().y,
                              shaker.transform().localPosition().x,
                              shaker.transform().localPosition().y,
                              spinner.transform().localRotation().w,
                              turner.transform().localRotation().w};
  };
  const std::vector<float> before = snapshot();
  // Comparing two snapshots would miss a move made by the first write inside Start, so the
  // position and the counter are also checked against their starting values.
  EXPECT_EQ(before[0], 0.0f);
  EXPECT_EQ(before[5], 0.0f);
  Step(20, 0.1);
  EXPECT_EQ(snapshot(), before);
  // The fixed step is not scaled here: 0.02 s a frame covers 0.2 s in ten frames.
  EXPECT_FALSE(Running(fixedMove));
  EXPECT_EQ(fixedMover.transform().localPosition(), Vector3(5, 0, 0));
}

TEST_F(ActionsTest, GoneTargetEndsTheRoutineWithALogLine) {
  struct Case {
    const char* name;
    // Starts a routine on something it builds; returns how to take that something away.
    std::function<std::function<void()>()> start;
    // The beginning of the expected log line; the shared ending in gone is added when it is
    // checked.
    const char* line;
  };
  const char* const gone = "its object was destroyed, the routine ends";
  const std::vector<Case> cases = {
      {"Move(object)",
       [this]() -> std::function<void()> {
         GameObject& g = Make("Box");
         Start(Actions::Move(g, {1, 1, 1}, 1.0f));
         return [&g] { engine::Destroy(g); };
       },
       "Actions.Move: "},
      {"Move(transform) of a child",
       [this]() -> std::function<void()> {
         GameObject& parent = Make("Parent");
         GameObject& child = GameObject::Create("Child", &parent.transform());
         Start(Actions::Move(child.transform(), {1, 1, 1}, 1.0f));
         // Only the parent is destroyed. The child goes with it, and the routine, which was given
         // just the child's transform, has to notice.
         return [&parent] { engine::Destroy(parent); };
       },
       "Actions.Move: "},
      {"FadeTo(image)",
       [this]() -> std::function<void()> {
         auto& image = Make("Dim").AddComponent<engine::Image>();
         Start(Actions::FadeTo(image, 0.0f, 1.0f));
         // Here the component alone is destroyed and its object stays, yet the same log line is
         // expected.
         return [&image] { engine::Destroy(&image); };
       },
       "Actions.FadeTo: "},
      {"Count",
       [this]() -> std::function<void()> {
         auto& label = Make("Label").AddComponent<engine::Text>();
         Start(Actions::Count(label, 10, 1.0f));
         return [&label] { engine::Destroy(label.gameObject()); };
       },
       "Actions.Count: "},
      {"Jump",
       [this]() -> std::function<void()> {
         GameObject& g = Make("Jumper");
         Start(Actions::Jump(g.transform(), {0, 0, 0}, {1, 0, 0}, 1.0f, 1.0f));
         return [&g] { engine::Destroy(g); };
       },
       "Actions.Jump: "},
      {"RotateAlways",
       [this]() -> std::function<void()> {
         GameObject& g = Make("Spinner");
         Start(Actions::RotateAlways(g, {0, 1, 0}, 90.0f));
         return [&g] { engine::Destroy(g); };
       },
       "Actions.RotateAlways: "},
      {"DoShake",
       [this]() -> std::function<void()> {
         GameObject& g = Make("Shaker");
         Start(Actions::DoShake(g, 1.0f, 1.0f, 5.0f));
         return [&g] { engine::Destroy(g); };
       },
       "Actions.DoShake: "},
  };
  for (const Case& c : cases) {
    log().Clear();
    const std::function<void()> takeAway = c.start();
    Step(2, 0.1);
    // Exactly one running routine shows two things: this one was still under way before its target
    // went, and the earlier cases left none behind.
    ASSERT_EQ(engine().routines().runningCount(), 1u) << c.name;
    takeAway();
    Step(2, 0.1);
    EXPECT_EQ(engine().routines().runningCount(), 0u) << c.name;
    EXPECT_TRUE(log().Contains(std::string(c.line) + gone)) << c.name;
  }

  // The object stays but what the routine changes has gone from it.
  log().Clear();
  GameObject& coin = Make("Coin");
  auto* sprite = &coin.AddComponent<engine::SpriteRenderer>();
  Start(Actions::FadeTo(coin, 0.0f, 1.0f));
  // The coin itself survives, so the message must name it and the component it lacks instead of
  // reporting a destroyed object.
  engine::Destroy(sprite);
  Step(2, 0.1);
  EXPECT_TRUE(log().Contains("Actions.FadeTo: 'Coin' has no SpriteRenderer, the routine ends"));
  // The renderer is already gone when this routine starts, so it ends during its first step inside
  // Start, and the line can be checked without stepping a frame.
  Start(Actions::ChangeColor(coin, engine::Colors::red, 1.0f));
  EXPECT_TRUE(
      log().Contains("Actions.ChangeColor: 'Coin' has no SpriteRenderer, the routine ends"));

  auto material = std::make_shared<engine::Material>();
  Start(Actions::ChangeColor(material, engine::Material::ColorId(), engine::Colors::red, 1.0f));
  // Gives up the test's only reference. The routine can report the release only if it does not
  // keep the material alive itself.
  material.reset();
  Step(1, 0.1);
  EXPECT_TRUE(log().Contains("Actions.ChangeColor: its material was released, the routine ends"));
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

TEST_F(ActionsTest, DeactivatedOwnerStopsTheRoutineWithoutAFinalWrite) {
  GameObject& box = Make("Box");
  const Coroutine routine = Start(Actions::Move(box, {10, 0, 0}, 1.0f));
  Step(2, 0.1);
  host.gameObject().SetActive(false);
  Step(20, 0.1);
  EXPECT_FALSE(Running(routine));
  // Three writes happened before the stop, one in Start and two in the steps, each a tenth of 10.
  // The twenty frames that follow must neither move the box on nor jump it to the target.
  EXPECT_NEAR(box.transform().localPosition().x, 3.0f, 1e-5f);
}

// ---- shaking ----------------------------------------------------------------------------------

TEST_F(ActionsTest, ShakeWobblesAroundTheRestPositionDiesOutAndReturnsToRest) {
  GameObject& rig = Make("CameraRig");
  // The parent stands away from the origin, so a shake that mixed up local and world positions
  // would land far outside the limits below.
  rig.transform().SetLocalPosition({10, 10, 10});
  GameObject& camera = GameObject::Create("Camera", &rig.transform());
  const Vector3 rest{3, 1, 5};
  camera.transform().SetLocalPosition(rest);
  const float duration = 1.0f, magnitude = 0.5f;
  const double frame = 1.0 / 60;
  Step(1, frame);
  const Coroutine shake = Start(Actions::DoShake(camera, duration, magnitude, 10.0f));
  float strongest = 0.0f;
  for (int k = 1; k <= 60; ++k) {
    const Vector3 p = camera.transform().localPosition();
    EXPECT_EQ(p.z, rest.z);
    const float progress = float(k * frame) / duration;
    // Full strength holds for the first half and then falls evenly to nothing. At frame 30 the
    // factor is still 1, at frame 45 it is 0.5, which allows an offset of 0.25, and at frame 60 it
    // is 0.
    const float damper = 1.0f - std::clamp(2.0f * progress - 1.0f, 0.0f, 1.0f);
    EXPECT_LE(std::fabs(p.x - rest.x), magnitude * damper + 1e-4f) << "frame " << k;
    EXPECT_LE(std::fabs(p.y - rest.y), magnitude * damper + 1e-4f) << "frame " << k;
    strongest = std::max(strongest, glm::length(p - rest));
    Step(1, frame);
  }
  // The limits above would also accept a camera that never moves, so some real movement is
  // required as well.
  EXPECT_GT(strongest, 0.1f) << "it should visibly shake";
  EXPECT_EQ(camera.transform().localPosition(), rest);
  Step(2, frame);
  EXPECT_FALSE(Running(shake));
  EXPECT_EQ(camera.transform().localPosition(), rest);
}

// ---- rotations --------------------------------------------------------------------------------

TEST_F(ActionsTest, RotateToReachesEulerAnglesLocallyAndARotationInTheWorld) {
  GameObject& parent = Make("Parent");
  // The turned parent makes local and world rotation differ, so each overload can be caught using
  // the wrong one.
  parent.transform().SetLocalRotation(engine::Euler(0, 45, 0));
  GameObject& wheel = GameObject::Create("Wheel", &parent.transform());

  const Coroutine local = Start(Actions::RotateTo(wheel, Vector3{30, 0, 0}, 0.5f));
  // From the current rotation each step: 20 % of the way, then 40 % of what is left.
  EXPECT_NEAR(AngleBetween(wheel.transform().localRotation(), engine::IdentityRotation()), 6.0f,
              1e-2f);
  // After the first step 24 of the 30 degrees are left, and 40 % of them is 9.6, giving 6 + 9.6 =
  // 15.6.
  Step(1, 0.1);
  EXPECT_NEAR(AngleBetween(wheel.transform().localRotation(), engine::IdentityRotation()), 15.6f,
              1e-2f);
  ASSERT_TRUE(RunUntil([&] { return !Running(local); }, 2.0, 0.1));
  EXPECT_EQ(wheel.transform().localRotation(), engine::Euler(30, 0, 0));

  const Quaternion world = engine::Euler(0, -90, 20);
  // Passing a Quaternion selects the overload that aims at a world rotation, where the Vector3
  // above meant local angles. The result is checked with a small tolerance because the world value
  // is combined from the parent's and the wheel's rotations.
  const Coroutine worldTurn = Start(Actions::RotateTo(wheel, world, 0.5f));
  ASSERT_TRUE(RunUntil([&] { return !Running(worldTurn); }, 2.0, 0.1));
  EXPECT_LT(AngleBetween(wheel.transform().rotation(), world), 0.01f);
}

TEST_F(ActionsTest, RotateByTurnsAboutTheObjectsOwnAxesFromWhereItStarted) {
  GameObject& parent = Make("Parent");
  parent.transform().SetLocalRotation(engine::Euler(0, 30, 0));
  GameObject& lid = GameObject::Create("Lid", &parent.transform());
  // The tilt separates the lid's own Y axis from its parent's, so a turn about the wrong one would
  // end in a different place from the reference.
  lid.transform().SetLocalRotation(engine::Euler(90, 0, 0));
  // Where Transform::Rotate would put it at once.
  GameObject& reference = GameObject::Create("Reference", &parent.transform());
  reference.transform().SetLocalRotation(engine::Euler(90, 0, 0));
  reference.transform().Rotate({0, 60, 0});
  const Quaternion start = lid.transform().rotation();

  const Coroutine turn = Start(Actions::RotateBy(lid, {0, 60, 0}, 0.4f));
  Step(1, 0.1);  // half way: spherical, so half the angle
  EXPECT_NEAR(AngleBetween(lid.transform().rotation(), start), 30.0f, 1e-2f);
  ASSERT_TRUE(RunUntil([&] { return !Running(turn); }, 2.0, 0.1));
  EXPECT_LT(AngleBetween(lid.transform().rotation(), reference.transform().rotation()), 0.01f);
}

TEST_F(ActionsTest, RotateAlwaysSpinsAboutItsOwnAxisUntilStopped) {
  GameObject& coin = Make("Coin");
  coin.transform().SetLocalRotation(engine::Euler(0, 0, 90));  // its own up now points along -X
  const Quaternion start = coin.transform().localRotation();
  const Coroutine spin = Start(Actions::RotateAlways(coin, {0, 2, 0}, 90.0f));  // any length
  Step(9, 0.1);  // ten frame times in all, with the one inside StartCoroutine
  // Ten frames of 0.1 s at 90 degrees a second make a quarter turn. Multiplying on the right
  // applies it about the coin's own axis; with the factors swapped it would turn about the
  // parent's.
  const Quaternion expected = start * engine::AngleAxis(90.0f, {0, 1, 0});
  EXPECT_LT(AngleBetween(coin.transform().localRotation(), expected), 0.01f);
  Step(100, 0.1);
  EXPECT_TRUE(Running(spin));
  host.StopCoroutine(spin);
  EXPECT_FALSE(Running(spin));

  // An axis of zero length has no direction to turn about, so the routine ends inside Start and is
  // already not running when Start returns.
  EXPECT_FALSE(Running(Start(Actions::RotateAlways(coin, {0, 0, 0}, 90.0f))));
  EXPECT_TRUE(log().Contains("Actions.RotateAlways: no rotation axis given, the routine ends"));
}

TEST_F(ActionsTest, RotateAgainstTargetTurnsItsUpTowardTheTargetInTheScreenPlane) {
  GameObject& arrow = Make("Arrow");
  arrow.transform().SetPosition({1, 1, 0});
  GameObject& target = Make("Target");
  target.transform().SetPosition({3, 1, 7});  // to the right; depth does not matter

  // The calls below are plain function calls, not routines. Each one reads the latest frame time,
  // so this frame sets how far a call turns.
  Step(1, 1.0 / 60);
  Actions::RotateAgainstTarget(arrow, target);  // 8/60 of the way to a quarter turn
  EXPECT_NEAR(AngleBetween(arrow.transform().rotation(), engine::IdentityRotation()), 12.0f, 1e-2f);
  // No frame passes between these calls, so the frame time stays at 1/60 s. Each call leaves 52/60
  // of the remaining angle, which after 120 of them is far below the tolerance.
  for (int i = 0; i < 120; ++i) Actions::RotateAgainstTarget(arrow, target);
  ExpectNear(arrow.transform().up(), {1, 0, 0}, 1e-4f, "up");
  // The arrow must still face along Z, which shows that the target's depth of 7 did not tip it out
  // of the plane.
  ExpectNear(arrow.transform().forward(), {0, 0, 1}, 1e-4f, "forward");

  const Quaternion before = arrow.transform().rotation();
  target.transform().SetPosition({1, 1, -3});  // straight behind: no direction in the plane
  Actions::RotateAgainstTarget(arrow, target);
  // With x and y equal the offset in the plane is zero and gives no angle, so the rotation must
  // stay exactly as it was.
  EXPECT_EQ(arrow.transform().rotation(), before);
}

}  // namespace
