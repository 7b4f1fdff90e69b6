// The engine's one message entry for platform plugins: SendMessage(objectName, method, text)
// reaches the handler that a component of the active object of that name registered under
// method. Delivery happens on the main thread at the start of the next frame (input sampling),
// so a plugin may send from any thread; a missing object or handler is one log line.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"

namespace engine {

class Component;

class Messages final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;

  using Handler = std::function<void(const std::string&)>;

  static Messages& Current() { return Engine::Current().Get<Messages>(); }

  // The handler lives as long as its owner; a later registration of the same method by the same
  // owner replaces it.
  void Register(Component& owner, std::string method, Handler handler);
  // Safe from any thread.
  void Send(std::string objectName, std::string method, std::string text);

  void SampleInput() override;

private:
  struct Registration {
    Ref<Component> owner;
    std::string method;
    Handler handler;
  };
  struct Message {
    std::string objectName, method, text;
  };
  void Deliver(const Message& message);

  std::vector<Registration> registrations_;
  std::mutex queueMutex_;
  std::vector<Message> queue_;
};

void SendMessage(std::string objectName, std::string method, std::string text);

}  // namespace engine
