// Calls the store and the catalogue make into services of other subsystems: the busy indicator
// (LoaderService Show/Hide) and the sound service's celebrate sound. The game scene connects them
// to those services; unconnected, raising them does nothing, which is also the headless form.
#pragma once

#include "platform/core/event.h"
#include "platform/core/process_static.h"

struct EconomyOutlets {
  static engine::Static<engine::Event<>> showBusyIndicator;
  static engine::Static<engine::Event<>> hideBusyIndicator;
  static engine::Static<engine::Event<>> playCelebrateSound;
};
