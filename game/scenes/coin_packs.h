// The coin packs: a panel the menu's coin counter opens, with one button per pack (bought for
// real money through the store) and the balance, and the shake every plain balance label plays
// when coins are lacking.
#pragma once

class UIButton;
class UIGameCurrencyBalance;
namespace engine {
class Text;
class Transform;
}  // namespace engine

// A plain balance label on the given text, with an animator that shakes it on
// "notEnoughCurrency".
UIGameCurrencyBalance& AddBalanceLabel(engine::Text& label);

// The panel under canvas (closed) and the button beside the coin counter at (x, y) of menu that
// opens it.
void BuildCoinPacks(engine::Transform& canvas, engine::Transform& menu, UIButton& commands);
