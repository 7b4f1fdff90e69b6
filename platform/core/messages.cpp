// Message delivery: the queue is taken whole at the start of a frame, so a handler that sends a
// message of its own has it delivered in the frame after.
#include "platform/core/messages.h"

#include <algorithm>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void Messages::Register(Component& owner, std::string method, Handler handler) {
  std::erase_if(registrations_, [&](const Registration& r) {
    return !r.owner || (r.owner.get() == &owner && r.method == method);
  });
  registrations_.push_back({Ref<Component>(owner), std::move(method), std::move(handler)});
}

void Messages::Send(std::string objectName, std::string method, std::string text) {
  const std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

void Messages::SampleInput() {
  std::vector<Message> due;
  {
    const std::lock_guard<std::mutex> lock(queueMutex_);
    due.swap(queue_);
  }
  for (const Message& message : due) Deliver(message);
}

void Messages::Deliver(const Message& message) {
  GameObject* target = nullptr;
  Engine::Current().ForEachObject([&](GameObject& go) {
    if (go.name == message.objectName) target = &go;
    return target == nullptr;
  });
  if (!target) {
    Log("SendMessage: no active object named \"" + message.objectName + "\" for " + message.method);
    return;
  }
  // Copied: a handler may register or unregister while it runs.
  Handler handler;
  for (const Registration& r : registrations_) {
    Component* owner = r.owner.get();
    if (owner && &owner->gameObject() == target && r.method == message.method) {
      handler = r.handler;
      break;
    }
  }
  if (!handler) {
    Log("SendMessage: \"" + message.objectName + "\" has no handler for " + message.method);
    return;
  }
  handler(message.text);
}

void SendMessage(std::string objectName, std::string method, std::string text) {
  Messages::Current().Send(std::move(objectName), std::move(method), std::move(text));
}

}  // namespace engine
