// Reachability from the routing table and interface states, read from files only.
#include "platform/services/reachability.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/test_world.h"

namespace {

using engine::Reachability;

// Both inputs are made in a temporary folder, so the network of the machine running the test has
// no influence.
TEST(Reachability, ARouteOnAnInterfaceThatIsUpMeansReachable) {
  engine::testing::TempFolder folder;
  const auto routes = folder.path() / "route";
  const auto net = folder.path() / "net";
  auto state = [&](const char* iface, const char* value) {
    // Opening a file for writing does not create its folder, so that comes first.
    std::filesystem::create_directories(net / iface);
    std::ofstream(net / iface / "operstate") << value << "\n";
  };
  auto table = [&](std::initializer_list<const char*> ifaces) {
    // Opening truncates the file, so each call replaces the previous table.
    std::ofstream out(routes);
    out << "Iface\tDestination\tGateway\tFlags\n";
    for (const char* i : ifaces) out << i << "\t00000000\t0101A8C0\t0003\n";
  };
  state("lo", "unknown");
  state("eth0", "down");
  state("wlan0", "up");
  // A route alone is not enough: the state of "lo" is "unknown", not "up".
  table({"lo"});
  EXPECT_EQ(Reachability::Read(routes, net), Reachability::Kind::NotReachable);
  table({"lo", "eth0"});
  EXPECT_EQ(Reachability::Read(routes, net), Reachability::Kind::NotReachable);
  // One interface that is up suffices, even listed after one that is down.
  table({"eth0", "wlan0"});
  EXPECT_EQ(Reachability::Read(routes, net), Reachability::Kind::ViaLocalArea);
  EXPECT_EQ(Reachability::Read(folder.path() / "missing", net), Reachability::Kind::NotReachable);
}

}  // namespace
