// 3D text: a string drawn in the object's XY plane, facing -Z, in the window's font. A line is
// lineHeight() world units tall; the window lays out the glyphs, anchor and alignment.
#pragma once

#include <string>

#include "platform/media/renderer.h"

namespace engine {

class TextMesh final : public Renderer {
public:
  // Which point of the text block sits at the object's origin.
  enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };
  // How lines of different length line up within the block.
  enum class Alignment { Left, Center, Right };

  TextMesh();  // starts with its own Text-shader material

  std::string text;  // '\n' starts a new line
  Color color{1, 1, 1, 1};
  float characterSize = 1.0f;
  int fontSize = 0;  // 0: the font's default size (10)
  float lineSpacing = 1.0f;
  Anchor anchor = Anchor::UpperLeft;
  Alignment alignment = Alignment::Left;
  float offsetZ = 0.0f;

  // characterSize x (fontSize, or 10 when 0) / 10: one unit per line with the defaults.
  float lineHeight() const;
  int lineCount() const;
  // An estimate (glyphs taken as half a line wide); the window measures real glyphs.
  Bounds localBounds() const override;
};

}  // namespace engine
