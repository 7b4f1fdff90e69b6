// See-through fade of a blocking object. The original shader and colour are saved once, on the
// first fade, so repeated hits never save the see-through look as the "original".
#include "game/runner/auto_transparent.h"

#include "platform/core/core.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"

void AutoTransparent::Awake() {
  if (!renderer) renderer = GetComponent<engine::Renderer>();
}

void AutoTransparent::BeTransparent(const std::string& transparentShader) {
  SetEnabled(true);
  m_Transparency = m_TargetTransparancy;
  if (!renderer) return;
  const std::shared_ptr<engine::Material> material = renderer->material();
  if (m_OldShader.empty()) {
    m_OldShader = material->shader;
    m_OldColor = material->color();
  }
  material->shader = transparentShader;
}

void AutoTransparent::Update() {
  if (renderer) {
    const std::shared_ptr<engine::Material> material = renderer->material();
    if (m_Transparency < 1.0f) {
      engine::Color c = material->color();
      c.a = m_Transparency;
      material->SetColor(c);
    } else {
      material->shader = m_OldShader;
      material->SetColor(m_OldColor);
      SetEnabled(false);
    }
  } else if (m_Transparency >= 1.0f) {
    SetEnabled(false);
  }
  m_Transparency += engine::Time::deltaTime() * (1.0f - m_TargetTransparancy) / m_FallOff;
}
