// Texture pixels and PNG: the engine's bottom-left origin must come out as the bottom row of the
// picture, the bytes must survive a round trip exactly, and bad input must leave a texture intact.
#include "platform/media/texture_2d.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_world.h"

namespace engine {
namespace {

// A pattern in which every pixel differs from its neighbours and from its mirror images.
Color32 Pattern(int x, int y) {
  return {static_cast<std::uint8_t>(x * 37 + 3), static_cast<std::uint8_t>(y * 53 + 11),
          static_cast<std::uint8_t>(x * y + 5), static_cast<std::uint8_t>(255 - x * 9 - y)};
}

void Paint(Texture2D& t) {
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) t.SetPixel(x, y, Pattern(x, y).ToColor());
}

// Decodes with the library directly, giving the file's own top-first rows.
std::vector<std::uint8_t> DecodeRaw(const std::vector<std::uint8_t>& png, int& w, int& h, int& n) {
  stbi_uc* p = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 0);
  EXPECT_NE(p, nullptr);
  if (!p) return {};
  std::vector<std::uint8_t> out(p, p + static_cast<std::size_t>(w * h * n));
  stbi_image_free(p);
  return out;
}

class Texture2DTest : public testing::TestWorld {};

TEST_F(Texture2DTest, PngPutsTheBottomRowLastAndRoundTripsExactly) {
  for (const TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
    Texture2D t(7, 5, format);
    Paint(t);
    const std::vector<std::uint8_t> png = t.EncodeToPNG();
    ASSERT_FALSE(png.empty());

    int w = 0, h = 0, n = 0;
    const std::vector<std::uint8_t> raw = DecodeRaw(png, w, h, n);
    ASSERT_EQ(w, 7);
    ASSERT_EQ(h, 5);
    ASSERT_EQ(n, t.bytesPerPixel());
    // The file's first row is the texture's top row (y = height - 1).
    for (int row = 0; row < h; ++row) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* px = &raw[static_cast<std::size_t>((row * w + x) * n)];
        const Color32 expected = t.GetPixel32(x, h - 1 - row);
        EXPECT_EQ(px[0], expected.r);
        EXPECT_EQ(px[1], expected.g);
        EXPECT_EQ(px[2], expected.b);
        if (n == 4) {
          EXPECT_EQ(px[3], expected.a);
        }
      }
    }

    Texture2D back(1, 1);
    ASSERT_TRUE(back.LoadImage(png));
    EXPECT_EQ(back.format(), format);
    EXPECT_EQ(back.GetPixels32(), t.GetPixels32());
  }
}

TEST_F(Texture2DTest, Rgb24StoresNoAlpha) {
  Texture2D t(2, 2, TextureFormat::RGB24);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
  t.SetPixel(1, 1, {1.0f, 0.5f, 0.0f, 0.25f});
  EXPECT_EQ(t.GetPixel32(1, 1), (Color32{255, 128, 0, 255}));
  EXPECT_EQ(t.data().size(), 12u);
}

TEST_F(Texture2DTest, OutOfRangeAccessIsSafe) {
  Texture2D t(3, 2);
  Paint(t);
  const std::vector<Color32> before = t.GetPixels32();
  t.SetPixel(-1, 0, Colors::red);
  t.SetPixel(3, 1, Colors::red);
  t.SetPixel(0, 2, Colors::red);
  EXPECT_EQ(t.GetPixels32(), before);
  EXPECT_EQ(t.GetPixel32(-5, -5), Pattern(0, 0));  // reads clamp to the edge
  EXPECT_EQ(t.GetPixel32(9, 9), Pattern(2, 1));

  EXPECT_FALSE(t.SetPixels(std::vector<Color>(5, Colors::red)));
  EXPECT_EQ(t.GetPixels32(), before);
  EXPECT_TRUE(log().ContainsSubstring("SetPixels with 5 pixels for 6"));

  Texture2D tiny(0, -3);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
  EXPECT_TRUE(log().ContainsSubstring("outside 1..16384"));
}

TEST_F(Texture2DTest, UndecodableBytesLeaveTheTextureAsItWas) {
  Texture2D t(2, 3);
  Paint(t);
  const auto before = t.GetPixels32();
  const std::uint64_t version = t.version();
  std::vector<std::uint8_t> png = t.EncodeToPNG();
  const std::vector<std::vector<std::uint8_t>> bad = {
      {}, {1, 2, 3, 4}, std::vector<std::uint8_t>(png.begin(), png.begin() + 20)};
  for (const auto& bytes : bad) {
    EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixels32(), before);
    EXPECT_EQ(t.version(), version);
  }
  EXPECT_TRUE(log().ContainsSubstring("image not loaded"));
  EXPECT_EQ(Texture2D::FromPNG(bad[1]), nullptr);
}

// A few bytes whose chunk claims more than a gigabyte are refused before anything is reserved
// (a fuzz finding: the decoder used to reserve what the chunk claimed).
TEST_F(Texture2DTest, AChunkLongerThanTheFileIsRefused) {
  Texture2D t(2, 3);
  std::vector<std::uint8_t> png = t.EncodeToPNG();
  const std::size_t idat = 33;  // signature and header chunk
  ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  png[idat] = 0x4e;  // length 0x4e00....: far past the end
  EXPECT_FALSE(t.LoadImage(png));
  EXPECT_TRUE(log().ContainsSubstring("a chunk is longer than the file"));
}

TEST_F(Texture2DTest, GreyImagesWidenToRgb) {
  const std::uint8_t grey[] = {10, 20, 30, 40, 50, 60};  // 3 x 2, top row first
  std::vector<std::uint8_t> png;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<std::uint8_t*>(data),
                    static_cast<std::uint8_t*>(data) + size);
      },
      &png, 3, 2, 1, grey, 3);
  const auto t = Texture2D::FromPNG(png);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->format(), TextureFormat::RGB24);
  EXPECT_EQ(t->GetPixel32(0, 1), (Color32{10, 10, 10, 255}));  // top-left of the file
  EXPECT_EQ(t->GetPixel32(2, 0), (Color32{60, 60, 60, 255}));  // bottom-right
}

TEST_F(Texture2DTest, ApplyAndReinitializeAnnounceChanges) {
  Texture2D t(2, 2);
  const std::uint64_t v0 = t.version();
  t.SetPixel(0, 0, Colors::white);
  EXPECT_EQ(t.version(), v0);  // edits reach the window only on Apply
  t.Apply();
  EXPECT_GT(t.version(), v0);
  t.Reinitialize(4, 3, TextureFormat::RGB24);
  EXPECT_EQ(t.data().size(), 36u);
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
}

// A painted texture holds its pixels only once something needs them; then it reads, edits and
// encodes exactly as one painted at once would, and the painting is no edit for the window.
TEST_F(Texture2DTest, APaintedTextureComesOutAsIfPaintedAtOnce) {
  Texture2D eager(5, 3);
  Paint(eager);
  int paints = 0;
  auto painted = Texture2D::Painted(5, 3, TextureFormat::RGBA32, true, [&paints](Texture2D& t) {
    ++paints;
    Paint(t);
    t.Apply();
  });
  EXPECT_EQ(painted->width(), 5);
  EXPECT_EQ(painted->height(), 3);
  EXPECT_EQ(paints, 0);
  const std::uint64_t version = painted->version();
  EXPECT_EQ(painted->data(), eager.data());
  EXPECT_EQ(painted->EncodeToPNG(), eager.EncodeToPNG());
  EXPECT_EQ(painted->version(), version);
  EXPECT_EQ(paints, 1);

  // An edit before the first read lands on the painting, not on blank pixels.
  auto edited = Texture2D::Painted(5, 3, TextureFormat::RGBA32, true, Paint);
  edited->SetPixel(1, 1, Colors::white);
  eager.SetPixel(1, 1, Colors::white);
  EXPECT_EQ(edited->GetPixels32(), eager.GetPixels32());

  // A new size or a loaded image replaces the pixels: the painting is dropped, not run later.
  auto resized = Texture2D::Painted(5, 3, TextureFormat::RGBA32, true, [&paints](Texture2D& t) {
    ++paints;
    Paint(t);
  });
  resized->Reinitialize(2, 2, TextureFormat::RGB24);
  EXPECT_EQ(resized->GetPixel32(1, 1), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(paints, 1);
}

TEST_F(Texture2DTest, BilinearSampleBlendsNeighbours) {
  Texture2D t(2, 1);
  t.SetPixel(0, 0, Colors::black);
  t.SetPixel(1, 0, Colors::white);
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
  EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-3f);
  EXPECT_NEAR(t.GetPixelBilinear(1.0f, 0.5f).r, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
