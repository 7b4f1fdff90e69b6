// The device's internet reachability, read from this machine's own network state: reachable
// when an interface that is up carries a route (the kernel's routing table), which needs no
// traffic at all. Read once when first asked; tests and --offline set the answer.
#pragma once

#include <filesystem>

#include "platform/core/engine.h"

namespace engine {

class Reachability final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Passive;

  enum class Kind { NotReachable, ViaCarrier, ViaLocalArea };

  Reachability();

  // The reachability of the current engine.
  static Reachability& Current() { return Engine::Current().Get<Reachability>(); }

  Kind internetReachability = Kind::NotReachable;  // scripting: what the device reports

  bool IsReachable() const { return internetReachability != Kind::NotReachable; }

  // From a routing table in the kernel's text form and the folder of interface states
  // (/proc/net/route and /sys/class/net): a route other than loopback on an interface that is up.
  static Kind Read(const std::filesystem::path& routeTable,
                   const std::filesystem::path& interfaces);
};

}  // namespace engine
