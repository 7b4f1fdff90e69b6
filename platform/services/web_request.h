// The one way the game asks for a web resource. A request never blocks a frame: the transport
// runs off the frame and the answer comes on the main thread, in a frame after the request. The
// default transport answers "no network" at once, so the game sends nothing anywhere; tests
// install the loopback transport, which talks plain HTTP to 127.0.0.1 and refuses any other host.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

class WebRequests final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;

  struct Response {
    bool ok = false;  // a 2xx answer arrived
    int status = 0;   // the HTTP status, 0 when none arrived
    std::string body;
    std::string error;  // why there is no answer
  };
  // Runs on a worker thread: it must not touch the engine.
  using Transport = std::function<Response(const std::string& url)>;

  static WebRequests& Current() { return Engine::Current().Get<WebRequests>(); }
  ~WebRequests() override;

  void Get(const std::string& url, std::function<void(const Response&)> onDone);
  // An empty transport is the default: no network.
  void SetTransport(Transport transport) { transport_ = std::move(transport); }
  std::size_t inFlight() const { return running_.size(); }

  static Response NoNetwork(const std::string& url);
  // GET http://127.0.0.1:PORT/PATH with a timeout; anything else is refused without a connection.
  static Response Loopback(const std::string& url);

  void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
  struct Running {
    std::future<Response> answer;
    std::function<void(const Response&)> onDone;
  };
  Transport transport_;  // empty: no network, answered without a thread
  std::vector<Running> running_;
};

}  // namespace engine
