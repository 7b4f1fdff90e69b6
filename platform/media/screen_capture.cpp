// The capture source of the current engine, kept in a System so each engine starts headless.
#include "platform/media/screen_capture.h"

#include <algorithm>
#include <fstream>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/media/texture_2d.h"

namespace engine {
namespace {

// Reads screen pixels from the installed frame source or, without one, from a single fill colour,
// and turns them into a texture or a PNG file. A file capture goes through the texture capture,
// whose ReadPixels() call comes back to Read() for the bytes. The source and the colour are shared
// state of the current engine.
struct CaptureSystem final : System {
  static constexpr SystemRank kRank = SystemRank::Passive;
  std::shared_ptr<FrameSource> source;
  Color headlessColor = Colors::black;
};

CaptureSystem& State() {
  return Engine::Current().Get<CaptureSystem>();
}

}  // namespace

void ScreenCapture::SetFrameSource(std::shared_ptr<FrameSource> source) {
  State().source = std::move(source);
}
std::shared_ptr<FrameSource> ScreenCapture::frameSource() {
  return State().source;
}
void ScreenCapture::SetHeadlessColor(const Color& c) {
  State().headlessColor = c;
}
Color ScreenCapture::headlessColor() {
  return State().headlessColor;
}

int ScreenCapture::width() {
  const auto& s = State().source;
  // A negative size from a source becomes 0, which CaptureScreenshotAsTexture() refuses to read.
  return s ? std::max(0, s->width()) : Screen::width();
}
int ScreenCapture::height() {
  const auto& s = State().source;
  return s ? std::max(0, s->height()) : Screen::height();
}

bool ScreenCapture::Read(const RectInt& rect, std::vector<std::uint8_t>& rgba) {
  // Checked before the buffer is touched, so a refused call leaves rgba as it was. On a screen 640
  // wide, x = 600 allows a width of at most 40.
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
      rect.x + rect.width > width() || rect.y + rect.height > height())
    return false;
  // The source gets a span, which it cannot grow, so the buffer takes its full size first: 2 x 3
  // pixels need 24 bytes.
  rgba.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height) * 4, 0);
  CaptureSystem& state = State();
  if (state.source) return state.source->ReadPixels(rect.x, rect.y, rect.width, rect.height, rgba);
  const Color32 fill = Color32::From(state.headlessColor);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = fill.r;
    rgba[i + 1] = fill.g;
    rgba[i + 2] = fill.b;
    rgba[i + 3] = fill.a;
  }
  return true;
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  const int w = width(), h = height();
  auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGB24, false);
  texture->name = "Screenshot";
  // A size outside these limits skips the read but still returns the texture, so callers get a
  // non-null pointer either way.
  if (w > 0 && h > 0 && w <= Texture2D::kMaxSize && h <= Texture2D::kMaxSize) {
    // A source that fails leaves the new texture black; ReadPixels logs it.
    texture->ReadPixels({0, 0, w, h}, 0, 0);
  } else {
    Log("ScreenCapture: screen size " + std::to_string(w) + "x" + std::to_string(h) +
        " cannot be captured");
  }
  texture->Apply();
  return texture;
}

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
  const std::filesystem::path target =
      path.is_absolute() ? path : Application::persistentDataPath() / path;
  const std::vector<std::uint8_t> png = CaptureScreenshotAsTexture()->EncodeToPNG();
  // A failed encoding ends here, before anything on disk is changed.
  if (png.empty()) return false;
  std::error_code ec;
  // If the folder cannot be made, opening the file below fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  // Written aside and renamed, so a failed write never leaves half a picture under the name.
  std::filesystem::path partial = target;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a late write error shows in the stream state tested
    // next. It also releases the file before it is removed or renamed.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, ec);
      Log("ScreenCapture: could not write " + target.string());
      return false;
    }
  }
  // The partial file lies in the target's own folder, so this is a plain rename there, and it
  // replaces an earlier picture of that name.
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    Log("ScreenCapture: could not write " + target.string());
    return false;
  }
  return true;
}

}  // namespace engine
