// The permission stand-in: its answers travel the same way the device's do, as messages.
#include "platform/services/permission_plugin.h"

#include "platform/core/log.h"
#include "platform/core/messages.h"

namespace engine {

bool PermissionPlugin::hasPermission(const std::string& permission) const {
  calls_.push_back("hasPermission " + permission);
  return (grantedUpFront && !deniedForever_.contains(permission)) || granted_.contains(permission);
}

bool PermissionPlugin::isPermissionDeniedForever(const std::string& permission) const {
  calls_.push_back("isPermissionDeniedForever " + permission);
  return deniedForever_.contains(permission);
}

void PermissionPlugin::requestPermission(const std::string& permission) {
  calls_.push_back("requestPermission " + permission);
  Log("Permission: requestPermission " + permission);
  pending_.push_back({permission, requestAnswer, answerFrames < 1 ? 1 : answerFrames});
}

void PermissionPlugin::Advance(float, float) {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (--it->framesLeft > 0) {
      ++it;
      continue;
    }
    const char* method = "_OnPermissionGranted";
    if (it->answer == Answer::Granted) {
      granted_.insert(it->permission);
    } else if (it->answer == Answer::DeniedOnce) {
      method = "_OnPermissionDeniedOnce";
    } else {
      method = "_OnPermissionDeniedForever";
      deniedForever_.insert(it->permission);
    }
    SendMessage("NativeActivity", method, it->permission);
    it = pending_.erase(it);
  }
}

}  // namespace engine
