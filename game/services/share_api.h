// Hands a picture with a title and a message to the platform's share plugin, as Base64 PNG.
#pragma once

#include <string>

#include "platform/media/fwd.h"

class ShareAPI {
public:
  static void ShareImage(const std::string& title, const std::string& message,
                         const engine::Texture2D& image);
};
