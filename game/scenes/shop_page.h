// The shop page template of the game scene: the coin counter, the player list and the stick list
// of the catalogue as carousels of item cards, and the way back. The page switcher instantiates
// it when the shop button is pressed.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/fwd.h"

struct ShopCatalog;
class UIButton;

// Keeps the template alive as long as the scene that shows it.
class ShopPageTemplate final : public engine::Component {
public:
  std::unique_ptr<engine::Prefab> prefab;
};

// The template, owned by a component added to owner.
const engine::Prefab& BuildShopTemplate(engine::GameObject& owner, const ShopCatalog& catalog,
                                        UIButton& commands);
