/*
 * Collects reset callbacks as values register and runs them in that order on request.
 */
#include "platform/core/process_static.h"

#include <vector>

namespace engine {
namespace {
// Being local, the list exists before its first use, even during static initialisation.
std::vector<std::function<void()>>& Registry() {
  static std::vector<std::function<void()>> registry;
  return registry;
}
}  // namespace

void detail::RegisterProcessStatic(std::function<void()> reset) {
  Registry().push_back(std::move(reset));
}

void ResetProcessStatics() {
  for (auto& reset : Registry()) reset();
}

}  // namespace engine
