// Hands web addresses to the desktop (xdg-open) for Application::OpenURL. Only absolute http and
// https addresses go out, and "file://" addresses of existing files inside the one local folder
// the window allows (the shared pictures); anything else (other files, javascript:, custom
// schemes, text with spaces or control characters) is logged and refused, since a game link must
// never run a local program.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for "http://host..." or "https://host..." (scheme in any case) made of printable,
// non-space ASCII characters.
bool IsWebAddress(std::string_view url);

class DesktopUrlOpener {
public:
  // Starts a program with these arguments without waiting for it; false when it cannot start.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit DesktopUrlOpener(Launcher launcher = SpawnDetached) : launch_(std::move(launcher)) {}

  // True when the address was handed to the desktop.
  bool Open(const std::string& url) const;

  // The folder whose files may be opened as "file://" + absolute path; empty: none.
  std::filesystem::path localFolder;
  // The file a "file://" address names when it is a regular file inside localFolder.
  std::optional<std::filesystem::path> LocalFile(std::string_view url) const;

  static bool SpawnDetached(const std::vector<std::string>& argv);

private:
  Launcher launch_;
};

}  // namespace engine
