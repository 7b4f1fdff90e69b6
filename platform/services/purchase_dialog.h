// The purchasing service's own confirmation dialog, as the platform's store would show it over
// the game: the product, its price, Buy and Cancel. It draws on a canvas above everything else
// and is kept across scene loads, so a reload behind it does not lose the player's answer.
#pragma once

#include <functional>

namespace engine {

class GameObject;
struct Product;

// answer(true) for Buy, answer(false) for Cancel; the caller closes the dialog.
GameObject& OpenPurchaseDialog(const Product& product, std::function<void(bool)> answer);

}  // namespace engine
