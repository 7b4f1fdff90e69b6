// Links leave the game only as http or https addresses, and never through a shell.
#include "platform/front/url_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/application.h"
#include "window_world.h"

namespace engine {
namespace {

TEST(UrlOpener, OnlyWebAddressesPass) {
  // The scheme matches in either case and a host has to follow it. Blanks, control characters and
  // raw non-ASCII bytes are refused anywhere in the address, and a leading dash fails because the
  // text must begin with the scheme.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/game?id=1&x=2", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/", true},
      {"https://", false},
      {"https:///path", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.example", false},
      {"ftp://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://ex\xC3\xA4mple.com", false},  // must be percent-encoded
      {"", false},
      {"-https://example.com", false},
  };
  for (auto [url, ok] : cases) EXPECT_EQ(IsWebAddress(url), ok) << url;
}

TEST(UrlOpener, HandsTheAddressAsOneArgument) {
  std::vector<std::vector<std::string>> launched;
  // Stands in for starting a process: it records the arguments, and its result decides what Open
  // returns for an accepted address.
  DesktopUrlOpener opener([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  LogCapture log;
  EXPECT_FALSE(opener.Open("https://example.com/x?a=1; rm -rf ~"));  // spaces: refused
  EXPECT_TRUE(launched.empty());
  // A valid address, so it is launched. The $(id) has to arrive unexpanded within the second
  // argument, as it would not if a shell had read the line.
  EXPECT_TRUE(opener.Open("https://example.com/x?a=$(id)"));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/x?a=$(id)"}));
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_TRUE(log.Contains(
      "OpenURL: refused 'file:///etc/passwd': only http and https addresses are opened"));
  // An address that passes the check still makes Open return false when the launcher cannot start,
  // and the log says why.
  DesktopUrlOpener failing([](const std::vector<std::string>&) { return false; });
  EXPECT_FALSE(failing.Open("https://example.com"));
  EXPECT_TRUE(log.ContainsSubstring("could not start xdg-open"));
}

class UrlThroughWindow : public testing::WindowWorld {};

TEST_F(UrlThroughWindow, ApplicationOpenUrlGoesThroughTheWindowCheck) {
  Application::OpenURL("file:///etc/passwd");
  Application::OpenURL("mailto:someone@example.com");
  // Both addresses are recorded although both are refused, so this list tells what was asked for
  // and not what was opened.
  EXPECT_EQ(Application::openedURLs().size(), 2u);  // recorded, as headless runs do
  EXPECT_TRUE(log().ContainsSubstring("OpenURL: refused 'file:///etc/passwd'"));
  EXPECT_TRUE(log().ContainsSubstring("OpenURL: refused 'mailto:someone@example.com'"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(UrlOpener, OpensOnlyExistingFilesOfItsLocalFolder) {
  // The process id keeps test runs side by side out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("url_opener_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "shares");
  std::ofstream(root / "shares" / "a.png") << "x";
  std::ofstream(root / "secret.txt") << "x";
  // The link's name lies inside the shared folder but its target lies outside, so comparing path
  // text alone would accept it.
  std::filesystem::create_symlink(root / "secret.txt", root / "shares" / "link.png");
  std::vector<std::vector<std::string>> launched;
  DesktopUrlOpener opener([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  LogCapture log;
  const std::string shares = (root / "shares").string();
  // The same address is accepted once localFolder is set, so the refusal comes from the unset
  // folder.
  EXPECT_FALSE(opener.Open("file://" + shares + "/a.png"));  // no folder allowed yet
  opener.localFolder = root / "shares";
  EXPECT_TRUE(opener.Open("file://" + shares + "/a.png"));
  // In turn: climbing out with "..", a link that leads out, a missing file, the folder itself, an
  // address whose first part is a host and not a path, and a line break after a real name.
  for (const std::string& url :
       {"file://" + shares + "/../secret.txt", "file://" + shares + "/link.png",
        "file://" + shares + "/missing.png", "file://" + shares, std::string("file://shares/a.png"),
        "file://" + shares + "/a.png\n--help"})
    EXPECT_FALSE(opener.Open(url)) << url;
  // Still the one launch from before the loop. The check also guards the index below.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", shares + "/a.png"}));
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace engine
