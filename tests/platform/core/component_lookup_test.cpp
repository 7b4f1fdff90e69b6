// Component lookups answer from a table of earlier casts per class: they must give what a
// dynamic_cast gives, for bases, derived classes, interfaces beside Component and classes laid
// out with Component at an offset, on the first lookup and on every one after it.
#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

class Shape : public Behaviour {
public:
  int sides = 0;
};
class Square final : public Shape {};
class Listener {
public:
  virtual ~Listener() = default;
  std::string heard = "listener";
};
// Listener first, so that the Listener and the Component parts sit at different addresses.
class Loud final : public Listener, public Behaviour {
public:
  int volume = 11;
};
class Plain final : public Component {};

class ComponentLookupTest : public testing::TestWorld {};

TEST_F(ComponentLookupTest, GivesWhatADynamicCastGivesForEveryClassOnEveryLookup) {
  GameObject& go = GameObject::Create("A");
  Plain& plain = go.AddComponent<Plain>();
  Square& square = go.AddComponent<Square>();
  Loud& loud = go.AddComponent<Loud>();
  Shape& shape = go.AddComponent<Shape>();
  square.sides = 4;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (const auto& c : go.components()) {
      EXPECT_EQ(ComponentAs<Shape>(c.get()), dynamic_cast<Shape*>(c.get()));
      EXPECT_EQ(ComponentAs<Square>(c.get()), dynamic_cast<Square*>(c.get()));
      EXPECT_EQ(ComponentAs<Listener>(c.get()), dynamic_cast<Listener*>(c.get()));
      EXPECT_EQ(ComponentAs<const Listener>(c.get()), dynamic_cast<const Listener*>(c.get()));
      EXPECT_EQ(ComponentAs<Behaviour>(c.get()), dynamic_cast<Behaviour*>(c.get()));
      EXPECT_EQ(ComponentAs<Plain>(c.get()), dynamic_cast<Plain*>(c.get()));
    }
    EXPECT_EQ(go.GetComponent<Shape>(), &square);  // the first that is one, derived or not
    EXPECT_EQ(go.GetComponent<Square>()->sides, 4);
    EXPECT_EQ(go.GetComponent<Plain>(), &plain);
    EXPECT_EQ(go.GetComponent<Listener>(), static_cast<Listener*>(&loud));
    EXPECT_EQ(go.GetComponent<Listener>()->heard, "listener");
    EXPECT_EQ(go.GetComponent<Loud>()->volume, 11);
    EXPECT_EQ(go.GetComponents<Shape>(), (std::vector<Shape*>{&square, &shape}));
    EXPECT_EQ(go.GetComponents<Behaviour>().size(), 3u);
  }
  EXPECT_EQ(ComponentAs<Shape>(nullptr), nullptr);
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsPassedOverAndTheNextOneFound) {
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child", &parent.transform());
  Square& first = child.AddComponent<Square>();
  Shape& second = child.AddComponent<Shape>();
  Loud& above = parent.AddComponent<Loud>();
  EXPECT_EQ(child.GetComponentInParent<Listener>(), static_cast<Listener*>(&above));
  EXPECT_EQ(parent.GetComponentInChildren<Shape>(), &first);
  Destroy(&first);
  EXPECT_EQ(child.GetComponent<Shape>(), &second);
  EXPECT_EQ(parent.GetComponentsInChildren<Shape>(), (std::vector<Shape*>{&second}));
  Step();
  EXPECT_EQ(child.GetComponent<Square>(), nullptr);
  EXPECT_EQ(child.components().size(), 1u);
}

}  // namespace
}  // namespace engine
