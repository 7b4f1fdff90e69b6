// The share stand-in. The name comes from the engine's local clock, with a counter when two
// shares fall in the same second, so nothing earlier is overwritten.
#include "platform/services/share_plugin.h"

#include <fstream>
#include <system_error>

#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/media/base64.h"

namespace engine {

namespace {

// Saves a shared image and its texts as a pair of files and opens the picture through its file
// URL. shareImage decodes and checks the data, picks an unused name from StampName, writes both
// files, and only then remembers and opens the picture. A refused image or a failed write is
// logged and returns an empty string.
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Fields are zero-padded, so names sort by time. With a four-digit year the name has 21
// characters, which fits the buffer with its terminator.
std::string StampName(const DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "share_%04d%02d%02d_%02d%02d%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return text;
}

}  // namespace

std::filesystem::path SharePlugin::Folder() {
  return Application::persistentDataPath() / "shares";
}

std::string SharePlugin::shareImage(const std::string& title, const std::string& message,
                                    const std::string& base64Png) {
  const auto bytes = Base64::Decode(base64Png);
  // The size test must come before the comparison, which reads eight bytes. Only this signature is
  // checked, not the rest of the image.
  if (!bytes || bytes->size() < sizeof kPngSignature ||
      !std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes->begin())) {
    Log("NativeShare: shareImage refused: the image is not Base64 PNG");
    return "";
  }
  const std::filesystem::path folder = Folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string stem = StampName(Application::LocalNow());
  std::filesystem::path picture = folder / (stem + ".png");
  // The first share in a second has no suffix, the next ends in _2, then _3. Only the .png is
  // looked for; the .txt takes the same stem.
  for (int n = 2; std::filesystem::exists(picture); ++n)
    picture = folder / (stem + "_" + std::to_string(n) + ".png");
  std::filesystem::path texts = picture;
  texts.replace_extension(".txt");

  std::ofstream png(picture, std::ios::binary);
  png.write(reinterpret_cast<const char*>(bytes->data()),
            static_cast<std::streamsize>(bytes->size()));
  std::ofstream txt(texts);
  txt << title << "\n" << message << "\n";
  // Closed before the test because closing flushes the buffers, and a write that fails there shows
  // up in the stream state.
  png.close();
  txt.close();
  if (!png || !txt) {
    Log("NativeShare: shareImage could not write " + picture.string());
    return "";
  }
  Log("NativeShare: shared to " + picture.string());
  shared_.push_back(picture);
  Application::OpenURL("file://" + picture.string());
  return picture.string();
}

}  // namespace engine
