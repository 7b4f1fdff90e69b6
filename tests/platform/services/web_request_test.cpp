// Web requests: the default answers "no network" without sending anything; the loopback
// transport reaches a server of the test's own on 127.0.0.1 and no other host; answers come on
// the main thread in a later frame, never inside the request.
#include "platform/services/web_request.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "support/test_world.h"

using namespace engine;

namespace {

// A one-shot HTTP server on 127.0.0.1 at a free port.
class LocalServer {
public:
  explicit LocalServer(std::string reply) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    listen(fd_, 1);
    thread_ = std::thread([this, reply] {
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[1024];
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n > 0) request_.assign(buffer, static_cast<std::size_t>(n));
      send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      close(client);
    });
  }
  ~LocalServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  int port() const { return port_; }
  const std::string& request() const { return request_; }

private:
  int fd_ = -1;
  int port_ = 0;
  std::string request_;
  std::thread thread_;
};

class WebRequestTest : public engine::testing::TestWorld {
protected:
  // Frames with a little real time between them, for answers that come from another thread.
  template <class F>
  bool WaitFor(F&& done) {
    for (int i = 0; i < 5000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Step();
    }
    return done();
  }
};

TEST_F(WebRequestTest, TheDefaultAnswersNoNetworkInALaterFrame) {
  WebRequests::Response answer;
  int answers = 0;
  WebRequests::Current().Get("http://example.com/", [&](const WebRequests::Response& r) {
    answer = r;
    ++answers;
  });
  EXPECT_EQ(answers, 0);
  Step();
  ASSERT_EQ(answers, 1);
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, "no network");
}

TEST_F(WebRequestTest, LoopbackReachesTheTestsOwnServerOnly) {
  LocalServer server("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello");
  auto& web = WebRequests::Current();
  web.SetTransport(&WebRequests::Loopback);
  std::vector<WebRequests::Response> answers;
  auto keep = [&](const WebRequests::Response& r) { answers.push_back(r); };
  web.Get("http://127.0.0.1:" + std::to_string(server.port()) + "/probe", keep);
  ASSERT_TRUE(WaitFor([&] { return answers.size() == 1; }));
  EXPECT_TRUE(answers[0].ok);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[0].body, "hello");
  EXPECT_EQ(server.request().rfind("GET /probe HTTP/1.0\r\n", 0), 0u);

  for (const char* url : {"http://example.com/", "https://127.0.0.1:443/", "http://127.0.0.1:x/",
                          "http://127.0.0.1:80/a b"})
    web.Get(url, keep);
  ASSERT_TRUE(WaitFor([&] { return answers.size() == 5; }));
  for (std::size_t i = 1; i < answers.size(); ++i) {
    EXPECT_FALSE(answers[i].ok);
    EXPECT_EQ(answers[i].error.rfind("refused", 0), 0u) << answers[i].error;
  }
}

}  // namespace
