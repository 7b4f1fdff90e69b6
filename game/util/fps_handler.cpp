/*
 * Hands fps over once in Awake; later changes have no effect.
 */
#include "game/util/fps_handler.h"

#include "platform/core/application.h"

void FPSHandler::Awake() {
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(fps);
}
