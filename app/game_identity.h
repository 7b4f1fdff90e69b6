// Who the game is, handed to the engine when a session starts: its name, the folder its data
// lives in below the user's data directory, its window title and its store identifier.
#pragma once

#include "platform/core/engine.h"

inline engine::GameIdentity HangerlineIdentity() {
  engine::GameIdentity identity;
  identity.name = "Hangerline";
  identity.dataFolderName = "hangerline";
  identity.windowTitle = "Hangerline";
  identity.applicationIdentifier = "com.brindlow.gate.rush";
  return identity;
}
