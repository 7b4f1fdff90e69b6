// The plain balance labels of the game's screens: the stored coins as a plain number, and a shake
// (a wobble and a pulse about the label's own place) when the player cannot afford an item.
#pragma once

#include "platform/ui/fwd.h"

class UIGameCurrencyBalance;

// A balance label on the given text, with an animator that shakes it on "notEnoughCurrency".
UIGameCurrencyBalance& AddBalanceLabel(engine::Text& label);
