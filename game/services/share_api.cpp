// PNG, then standard Base64, then the plugin.
#include "game/services/share_api.h"

#include "platform/media/base64.h"
#include "platform/media/texture_2d.h"
#include "platform/services/share_plugin.h"

// Encodes the picture as PNG and those bytes as Base64, because the plugin is given the image as
// text.
void ShareAPI::ShareImage(const std::string& title, const std::string& message,
                          const engine::Texture2D& image) {
  const std::string base64 = engine::Base64::Encode(image.EncodeToPNG());
  engine::SharePlugin::Current().shareImage(title, message, base64);
}
