// Colours written as the 0-255 values designers pick them by.
#pragma once

#include "platform/core/math.h"

class Colors final {
public:
  static engine::Color RGBA(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static engine::Color RGB(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }
  static engine::Color Alpha(engine::Color color, float a) {
    color.a = a / 255.0f;
    return color;
  }
};
