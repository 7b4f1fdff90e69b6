// Screen capture: pixels from the installed frame source land in the texture unflipped, survive
// PNG and Base64 on the way to the share plugin, and a headless engine captures its fill colour.
#include "platform/media/screen_capture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <fstream>
#include <iterator>

#include "platform/core/application.h"
#include "platform/input/screen.h"
#include "platform/media/base64.h"
#include "platform/media/texture_2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

// A framebuffer of odd size whose every pixel is distinct, read bottom row first.
class FakeFrame final : public FrameSource {
public:
  FakeFrame(int w, int h) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  bool ReadPixels(int x, int y, int w, int h, std::span<std::uint8_t> rgba) override {
    ++reads;
    if (fail) return false;
    EXPECT_EQ(rgba.size(), static_cast<std::size_t>(w * h * 4));
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= w_ && y + h <= h_);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const Color32 c = At(x + i, y + j);
        std::uint8_t* p = &rgba[static_cast<std::size_t>((j * w + i) * 4)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
      }
    return true;
  }
  static Color32 At(int x, int y) {
    return {static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 23),
            static_cast<std::uint8_t>(x + 2 * y), 0};  // alpha 0, as many back buffers have
  }
  int reads = 0;
  bool fail = false;

private:
  int w_, h_;
};

class ScreenCaptureTest : public testing::TestWorld {};

TEST_F(ScreenCaptureTest, CaptureFromFrameSourceSurvivesPngAndBase64) {
  auto frame = std::make_shared<FakeFrame>(13, 9);
  ScreenCapture::SetFrameSource(frame);

  // What the share routine does: a screen-sized RGB24 image, read at (0, 0), applied.
  Texture2D image(ScreenCapture::width(), ScreenCapture::height(), TextureFormat::RGB24, false);
  image.ReadPixels({0, 0, 13, 9}, 0, 0);
  image.Apply();
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) {
      Color32 expected = FakeFrame::At(x, y);
      expected.a = 255;  // an RGB image is opaque whatever the buffer's alpha
      ASSERT_EQ(image.GetPixel32(x, y), expected) << x << "," << y;
    }

  const std::string text = Base64::Encode(image.EncodeToPNG());
  const auto png = Base64::Decode(text);
  ASSERT_TRUE(png.has_value());
  int w = 0, h = 0, n = 0;
  stbi_uc* raw = stbi_load_from_memory(png->data(), static_cast<int>(png->size()), &w, &h, &n, 0);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(w, 13);
  EXPECT_EQ(h, 9);
  EXPECT_EQ(n, 3);
  // The picture's top-left pixel is the screen's top-left: (0, height - 1).
  EXPECT_EQ(raw[0], FakeFrame::At(0, 8).r);
  EXPECT_EQ(raw[1], FakeFrame::At(0, 8).g);
  stbi_image_free(raw);

  Texture2D back(1, 1);
  ASSERT_TRUE(back.LoadImage(*png));
  EXPECT_EQ(back.GetPixels32(), image.GetPixels32());

  const auto shot = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_EQ(shot->format(), TextureFormat::RGB24);
  EXPECT_EQ(shot->GetPixels32(), image.GetPixels32());
}

TEST_F(ScreenCaptureTest, ReadPixelsCopiesTheOverlapOnly) {
  ScreenCapture::SetFrameSource(std::make_shared<FakeFrame>(10, 10));
  Texture2D t(4, 4, TextureFormat::RGBA32);
  t.Fill(Colors::clear);
  // Two columns hang off the screen's right edge, one row off the texture's top.
  t.ReadPixels({8, 2, 4, 4}, 1, 1);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool copied = x >= 1 && x <= 2 && y >= 1;
      const Color32 expected = copied ? FakeFrame::At(8 + x - 1, 2 + y - 1) : Color32{0, 0, 0, 0};
      EXPECT_EQ(t.GetPixel32(x, y), expected) << x << "," << y;
    }
  EXPECT_TRUE(log().ContainsSubstring("clipped"));

  const auto before = t.GetPixels32();
  t.ReadPixels({50, 50, 4, 4}, 0, 0);
  t.ReadPixels({0, 0, -3, 4}, 0, 0);
  EXPECT_EQ(t.GetPixels32(), before);
}

TEST_F(ScreenCaptureTest, HeadlessCaptureIsTheScreenSizeInTheFillColour) {
  Screen::SetSize(24, 16);
  auto black = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_EQ(black->width(), 24);
  EXPECT_EQ(black->height(), 16);
  EXPECT_EQ(black->GetPixel32(23, 15), (Color32{0, 0, 0, 255}));

  ScreenCapture::SetHeadlessColor({0.2f, 0.4f, 0.6f, 1.0f});
  auto tinted = ScreenCapture::CaptureScreenshotAsTexture();
  for (const Color32& c : tinted->GetPixels32()) ASSERT_EQ(c, (Color32{51, 102, 153, 255}));

  // A new engine starts headless, black, at the default screen size.
  ScreenCapture::SetFrameSource(std::make_shared<FakeFrame>(3, 3));
  Restart();
  EXPECT_EQ(ScreenCapture::frameSource(), nullptr);
  EXPECT_EQ(ScreenCapture::headlessColor(), Colors::black);
  EXPECT_EQ(ScreenCapture::width(), Screen::width());
}

TEST_F(ScreenCaptureTest, FailingSourceGivesBlackAndSaysSo) {
  auto frame = std::make_shared<FakeFrame>(5, 4);
  frame->fail = true;
  ScreenCapture::SetFrameSource(frame);
  const auto shot = ScreenCapture::CaptureScreenshotAsTexture();
  EXPECT_EQ(frame->reads, 1);
  EXPECT_EQ(shot->width(), 5);
  for (const Color32& c : shot->GetPixels32()) ASSERT_EQ(c, (Color32{0, 0, 0, 255}));
  EXPECT_TRUE(log().ContainsSubstring("could not be read"));
}

TEST_F(ScreenCaptureTest, CaptureScreenshotWritesAPngInTheDataFolder) {
  ScreenCapture::SetFrameSource(std::make_shared<FakeFrame>(6, 4));
  ASSERT_TRUE(ScreenCapture::CaptureScreenshot("shots/first.png"));
  const auto path = Application::persistentDataPath() / "shots" / "first.png";
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  const auto t = Texture2D::FromPNG(bytes);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 6);
  EXPECT_EQ(t->GetPixel32(5, 3).g, FakeFrame::At(5, 3).g);
  EXPECT_FALSE(std::filesystem::exists(path.string() + ".partial"));

  EXPECT_FALSE(ScreenCapture::CaptureScreenshot("/proc/no-such-place/shot.png"));
  EXPECT_TRUE(log().ContainsSubstring("could not write"));
}

}  // namespace
}  // namespace engine
