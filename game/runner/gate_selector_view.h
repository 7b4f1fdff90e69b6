// The hanger of a gate in pick mode: shows a hovered look (animation and outline) while the
// finger is over it and hands its gate to the player when picked.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/media/fwd.h"
#include "platform/scene/fwd.h"

class GateSelectorView final : public engine::Behaviour {
public:
  static constexpr float kHoverThickness = 0.0148f;  // outline width while hovered

  engine::Ref<engine::Animator> anim;  // states "IdleHanging" and "HangerSelected"
  engine::Ref<engine::Renderer> ren;   // its last material has the outline width "_Thicnkess"
  int _Thicnkess = 0;                  // property id of "_Thicnkess"
  // Starts set so that the reset before the first frame really shows the idle look.
  bool onHovered = true;

  void Awake() override;
  void Start() override;

  void Hover();
  void HoverExit();
  // Hides the system pointer and hands the gate on this object to the player.
  void Select();

private:
  engine::Renderer* OutlinedRenderer();
  void SetOutline(float thickness);
};
