// Web requests off the frame. The loopback transport is a small blocking HTTP/1.0 client kept to
// 127.0.0.1, so nothing leaves the machine even when a test points it somewhere else.
#include "platform/services/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <charconv>
#include <chrono>

#include "platform/core/log.h"

namespace engine {

// Waits for requests still running, so no worker outlives this object; their answers are dropped
// and their callbacks never run. wait() needs a valid future, hence the check.
WebRequests::~WebRequests() {
  for (Running& r : running_)
    if (r.answer.valid()) r.answer.wait();
}

void WebRequests::Get(const std::string& url, std::function<void(const Response&)> onDone) {
  if (!transport_) {
    // No network at all: the answer is ready now and still told in the next frame.
    std::promise<Response> ready;
    ready.set_value(NoNetwork(url));
    running_.push_back({ready.get_future(), std::move(onDone)});
    return;
  }
  Transport transport = transport_;
#ifdef __EMSCRIPTEN__
  // A page runs on one thread: the transport answers in place, told in the next frame.
  std::promise<Response> answered;
  answered.set_value(transport(url));
  running_.push_back({answered.get_future(), std::move(onDone)});
  return;
#endif
  // The async policy is needed: a deferred task would never report ready to the zero-length wait
  // in Advance, so its callback would never come. The worker gets its own copies of transport and
  // url, so a later SetTransport affects only new requests.
  running_.push_back({std::async(std::launch::async, [transport, url] { return transport(url); }),
                      std::move(onDone)});
}

void WebRequests::Advance(float, float) {
  // Finished requests leave running_ before any callback runs, because a callback may call Get,
  // which appends to running_ and could invalidate the iterator. A request made there is first
  // looked at in the next Advance.
  std::vector<Running> done;
  for (auto it = running_.begin(); it != running_.end();) {
    if (it->answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      done.push_back(std::move(*it));
      it = running_.erase(it);
    } else {
      ++it;
    }
  }
  for (Running& r : done) {
    const Response response = r.answer.get();
    if (r.onDone) r.onDone(response);
  }
}

WebRequests::Response WebRequests::NoNetwork(const std::string&) {
  return {false, 0, "", "no network"};
}

WebRequests::Response WebRequests::Loopback(const std::string& url) {
  constexpr std::string_view prefix = "http://127.0.0.1:";
  if (url.rfind(prefix, 0) != 0) return {false, 0, "", "refused: only http://127.0.0.1 is reached"};
  const std::string rest = url.substr(prefix.size());
  // "8080/a?b=1" splits into port "8080" and path "/a?b=1"; with no slash, the whole rest is the
  // port and the path is "/".
  const std::size_t slash = rest.find('/');
  const std::string portText = rest.substr(0, slash);
  const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
  int port = 0;
  const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  // Checking end refuses trailing text such as "80x"; empty or overflowing text sets ec.
  if (ec != std::errc() || end != portText.data() + portText.size() || port <= 0 || port > 65535)
    return {false, 0, "", "refused: bad port"};
  // The path goes into the request line as it is, so a space or line break would change the
  // request's structure; a space has to come as %20.
  for (char c : path)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return {false, 0, "", "refused: bad path"};

  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {false, 0, "", "no socket"};
  timeval timeout{5, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  Response response;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return {false, 0, "", "no connection"};
  }
  const std::string request = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
  // MSG_NOSIGNAL turns a connection closed by the peer into an error here instead of a SIGPIPE,
  // which by default ends the process.
  if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) !=
      static_cast<ssize_t>(request.size())) {
    close(fd);
    return {false, 0, "", "could not send"};
  }
  std::string raw;
  char buffer[4096];
  // The request is HTTP/1.0 without keep-alive, so the server's close marks the end of the answer.
  // An error or timeout also ends the loop, and what arrived so far is still parsed.
  for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0 && raw.size() < (1u << 20);)
    raw.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  // "HTTP/1.x NNN ..."
  if (raw.size() < 12 || raw.rfind("HTTP/1.", 0) != 0) return {false, 0, "", "no HTTP answer"};
  // In "HTTP/1.0 404" the digits fill positions 9 to 11, which the 12-byte minimum guarantees.
  // Without a digit there, status stays 0 and ok becomes false.
  std::from_chars(raw.data() + 9, raw.data() + 12, response.status);
  const std::size_t bodyStart = raw.find("\r\n\r\n");
  if (bodyStart != std::string::npos) response.body = raw.substr(bodyStart + 4);
  response.ok = response.status >= 200 && response.status < 300;
  if (!response.ok) response.error = "HTTP " + std::to_string(response.status);
  return response;
}

}  // namespace engine
