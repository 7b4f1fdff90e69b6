// The coin packs: a panel the button beside the menu's coin counter opens, with one button per
// pack (bought for real money through the store) and the balance.
#pragma once

class UIButton;
namespace engine {
class Transform;
}  // namespace engine

// The panel under canvas (closed) and the button beside the coin counter at (x, y) of menu that
// opens it.
void BuildCoinPacks(engine::Transform& canvas, engine::Transform& menu, UIButton& commands);
