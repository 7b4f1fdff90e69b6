/*
 * Builds the common pieces of the game's interface in layers: a placed box gains an image or a
 * text, an image with a rounded sprite and a shadow becomes a card, and a card with a handler and
 * a caption becomes a button. Rounded shapes and the coin are painted in code and shared through
 * the resource cache by key, so equal requests reuse one sprite. The helpers return references to
 * components owned by the objects they create, and callers adjust those afterwards.
 */
#include "game/scenes/ui_kit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace UIKit {

engine::GameObject& Panel(const std::string& name, engine::Transform& parent, bool active) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent, active);
  rect.Stretch();
  return rect.gameObject();
}

engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                        engine::Vector2 offset, engine::Vector2 size) {
  engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
  // Passing the anchor as both corners pins the box to one point of its parent and keeps its size
  // fixed. The offset counts from that point: anchor (0.5, 1) with offset (0, -90) lies 90 below
  // the middle of the top edge.
  rect.Place(anchor, anchor, size, offset);
  return rect.gameObject();
}

engine::Image& Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, const engine::Color& color) {
  engine::Image& image = Box(name, parent, anchor, offset, size).AddComponent<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, const std::string& text,
                    int fontSize, const engine::Color& color) {
  engine::Text& label = Box(name, parent, anchor, offset, size).AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = engine::TextAnchor::MiddleCenter;
  // Text lets presses through, so a caption does not block the button under it.
  label.raycastTarget = false;
  return label;
}

namespace {

// Coverage of a rounded box at pixel centre (x, y), smoothed over one pixel.
float RoundedCoverage(float x, float y, float w, float h, float r) {
  // How far the pixel lies beyond the inner box that joins the corner centres, zero within it.
  // Along a straight side only one of the two is above zero, so the distance below is curved at
  // the corners alone.
  const float qx = std::max(std::abs(x - w * 0.5f) - (w * 0.5f - r), 0.0f);
  const float qy = std::max(std::abs(y - h * 0.5f) - (h * 0.5f - r), 0.0f);
  const float outside = std::sqrt(qx * qx + qy * qy) - r;
  // The outline itself gets one half. With w = h = 40 and r = 10, pixel (0.5, 20.5) has outside =
  // -0.5 and is fully covered, while corner pixel (0.5, 0.5) has about 3.4 and is clear.
  return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

std::shared_ptr<engine::Sprite> RoundedSprite(engine::Vector2 size, float radius) {
  // Painted at half the canvas size: plenty for a smooth edge, a quarter of the pixels.
  const int w = std::max(4, static_cast<int>(size.x * 0.5f));
  const int h = std::max(4, static_cast<int>(size.y * 0.5f));
  // The radius may not pass half the shorter side, where the shape becomes a pill. A 400 by 110
  // button with radius 55 gives w = 200, h = 55 and r = 27.5, hence the key "rounded/200x55/275".
  const float r = std::min({radius * 0.5f, w * 0.5f, h * 0.5f});
  // Radii that agree to a tenth of a pixel share one sprite, painted with the radius of whichever
  // came first.
  const int tenths = static_cast<int>(r * 10);
  // "rounded/<w>x<h>/<tenths>", written without printf: a build asks for thousands of these.
  char key[48] = "rounded/";
  char* const last = key + sizeof key - 1;  // three ints and their marks always fit
  char* end = std::to_chars(key + 8, last, w).ptr;
  if (end < last) *end++ = 'x';
  end = std::to_chars(end, last, h).ptr;
  if (end < last) *end++ = '/';
  end = std::to_chars(end, last, tenths).ptr;
  // to_chars writes no terminating zero, so the view takes its length from end. The painting below
  // runs only when the key has no sprite yet.
  return engine::Resources::Shared<engine::Sprite>(std::string_view(key, end - key), [w, h, r] {
    auto texture = engine::Texture2D::Painted(
        w, h, engine::TextureFormat::RGBA32, false, [w, h, r](engine::Texture2D& t) {
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
              t.SetPixel(x, y, {1, 1, 1, RoundedCoverage(x + 0.5f, y + 0.5f, w, h, r)});
        });
    // Clamping keeps filtering at the border from mixing in pixels of the opposite side.
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return engine::Sprite::Create(texture);
  });
}

std::shared_ptr<engine::Sprite> CoinSprite() {
  return engine::Resources::Shared<engine::Sprite>("coin", [] {
    constexpr int n = 96;
    auto texture = engine::Texture2D::Painted(
        n, n, engine::TextureFormat::RGBA32, false, [](engine::Texture2D& t) {
          const engine::Color rim{0.85f, 0.55f, 0.08f, 1}, face = kGold,
                                                           shine{1.0f, 0.95f, 0.7f, 1};
          for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
              // Maps pixel centres to -1..1 on both axes, so d is 0 in the middle and 1 at the
              // coin's edge.
              const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
              const float d = std::sqrt(dx * dx + dy * dy);
              // Turns the distance to the edge into pixels, 48 to the unit, so the alpha fades
              // over the outermost pixel and is 0 in the corners.
              const float edge = std::clamp((1.0f - d) * n * 0.5f, 0.0f, 1.0f);
              // A rim, a raised face with an inner groove, and a glint towards the top left.
              engine::Color c = d > 0.82f ? rim : (d > 0.68f && d < 0.74f ? rim : face);
              const float glint = std::max(0.0f, 1.0f - std::hypot(dx + 0.3f, dy - 0.35f) / 0.35f);
              c = engine::Lerp(c, shine, glint * 0.8f);
              // A star stamped in the middle.
              const float a = std::atan2(dy, dx),
                          star = 0.28f + 0.14f * std::cos(5.0f * (a - 1.5708f));
              // The star's radius swings between 0.14 and 0.42 five times around, and the quarter
              // turn taken off the angle points one tip straight up. Blending only 55 percent of
              // the rim colour lets the glint show through.
              if (d < star) c = engine::Lerp(c, rim, 0.55f);
              c.a = edge;
              t.SetPixel(x, y, c);
            }
        });
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    return engine::Sprite::Create(texture);
  });
}

engine::Image& Card(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, const engine::Color& color,
                    float radius) {
  // The shadow is made first so that it lies beneath the card. It is a sibling, not a child:
  // moving or hiding the returned card leaves the shadow where it is.
  engine::Image& shadow =
      Rect(name + " Shadow", parent, anchor, offset + engine::Vector2{0, -8}, size, kShadow);
  shadow.sprite = RoundedSprite(size, radius);
  shadow.raycastTarget = false;
  engine::Image& card = Rect(name, parent, anchor, offset, size, color);
  card.sprite = RoundedSprite(size, radius);
  return card;
}

engine::Image& Coin(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, float size) {
  engine::Image& coin = Rect(name, parent, anchor, offset, {size, size}, engine::Colors::white);
  coin.sprite = CoinSprite();
  coin.raycastTarget = false;
  return coin;
}

engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const std::string& caption,
                       const engine::Color& color, std::function<void()> onClick) {
  // Half the height as radius gives round ends. The button component shares the face's object, and
  // callers rely on finding the image there.
  engine::Image& face = Card(name, parent, anchor, offset, size, color, size.y * 0.5f);
  engine::Button& button = face.gameObject().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  // The handler is kept with the button, so whatever it captures must live as long as the button
  // can be pressed.
  button.onClick.Add(std::move(onClick));
  engine::Text& text = Label("Caption", face.transform(), {0.5f, 0.5f}, {0, 0}, size, caption,
                             static_cast<int>(size.y * 0.42f), engine::Colors::white);
  text.fontStyle = engine::Text::FontStyle::Bold;
  return button;
}

}  // namespace UIKit
