// Reachability from the routing table: only files are read, nothing is sent.
#include "platform/services/reachability.h"

#include <fstream>
#include <sstream>
#include <string>

namespace engine {

Reachability::Reachability() {
  internetReachability = Read("/proc/net/route", "/sys/class/net");
}

Reachability::Kind Reachability::Read(const std::filesystem::path& routeTable,
                                      const std::filesystem::path& interfaces) {
  std::ifstream routes(routeTable);
  std::string line;
  std::getline(routes, line);  // the header
  while (std::getline(routes, line)) {
    std::istringstream fields(line);
    std::string iface;
    if (!(fields >> iface) || iface == "lo") continue;
    std::ifstream state(interfaces / iface / "operstate");
    std::string value;
    // Virtual interfaces often report "unknown" while they carry traffic.
    if (state >> value && (value == "up" || value == "unknown")) return Kind::ViaLocalArea;
  }
  return Kind::NotReachable;
}

}  // namespace engine
