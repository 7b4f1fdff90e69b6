// The outlets start unconnected: raising them does nothing until the game scene connects them.
#include "game/economy/economy_outlets.h"

engine::Static<engine::Event<>> EconomyOutlets::showBusyIndicator;
engine::Static<engine::Event<>> EconomyOutlets::hideBusyIndicator;
engine::Static<engine::Event<>> EconomyOutlets::playCelebrateSound;
