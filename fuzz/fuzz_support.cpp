#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "game/content/content.h"
#include "platform/core/core.h"

namespace fuzz {

namespace fs = std::filesystem;

const fs::path& Scratch() {
  static const fs::path folder = [] {
    // A fresh name each run: a run that was killed leaves its folder behind, and a later run may
    // get the same process id.
    std::string pattern = (fs::temp_directory_path() / "hangerline-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("fuzz: cannot make a scratch folder");
      std::abort();
    }
    return fs::path(pattern);
  }();
  // Registered once the path exists, so that the removal at exit runs while it still does.
  [[maybe_unused]] static const bool removedAtExit = [] {
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(folder, ec);
    });
    return true;
  }();
  return folder;
}

void WriteFile(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const fs::path& ContentCopy() {
  static const fs::path folder = [] {
    const fs::path f = Scratch() / "content";
    fs::copy(DefaultContentFolder(), f, fs::copy_options::recursive);
    return f;
  }();
  return folder;
}

void QuietEngine() {
  // The scratch folder first: its removal at exit then runs after the engine below is gone,
  // which still writes into it as it goes.
  const fs::path& scratch = Scratch();
  static std::unique_ptr<engine::LogCapture> log;
  static std::unique_ptr<engine::Engine> current;
  if (!current) {
    log = std::make_unique<engine::LogCapture>();
    engine::EngineConfig config;
    config.dataFolder = scratch / "data";
    config.persistentPrefs = false;
    config.seed = 1;
    current = std::make_unique<engine::Engine>(std::move(config));
  }
  log->Clear();
}

void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzz
