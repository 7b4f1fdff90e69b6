// Applies an environment's sky and fog to the scene when it starts.
#include "game/flow/environment_view.h"

#include "platform/media/render_settings.h"

void EnvironmentView::Start() {
  engine::RenderSettings::SetSkybox(skybox);
  engine::RenderSettings::SetFogColor(fogColor);
}
