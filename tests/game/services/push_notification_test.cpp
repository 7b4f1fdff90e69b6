// The notification attachment point publishes the first one created and connects to nothing.
#include "game/services/push_notification.h"

#include "platform/core/core.h"
#include "support/test_world.h"

namespace {

class PushNotificationTest : public engine::testing::TestWorld {};

TEST_F(PushNotificationTest, TheFirstOneIsPublishedAndALaterOneStaysUnpublished) {
  auto& first = engine::GameObject::Create("Push").AddComponent<PushNotification>();
  auto& second = engine::GameObject::Create("Push 2").AddComponent<PushNotification>();
  PushNotification::Init();
  Step();
  EXPECT_EQ(PushNotification::Instance->get(), &first);
  EXPECT_TRUE(second.IsAlive());
  EXPECT_TRUE(PushNotification::OnNotificationRecieved->empty());
}

}  // namespace
