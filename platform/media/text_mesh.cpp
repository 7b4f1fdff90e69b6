// Text sizes. The block's estimate uses an average advance of half the line height, enough for
// culling and for placing things next to the text.
#include "platform/media/text_mesh.h"

#include <algorithm>

#include "platform/media/material.h"

namespace engine {

TextMesh::TextMesh() {
  auto m = std::make_shared<Material>(ShaderNames::Text, "Text");
  m->renderQueue = RenderQueue::Transparent;
  SetSharedMaterial(std::move(m));
}

float TextMesh::lineHeight() const {
  return characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10.0f;
}

int TextMesh::lineCount() const {
  return text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

Bounds TextMesh::localBounds() const {
  if (text.empty()) return {};
  std::size_t longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      longest = std::max(longest, current);
      current = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {  // count UTF-8 characters
      ++current;
    }
  }
  longest = std::max(longest, current);
  const float h = lineHeight();
  const float width = static_cast<float>(longest) * h * 0.5f;
  const float height = h + static_cast<float>(lineCount() - 1) * h * lineSpacing;
  const int a = static_cast<int>(anchor);
  const float left = (a % 3 == 0) ? 0.0f : (a % 3 == 1) ? -width / 2 : -width;
  const float top = (a / 3 == 0) ? 0.0f : (a / 3 == 1) ? height / 2 : height;
  Bounds b;
  b.SetMinMax({left, top - height, offsetZ}, {left + width, top, offsetZ});
  return b;
}

}  // namespace engine
