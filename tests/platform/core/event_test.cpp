// Events: order, changes during a raise, owner-bound handlers and their removal.
#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// Checks in what order an event calls its handlers, what changes made during a raise do, and when
// owner-bound handlers go. The handlers write into local vectors, so each expected list shows
// which of them a raise reached. Listener stores ten times its value, so 10 stands for Raise(1).
class Listener final : public Behaviour {
public:
  std::vector<int>* seen = nullptr;
  void OnValue(int v) { seen->push_back(v * 10); }
};

using EventTest = testing::TestWorld;

TEST_F(EventTest, RaisesInOrderOnACopySoHandlersMayChangeTheList) {
  Event<int> e;
  std::vector<std::string> calls;
  Event<int>::Token second = 0;
  e.Add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // Raise(2) runs this again with the same, already removed token, and adds another late handler
    // that only a third raise would call.
    e.Remove(second);  // still called in this raise, gone in the next
    e.Add([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = e.Add([&](int v) { calls.push_back("second " + std::to_string(v)); });
  e.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  e.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
  Event<> none;
  none.Raise();  // nothing added: nothing happens
}

TEST_F(EventTest, OwnerBoundHandlersAreRemovedByMethodAndDroppedWhenTheOwnerDies) {
  Event<int> e;
  std::vector<int> seen;
  GameObject& go = GameObject::Create("L");
  Listener& l = go.AddComponent<Listener>();
  l.seen = &seen;
  e.Add(&l, &Listener::OnValue);
  e.Raise(1);
  e.Remove(&l, &Listener::OnValue);
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{10}));

  e.Add(&l, &Listener::OnValue);
  // The handler is still bound here; a call after this would add 30.
  Destroy(go);
  e.Raise(3);
  EXPECT_EQ(seen, (std::vector<int>{10}));
  EXPECT_TRUE(e.empty());
}

}  // namespace
}  // namespace engine
