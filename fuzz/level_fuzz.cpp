// Fuzzes a level file through the content loaders and checks, in a content folder whose only
// level is the input.
#include "content_fuzz.h"

namespace {

const std::filesystem::path& OneLevelContent() {
  static const std::filesystem::path folder = [] {
    const auto f = fuzz::Scratch() / "one-level";
    std::filesystem::copy(fuzz::ContentCopy(), f, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(f / "levels"))
      std::filesystem::remove(entry.path());
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzContentFile(OneLevelContent(), "levels/level_00.json", data, size);
  return 0;
}
