// The component copier: every declared field and writable property of the component's own
// type, whatever its kind; nothing of its base types; nothing at all between different types.
#include "game/util/copier.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "support/test_world.h"

namespace {

using engine::Vector3;

enum class Mood { Calm, Happy };

class Gadget : public engine::Behaviour {
public:
  int baseValue = 0;  // inherited by Widget: not Widget's to copy
};

class Widget final : public Gadget {
public:
  int count = 0;
  float speed = 0.0f;
  bool armed = false;
  std::string label;
  Vector3 offset{0, 0, 0};
  Mood mood = Mood::Calm;
  std::vector<int> steps;
  std::map<std::string, int> scores;
  engine::Ref<engine::GameObject> target;

  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = v; }
  int serial() const { return serial_; }  // read-only
  const std::string& fragile() const {
    if (label == "broken") throw std::runtime_error("fragile cannot be read");
    return fragile_;
  }
  void SetFragile(const std::string& v) { fragile_ = v; }
  int afterFragile() const { return afterFragile_; }
  void SetAfterFragile(int v) { afterFragile_ = v; }

  float volume_ = 0.0f;
  int serial_ = 0;
  std::string fragile_;
  int afterFragile_ = 0;
};

class Other final : public engine::Behaviour {
public:
  int count = 0;
};

const bool kWidgetMembers = engine::DeclaredMembers::Declare<Widget>({
    engine::Field("count", &Widget::count),
    engine::Field("speed", &Widget::speed),
    engine::Field("armed", &Widget::armed),
    engine::Field("label", &Widget::label),
    engine::Field("offset", &Widget::offset),
    engine::Field("mood", &Widget::mood),
    engine::Field("steps", &Widget::steps),
    engine::Field("scores", &Widget::scores),
    engine::Field("target", &Widget::target),
    engine::Property("volume", &Widget::volume, &Widget::SetVolume),
    engine::Property("serial", &Widget::serial),
    engine::Property("fragile", &Widget::fragile, &Widget::SetFragile),
    engine::Property("afterFragile", &Widget::afterFragile, &Widget::SetAfterFragile),
});
const bool kOtherMembers =
    engine::DeclaredMembers::Declare<Other>({engine::Field("count", &Other::count)});

class CopierTest : public engine::testing::TestWorld {
protected:
  Widget& source = engine::GameObject::Create("Source").AddComponent<Widget>();
  Widget& copy = engine::GameObject::Create("Copy").AddComponent<Widget>();
};

TEST_F(CopierTest, CopiesEachDeclaredFieldAndWritablePropertyButNothingInherited) {
  ASSERT_TRUE(kWidgetMembers);
  engine::GameObject& aim = engine::GameObject::Create("Aim");
  source.count = 3;
  source.speed = 2.5f;
  source.armed = true;
  source.label = "gadget";
  source.offset = {1, 2, 3};
  source.mood = Mood::Happy;
  source.steps = {4, 5};
  source.scores = {{"a", 1}};
  source.target = &aim;
  source.SetVolume(0.75f);
  source.serial_ = 42;
  source.SetFragile("glass");
  source.SetAfterFragile(9);
  source.baseValue = 99;
  source.SetEnabled(false);

  EXPECT_EQ(Copier::GetCopyOf(copy, source), &copy);
  EXPECT_EQ(copy.count, 3);
  EXPECT_EQ(copy.speed, 2.5f);
  EXPECT_TRUE(copy.armed);
  EXPECT_EQ(copy.label, "gadget");
  EXPECT_EQ(copy.offset, (Vector3{1, 2, 3}));
  EXPECT_EQ(copy.mood, Mood::Happy);
  EXPECT_EQ(copy.steps, (std::vector<int>{4, 5}));
  EXPECT_EQ(copy.scores.at("a"), 1);
  EXPECT_EQ(copy.target.get(), &aim);
  EXPECT_EQ(copy.volume(), 0.75f);
  EXPECT_EQ(copy.fragile(), "glass");
  EXPECT_EQ(copy.afterFragile(), 9);
  EXPECT_EQ(copy.serial(), 0);     // read-only: not written
  EXPECT_EQ(copy.baseValue, 0);    // declared by the base type
  EXPECT_TRUE(copy.enabled());     // the engine's own state is not the component's
  EXPECT_EQ(copy.name(), "Copy");  // nor is its object
  // Deep copies: changing the source afterwards leaves the copy alone.
  source.steps.push_back(6);
  EXPECT_EQ(copy.steps.size(), 2u);
}

TEST_F(CopierTest, APropertyThatFailsIsSkippedAndTheCopyGoesOn) {
  source.label = "broken";  // its fragile property throws when read
  source.SetFragile("glass");
  source.SetAfterFragile(9);
  source.SetVolume(0.5f);
  copy.SetFragile("kept");

  EXPECT_EQ(Copier::GetCopyOf(copy, source), &copy);
  EXPECT_EQ(copy.fragile_, "kept");
  EXPECT_EQ(copy.afterFragile(), 9);
  EXPECT_EQ(copy.volume(), 0.5f);
  EXPECT_EQ(copy.label, "broken");  // fields come after the properties
}

TEST_F(CopierTest, BetweenDifferentTypesNothingIsCopied) {
  ASSERT_TRUE(kOtherMembers);
  Other& other = engine::GameObject::Create("Other").AddComponent<Other>();
  other.count = 5;
  copy.count = 1;
  EXPECT_EQ(Copier::GetCopyOf(static_cast<engine::Component&>(copy), other), nullptr);
  EXPECT_EQ(copy.count, 1);
  // A component of the right static type but another run-time type is refused too.
  Gadget& gadget = engine::GameObject::Create("Gadget").AddComponent<Gadget>();
  EXPECT_EQ(Copier::GetCopyOf<Gadget>(copy, gadget), nullptr);
}

}  // namespace
