// Reading environments.json: a theme with any colour missing or malformed is left out.
#include "game/content/environment.h"

#include <nlohmann/json.hpp>

void LoadEnvironments(const std::filesystem::path& folder, std::vector<EnvironmentData>& out,
                      std::vector<ContentError>& errors) {
  const std::string name = "environments.json";
  auto doc = ReadJsonFile(folder / name, name, errors);
  if (!doc) return;
  JsonChecker c(name, errors);
  // Only the minimum is set here; the upper limit stays at ListRule's default.
  const ListRule atLeastOne{1, ListRule{}.max, "must list at least one environment"};
  c.EachEntry(*doc, "environments", "", atLeastOne,
              [&](const nlohmann::json& e, const std::string& path) {
                EnvironmentData env;
                // All six fields are read before any is tested, so one bad colour does not keep
                // the later ones from being checked.
                auto n = c.String(e, "name", path);
                auto top = c.Colour(e, "skyTop", path);
                auto bottom = c.Colour(e, "skyBottom", path);
                auto fog = c.Colour(e, "fog", path);
                auto ground = c.Colour(e, "ground", path);
                auto road = c.Colour(e, "road", path);
                // Leaves only the lambda, so this theme alone is dropped. Later themes then move
                // down in the list: if the second of three is dropped, the third lands at index 1.
                if (!n || !top || !bottom || !fog || !ground || !road) return;
                env.name = *n;
                env.skyTop = *top;
                env.skyBottom = *bottom;
                env.fog = *fog;
                env.ground = *ground;
                env.road = *road;
                out.push_back(env);
              });
}
