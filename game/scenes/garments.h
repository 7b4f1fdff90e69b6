// The shapes of the figure and of every wardrobe cut, built once and shared. A garment is a core
// (in figure space, moving with the torso) and up to four limb parts (in their hinge's space, so
// they swing with the arm or leg they cover); its display mesh lays the parts out as it hangs on
// a hanger or shows in a gate.
#pragma once

#include <array>
#include <memory>

#include "game/content/wardrobe.h"
#include "platform/media/fwd.h"

namespace Garments {

struct Parts {
  std::shared_ptr<engine::Mesh> core;                  // may be null
  std::array<std::shared_ptr<engine::Mesh>, 4> limbs;  // by Figure::Limb; each may be null
  // Everything in one mesh as it hangs: centred on x, top at y = 0, about a unit wide or high.
  std::shared_ptr<engine::Mesh> display;
};

std::shared_ptr<const Parts> For(ItemShape shape, int cut);

// The bare figure: skin (torso, neck and head), the limbs in their hinge space, the face's dark
// marks and its blush, the short hair everyone starts with and the plain base layer.
struct Body {
  std::shared_ptr<engine::Mesh> skin;
  std::array<std::shared_ptr<engine::Mesh>, 4> limbs;
  std::shared_ptr<engine::Mesh> eyes;
  std::shared_ptr<engine::Mesh> shine;
  std::shared_ptr<engine::Mesh> blush;
  std::shared_ptr<engine::Mesh> mouth;
  std::shared_ptr<engine::Mesh> hair;
  std::shared_ptr<engine::Mesh> baseLayer;
};
std::shared_ptr<const Body> TheBody();

}  // namespace Garments
