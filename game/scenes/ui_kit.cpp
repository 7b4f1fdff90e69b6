#include "game/scenes/ui_kit.h"

#include "platform/core/game_object.h"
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
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(offset);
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
  label.raycastTarget = false;
  return label;
}

engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const std::string& caption,
                       const engine::Color& color, std::function<void()> onClick) {
  engine::Image& face = Rect(name, parent, anchor, offset, size, color);
  engine::Button& button = face.gameObject().AddComponent<engine::Button>();
  button.targetGraphic = &face;
  button.onClick.Add(std::move(onClick));
  engine::Text& text = Label("Caption", face.transform(), {0.5f, 0.5f}, {0, 0}, size, caption,
                             static_cast<int>(size.y * 0.42f), engine::Colors::white);
  text.fontStyle = engine::Text::FontStyle::Bold;
  return button;
}

}  // namespace UIKit
