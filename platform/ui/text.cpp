// Text: character counting and the size estimate used by layout when no font is loaded.
#include "platform/ui/text.h"

#include <algorithm>

#include "platform/ui/canvas_registry.h"

namespace engine {
namespace {

// Length of a rich-text tag starting at text[i] ('<'), or 0 when it is not one we style by.
std::size_t TagLength(std::string_view text, std::size_t i) {
  // j is at most text.size() even after the slash, which keeps the compare calls below within the
  // range they accept.
  std::size_t j = i + 1;
  const bool closing = j < text.size() && text[j] == '/';
  if (closing) ++j;
  static constexpr std::string_view kNames[] = {"b", "i", "size", "color"};
  for (std::string_view name : kNames) {
    if (text.compare(j, name.size(), name) != 0) continue;
    std::size_t k = j + name.size();
    if (k >= text.size()) return 0;
    const bool takesValue = name == "size" || name == "color";
    // Closing tags and b or i must end right here: "</size>" is a tag, while "<size>" without a
    // value is not.
    if (text[k] == '>') return (closing || !takesValue) ? k + 1 - i : 0;
    if (closing || !takesValue || text[k] != '=') continue;
    for (++k; k < text.size(); ++k) {
      // At least one character must follow the equals sign, so "<size=>" is shown as text while
      // "<size=20>" gives 9.
      if (text[k] == '>') return k > j + name.size() + 1 ? k + 1 - i : 0;
      if (text[k] == '<' || text[k] == '\n') return 0;
    }
    return 0;
  }
  return 0;
}

// Bytes of the UTF-8 sequence at text[i]; 0 when it is malformed or cut short.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = 0;
  // C0 and C1 are refused because they could only start overlong forms of ASCII, and leads above
  // F4 because they lie beyond the last code point, U+10FFFF.
  if (lead < 0x80)
    return 1;
  else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2)
    len = 2;
  else if ((lead & 0xF0) == 0xE0)
    len = 3;
  else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4)
    len = 4;
  else
    return 0;
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return len;
}

}  // namespace

int CountVisibleCharacters(std::string_view text, bool richText) {
  int count = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      // A '<' that starts no known tag falls through and is counted like any other character.
      if (const std::size_t tag = TagLength(text, i)) {
        i += tag;
        continue;
      }
    }
    const std::size_t len = SequenceLength(text, i);
    // A malformed byte advances by one, so the loop always moves on.
    i += len ? len : 1;
    ++count;
  }
  return count;
}

int Text::characterCount() const {
  return CountVisibleCharacters(text, richText);
}

int Text::renderedCharacterCount() const {
  const int all = characterCount();
  return maxVisibleCharacters < 0 ? all : std::min(all, maxVisibleCharacters);
}

namespace {
Vector2 EstimateSize(const Text& t) {
  if (t.text.empty()) return {0.0f, 0.0f};
  int lines = 0, widest = 0;
  std::string_view rest = t.text;
  while (true) {
    const std::size_t nl = rest.find('\n');
    // Counting line by line splits no tag, as TagLength refuses one that contains a line break. On
    // the last line nl is npos and substr takes the rest.
    widest = std::max(widest, CountVisibleCharacters(rest.substr(0, nl), t.richText));
    ++lines;
    if (nl == std::string_view::npos) break;
    rest.remove_prefix(nl + 1);
  }
  const float em = static_cast<float>(std::max(t.fontSize, 0));
  // "ab\nabcd" at size 14 and spacing 1 gives 4 * 14 * 0.5 = 28 wide and 2 * 14 = 28 high. A
  // trailing line break adds an empty line.
  return {widest * em * 0.5f, lines * em * t.lineSpacing};
}

Vector2 Measure(const Text& t) {
  // Looks the registry up without requiring an engine, so text can be measured before one exists.
  auto* registry = Engine::Exists() ? Engine::Current().Find<CanvasRegistry>() : nullptr;
  if (registry && registry->measure) return registry->measure(t);
  return EstimateSize(t);
}
}  // namespace

float Text::preferredWidth() const {
  return Measure(*this).x;
}
float Text::preferredHeight() const {
  return Measure(*this).y;
}

void Text::SetMeasureFunction(MeasureFunction measure) {
  // Passing an empty function brings the estimate back.
  CanvasRegistry::Current().measure = std::move(measure);
}

LayoutSizes Text::GetLayoutSizes(int axis) const {
  // Nothing is cached: each call, for either axis, measures the whole text again.
  const Vector2 size = Measure(*this);
  return {0.0f, axis == 0 ? size.x : size.y, -1.0f};
}

}  // namespace engine
