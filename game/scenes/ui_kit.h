// Small builders for the game's screens: panels, labels and buttons laid out on the 720 x 1280
// reference canvas, so the scene code reads like the layout it makes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/media/fwd.h"
#include "platform/ui/fwd.h"

namespace UIKit {

inline constexpr engine::Color kInk{0.16f, 0.13f, 0.22f, 1.0f};
inline constexpr engine::Color kAccent{0.98f, 0.42f, 0.62f, 1.0f};
inline constexpr engine::Color kGood{0.30f, 0.78f, 0.45f, 1.0f};
inline constexpr engine::Color kPanel{1.0f, 1.0f, 1.0f, 0.92f};
inline constexpr engine::Color kShadow{0.16f, 0.08f, 0.2f, 0.22f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};

// A full-screen (stretched) container.
engine::GameObject& Panel(const std::string& name, engine::Transform& parent, bool active = true);
// A rectangle anchored at (ax, ay) of its parent (0..1), centred at offset, of the given size.
engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                        engine::Vector2 offset, engine::Vector2 size);
engine::Image& Rect(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, const engine::Color& color);
engine::Text& Label(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, const std::string& text,
                    int fontSize, const engine::Color& color = kInk);
// A white shape with rounded corners painted for a box of that size (corners stay round
// whatever the aspect), and the painted gold coin; both are made once and shared.
std::shared_ptr<engine::Sprite> RoundedSprite(engine::Vector2 size, float radius);
std::shared_ptr<engine::Sprite> CoinSprite();
// A rounded card of the colour with a soft drop shadow under it.
engine::Image& Card(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, const engine::Color& color,
                    float radius = 28.0f);
// The coin picture at a place.
engine::Image& Coin(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 offset, float size);
// A rounded coloured button with a drop shadow and a centred caption; onClick runs the command.
engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const std::string& caption,
                       const engine::Color& color, std::function<void()> onClick);

}  // namespace UIKit
