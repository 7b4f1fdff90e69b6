// Fuzzes the JSON file store's reads: the input is the file of a key in the data folder, read back
// as several shapes of object. A read never throws; it gives the object or the default.
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/services/json_service.h"
#include "platform/core/application.h"

namespace {

struct Saved {
  int level = 0;
  std::string name;
  std::vector<int> scores;
  std::map<std::string, double> ratios;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Saved, level, name, scores, ratios)

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietEngine();
  const auto folder = engine::Application::persistentDataPath();
  std::filesystem::create_directories(folder);
  fuzz::WriteFile(folder / "fuzzed.json", data, size);
  (void)JSONService::Get<Saved>("fuzzed");
  (void)JSONService::Get<std::vector<std::string>>("fuzzed");
  (void)JSONService::Get<int>("fuzzed");
  (void)JSONService::Get<nlohmann::json>("fuzzed");
  return 0;
}
