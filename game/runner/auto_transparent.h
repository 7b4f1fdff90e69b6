// Added at run time to an object that blocks the view: drops it to 30 % opacity with a
// see-through shader while it is hit, then fades it back and restores its shader and colour.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"

class AutoTransparent final : public engine::Behaviour {
public:
  static constexpr float m_TargetTransparancy = 0.3f;
  static constexpr float m_FallOff = 0.5f;  // seconds back to full opacity

  engine::Ref<engine::Renderer> renderer;
  std::string m_OldShader;  // empty until the first fade saves it
  engine::Color m_OldColor{0, 0, 0, 1};
  float m_Transparency = 0.3f;

  void Awake() override;
  void Update() override;
  void BeTransparent(const std::string& transparentShader);
};
