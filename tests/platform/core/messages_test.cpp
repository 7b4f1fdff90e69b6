// The plugin message entry: delivered in the next frame to the handler of the named active
// object, from any thread; a missing object or handler is one log line.
#include "platform/core/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "support/test_world.h"

using namespace engine;

namespace {

// Checks that a message sent by object and method name reaches its handler one frame later, also
// from another thread. Listener registers its handler in Awake, which runs inside AddComponent, so
// a test can send as soon as the object exists. SendMessage only queues; the next Step looks up
// the object and the handler, and then calls or logs.
class Listener final : public Behaviour {
public:
  std::vector<std::string> heard;
  void Awake() override {
    Messages::Current().Register(*this, "_OnAnswer",
                                 [this](const std::string& t) { heard.push_back(t); });
  }
};

class MessagesTest : public engine::testing::TestWorld {};

TEST_F(MessagesTest, ReachesTheNamedActiveObjectInTheNextFrame) {
  Listener& listener = GameObject::Create("NativeActivity").AddComponent<Listener>();
  Listener& other = GameObject::Create("Other").AddComponent<Listener>();
  SendMessage("NativeActivity", "_OnAnswer", "granted");
  EXPECT_TRUE(listener.heard.empty());
  Step();
  EXPECT_EQ(listener.heard, std::vector<std::string>{"granted"});
  EXPECT_TRUE(other.heard.empty());

  std::thread plugin([] { SendMessage("NativeActivity", "_OnAnswer", "from a thread"); });
  // Joining first makes sure the message is queued before the frame that should deliver it.
  plugin.join();
  Step();
  EXPECT_EQ(listener.heard.back(), "from a thread");
}

TEST_F(MessagesTest, NoObjectOrNoHandlerIsOneLogLine) {
  GameObject& go = GameObject::Create("NativeActivity");
  Listener& listener = go.AddComponent<Listener>();
  // The object exists but has no handler of this name, while the next message finds no object at
  // all; each gets its own log text.
  SendMessage("NativeActivity", "_OnOther", "x");
  SendMessage("Nobody", "_OnAnswer", "x");
  Step();
  SendMessage("NativeActivity", "_OnAnswer", "x");
  // The object was active at the send, but what counts is its state at delivery.
  go.SetActive(false);
  Step();
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_TRUE(log().Contains("SendMessage: \"NativeActivity\" has no handler for _OnOther"));
  EXPECT_TRUE(log().Contains("SendMessage: no active object named \"Nobody\" for _OnAnswer"));
  EXPECT_TRUE(
      log().Contains("SendMessage: no active object named \"NativeActivity\" for _OnAnswer"));
}

}  // namespace
