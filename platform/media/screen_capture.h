// Screen capture. The pixels come from a FrameSource that the window installs (reading its
// back buffer after the frame is drawn). Headless there is no framebuffer: the screen is then
// Screen::width() x Screen::height() pixels of one fill colour, black unless the camera code sets
// its clear colour through SetHeadlessColor. Capture at the end of a frame (WaitForEndOfFrame)
// to get what was drawn in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/fwd.h"

namespace engine {

class FrameSource {
public:
  virtual ~FrameSource() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Copies the rectangle (x, y, width, height), which lies inside the frame, as RGBA bytes with
  // rows bottom-first into rgba (width x height x 4 bytes). False when the frame cannot be read.
  virtual bool ReadPixels(int x, int y, int width, int height, std::span<std::uint8_t> rgba) = 0;
};

class ScreenCapture {
public:
  // Per engine; an empty pointer returns to the headless fill.
  static void SetFrameSource(std::shared_ptr<FrameSource> source);
  static std::shared_ptr<FrameSource> frameSource();
  static void SetHeadlessColor(const Color& c);
  static Color headlessColor();

  // Size of what a capture reads: the frame source's, else the screen's.
  static int width();
  static int height();

  // The whole screen as a new RGB24 texture (screens carry no meaningful alpha), applied.
  // A source that fails to read gives a black texture and a log line.
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // Writes the screen as a PNG file; a relative path is taken inside the persistent data
  // folder. Synchronous. False (and logged) when the file cannot be written.
  static bool CaptureScreenshot(const std::filesystem::path& path);

  // Reads a rectangle that lies inside (0, 0, width(), height()) as RGBA bytes, rows
  // bottom-first. Used by Texture2D::ReadPixels.
  static bool Read(const RectInt& rect, std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
