// Stand-in for the device's internet reachability: answers whether any network is reachable.
// A desktop build is taken to be online; tests script the answer.
#pragma once

#include "platform/core/engine.h"

namespace engine {

class Reachability final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Passive;
  enum class Kind { NotReachable, ViaCarrier, ViaLocalArea };

  // The reachability of the current engine.
  static Reachability& Current() { return Engine::Current().Get<Reachability>(); }

  Kind internetReachability = Kind::ViaLocalArea;  // scripting: what the device reports

  bool IsReachable() const { return internetReachability != Kind::NotReachable; }
};

}  // namespace engine
