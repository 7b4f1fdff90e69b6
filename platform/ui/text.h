// A label: a string drawn in a font inside its rectangle. Glyphs are the renderer's business;
// this holds what it needs and counts what it shows (UTF-8 code points, rich-text tags excluded),
// which is what score icons and typewriter effects read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_types.h"

namespace engine {

class Text final : public Graphic, public LayoutSource {
public:
  enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  std::string text;
  std::string font;  // a font resource name; empty: the default font
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  float lineSpacing = 1.0f;
  bool richText = true;  // <b> <i> <size=n> <color=...> tags style the text and are not shown
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  int maxVisibleCharacters = -1;  // typewriter limit; negative shows everything

  // Visible characters of text; renderedCharacterCount is that, cut by maxVisibleCharacters.
  int characterCount() const;
  int renderedCharacterCount() const;

  // Size of the unwrapped text. Headless, an estimate (half an em per character, fontSize ×
  // lineSpacing per line) unless a measurer is installed; the window installs its font's.
  float preferredWidth() const;
  float preferredHeight() const;
  using MeasureFunction = std::function<Vector2(const Text&)>;
  static void SetMeasureFunction(MeasureFunction measure);  // for the current engine

  LayoutSizes GetLayoutSizes(int axis) const override;
};

// Code points of a UTF-8 string; a byte that does not start a valid sequence counts as one
// character (it would be drawn as a replacement mark). With richText, tags are not counted.
int CountVisibleCharacters(std::string_view text, bool richText);

}  // namespace engine
