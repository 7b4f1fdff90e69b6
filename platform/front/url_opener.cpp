// URL checks and the desktop hand-off. The program is started directly (no shell), so nothing in
// an address is ever interpreted as a command.
#include "platform/front/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Log lines stay one printable line whatever the address held.
std::string Printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 200)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7F) ? '?' : c;
  }
  if (s.size() > 200) out += "...";
  return out;
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7F) return false;
  }
  return true;
}

std::optional<std::filesystem::path> DesktopUrlOpener::LocalFile(std::string_view url) const {
  constexpr std::string_view scheme = "file://";
  if (localFolder.empty() || url.substr(0, scheme.size()) != scheme) return std::nullopt;
  const std::filesystem::path path(std::string(url.substr(scheme.size())));
  if (!path.is_absolute()) return std::nullopt;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F)
      return std::nullopt;
  std::error_code ec;
  // Resolved first, so that neither ".." nor a link can lead outside the folder.
  const std::filesystem::path file = std::filesystem::canonical(path, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const std::filesystem::path folder = std::filesystem::canonical(localFolder, ec);
  if (ec) return std::nullopt;
  const auto [f, p] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  if (f != folder.end() || p == file.end()) return std::nullopt;
  return file;
}

bool DesktopUrlOpener::Open(const std::string& url) const {
  if (const auto file = LocalFile(url)) {
#ifdef __EMSCRIPTEN__
    return false;
#else
    if (!launch_ || !launch_({"xdg-open", file->string()})) {
      Log("OpenURL: could not start xdg-open for '" + Printable(url) + "'");
      return false;
    }
    return true;
#endif
  }
  if (!IsWebAddress(url)) {
    Log("OpenURL: refused '" + Printable(url) + "': only http and https addresses are opened");
    return false;
  }
#ifdef __EMSCRIPTEN__
  (void)launch_;
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
#else
  if (!launch_ || !launch_({"xdg-open", url})) {
    Log("OpenURL: could not start xdg-open for '" + Printable(url) + "'");
    return false;
  }
  return true;
#endif
}

bool DesktopUrlOpener::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
  (void)argv;
  return false;  // a page starts no programs; Open hands addresses to the browser instead
#else
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Reap it when it ends so no zombie is left behind; the game does not wait for the browser.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
#endif
}

}  // namespace engine
