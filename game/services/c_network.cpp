// The probe: any failure reads as no internet.
#include "game/services/c_network.h"

#include "platform/services/web_request.h"

void CNetwork::HasInternet(std::function<void(bool)> answer) {
  engine::WebRequests::Current().Get(
      probeAddress, [answer = std::move(answer)](const engine::WebRequests::Response& r) {
        if (answer) answer(r.ok);
      });
}
