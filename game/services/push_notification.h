// Where a push-notification service would attach: it publishes itself, holds its settings and
// declares the incoming-notification event and the record a service would post. No service is
// connected, so nothing raises the event or fills the record.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

// One value of a notification's additional data.
using NotificationValue = std::variant<std::monostate, bool, long long, double, std::string>;

// What a service would post back about a notification.
struct PostNVM {
  std::string buildId;
  std::string userId;
  std::string key;
  std::string value;
  std::string message;
};

class PushNotification final : public engine::Behaviour {
public:
  // additionalData, message.
  using NotificationRecieved =
      engine::Event<const std::map<std::string, NotificationValue>&, const std::string&>;

  // The first one created.
  static inline engine::Static<engine::Ref<PushNotification>> Instance;
  static inline engine::Static<NotificationRecieved> OnNotificationRecieved;

  std::string appId;    // the application's identifier at the push service
  bool enable = false;  // whether notifications are wanted

  static void Init() {}

  void Awake() override;
  void Start() override {}
};
