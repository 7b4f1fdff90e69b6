// Base of everything the window draws for an object: mesh renderers, sprite renderers and 3D
// text. It holds the material list with per-renderer instances: material() and materials()
// copy a shared material the first time, so that changing it touches this renderer only, while
// sharedMaterial() hands out the asset itself (changing it changes every user).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/bounds.h"
#include "platform/core/component.h"
#include "platform/media/fwd.h"

namespace engine {

class Renderer : public Component {
public:
  bool enabled = true;
  bool castShadows = true;
  bool receiveShadows = true;
  // Draw order among renderers of the same queue: lower first (sprites and text rely on it).
  int sortingOrder = 0;

  // --- shared: the assets themselves ---
  std::shared_ptr<Material> sharedMaterial() const;  // the first, or empty
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);  // replaces the first slot
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

  // --- instanced: this renderer's own copies, made on first read ---
  // A renderer without any material gets a default Lit one (logged) rather than nothing.
  std::shared_ptr<Material> material();
  std::vector<std::shared_ptr<Material>> materials();
  // Assigning hands over a material to draw with; a slot keeps its instance when it is given back
  // the instance it already has (the read-modify-assign habit), otherwise the next read copies.
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  void SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    SetSharedMaterials(std::move(list));
  }

  // Whether the window should draw it now: enabled on an object active in the hierarchy.
  bool isVisible() const;
  // Box around what it draws, in its own space and in the world.
  virtual Bounds localBounds() const { return {}; }
  Bounds bounds() const;

protected:
  Renderer() = default;

private:
  std::shared_ptr<Material> Instance(std::size_t slot);
  bool IsInstance(std::size_t slot) const;

  std::vector<std::shared_ptr<Material>> materials_;
  // Per slot: materials_[i] is this renderer's own copy. Empty until the first copy is made, as
  // most renderers only ever draw shared materials (no allocation for them).
  std::vector<bool> instanced_;
};

}  // namespace engine
