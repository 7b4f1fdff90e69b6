// The page's preference backend: the JSON text of TextPrefsBackend under one key of the browser's
// localStorage, which keeps it across reloads and closed tabs. setItem stores the whole text
// before it returns, or throws (storage full, storage refused by the browser's settings).
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/prefs_text.h"

// clang-format off
// 1 when localStorage can be used; a page whose storage is blocked throws on first touch.
EM_JS(int, hl_storage_usable, (), {
  try { const s = window.localStorage; s.getItem('hangerline.prefs'); return 1; } catch (e) { return 0; }
});

// The text under key, or null; the caller frees it.
EM_JS(char*, hl_storage_get, (const char* key), {
  const text = window.localStorage.getItem(UTF8ToString(key));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, hl_storage_has, (const char* key), {
  return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0;
});

// Null on success, else the browser's reason; the caller frees it.
EM_JS(char*, hl_storage_set, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    const reason = String(e && e.name ? e.name + ': ' + e.message : e);
    const size = lengthBytesUTF8(reason) + 1;
    const out = _malloc(size);
    stringToUTF8(reason, out, size);
    return out;
  }
});
// clang-format on

namespace engine {
namespace {

constexpr const char* kKey = "hangerline.prefs";

std::string Take(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

class LocalStorageSlot final : public PrefsTextSlot {
public:
  std::string name() const override { return std::string("the browser's storage '") + kKey + "'"; }

  std::optional<std::string> Read() override {
    char* text = hl_storage_get(kKey);
    if (!text) return std::nullopt;
    return Take(text);
  }

  bool Write(std::string_view text, std::string& error) override {
    const std::string copy(text);
    error = Take(hl_storage_set(kKey, copy.c_str()));
    return error.empty();
  }

  std::string KeepAside(std::string_view text, std::string& error) override {
    const std::string copy(text);
    for (int n = 1; n < 1000; ++n) {
      const std::string key = std::string(kKey) + ".damaged-" + std::to_string(n);
      if (hl_storage_has(key.c_str())) continue;
      error = Take(hl_storage_set(key.c_str(), copy.c_str()));
      return error.empty() ? "'" + key + "'" : std::string();
    }
    error = "no free name to keep it under";
    return {};
  }
};

}  // namespace

std::unique_ptr<PrefsBackend> OpenPlatformPrefsBackend(const std::filesystem::path&) {
  if (!hl_storage_usable()) {
    Log("Prefs: the browser's storage cannot be used here; keeping values in memory for this run");
    return std::make_unique<MemoryPrefsBackend>();
  }
  return TextPrefsBackend::Open(std::make_unique<LocalStorageSlot>());
}

}  // namespace engine
#endif
