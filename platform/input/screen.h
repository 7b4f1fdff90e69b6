// Size of the screen (or window) in pixels. Headless runs use the phone's portrait size.
#pragma once

namespace engine {

class Screen {
public:
  static int width();
  static int height();
  static void SetSize(int width, int height);  // the window calls it on resize
  static float dpi();
};

}  // namespace engine
