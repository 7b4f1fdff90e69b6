// The static face of the current engine's preference store, as the game code calls it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/prefs_store.h"

namespace engine {

class Prefs {
public:
  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Engine::Current().prefs().GetInt(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Engine::Current().prefs().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Engine::Current().prefs().HasKey(key); }
  static void SetInt(std::string_view key, int value) {
    Engine::Current().prefs().SetInt(key, value);
  }
  static void SetString(std::string_view key, std::string_view value) {
    Engine::Current().prefs().SetString(key, value);
  }
  static void DeleteKey(std::string_view key) { Engine::Current().prefs().DeleteKey(key); }
  // Writes until the scope ends land together: both or neither.
  [[nodiscard]] static PrefsStore::Transaction BeginTransaction() {
    return Engine::Current().prefs().BeginTransaction();
  }
};

}  // namespace engine
