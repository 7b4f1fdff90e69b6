// A test world with one screen canvas (720 x 1280, scale 1) and helpers to place UI boxes by
// their screen rectangle and to work the scripted pointer the way a finger would.
#pragma once

#include <string>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

namespace engine::testing {

class UiWorld : public TestWorld {
protected:
  // A rect anchored to the parent's lower-left corner with its own lower-left at (x, y): on the
  // unscaled canvas its screen rectangle is exactly r.
  static RectTransform& Box(const std::string& name, Transform& parent, Rect r) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.size());
    rt.SetAnchoredPosition(r.position());
    return rt;
  }
  static Image& ImageAt(const std::string& name, Transform& parent, Rect r) {
    return Box(name, parent, r).gameObject().AddComponent<Image>();
  }
  static Button& ButtonAt(const std::string& name, Transform& parent, Rect r, int* clicks) {
    Image& image = ImageAt(name, parent, r);
    Button& b = image.gameObject().AddComponent<Button>();
    if (clicks) b.onClick.Add([clicks] { ++*clicks; });
    return b;
  }

  void Click(Vector2 p) {
    Scripted().Press(p);
    Step();
    Scripted().Release(p);
    Step();
  }
  // Press at from, move to `to` over the given number of frames, release there.
  void Drag(Vector2 from, Vector2 to, int frames = 5) {
    Scripted().Press(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Scripted().MovePointer(from + (to - from) * (static_cast<float>(i) / frames));
      Step();
    }
    Scripted().Release(to);
    Step();
  }

  Canvas& canvas = Canvas::Create("Canvas");
  Transform& root = canvas.transform();
};

}  // namespace engine::testing
