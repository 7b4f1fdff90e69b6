// Small builders for the game's screens: panels, labels and buttons laid out on the 720 x 1280
// reference canvas, so the scene code reads like the layout it makes.
#pragma once

#include <functional>
#include <string>

#include "platform/core/fwd.h"
#include "platform/core/math.h"
#include "platform/ui/fwd.h"

namespace UIKit {

inline constexpr engine::Color kInk{0.16f, 0.13f, 0.22f, 1.0f};
inline constexpr engine::Color kAccent{0.98f, 0.42f, 0.62f, 1.0f};
inline constexpr engine::Color kGood{0.30f, 0.78f, 0.45f, 1.0f};
inline constexpr engine::Color kPanel{1.0f, 1.0f, 1.0f, 0.92f};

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
// A coloured button with a centred caption; onClick runs the command.
engine::Button& Button(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                       engine::Vector2 offset, engine::Vector2 size, const std::string& caption,
                       const engine::Color& color, std::function<void()> onClick);

}  // namespace UIKit
