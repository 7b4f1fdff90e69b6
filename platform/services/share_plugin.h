// Stand-in for the Android image share plugin: takes a title, a message and a PNG as Base64
// text, and keeps them in "shares/" of the data folder under a time-stamped name (the picture and
// a text file with the two texts), logging where. In the window the picture is then handed to the
// desktop's viewer through the URL opener, which opens local files of that folder only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

class SharePlugin final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Passive;

  static SharePlugin& Current() { return Engine::Current().Get<SharePlugin>(); }

  // The path of the picture written, or an empty text when the image could not be kept (logged).
  std::string shareImage(const std::string& title, const std::string& message,
                         const std::string& base64Png);

  // The folder shares go to.
  static std::filesystem::path Folder();
  const std::vector<std::filesystem::path>& shared() const { return shared_; }

private:
  std::vector<std::filesystem::path> shared_;
};

}  // namespace engine
