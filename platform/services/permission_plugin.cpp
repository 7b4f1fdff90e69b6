// The permission stand-in: its answers travel the same way the device's do, as messages.
#include "platform/services/permission_plugin.h"

#include "platform/core/log.h"
#include "platform/core/messages.h"

namespace engine {

// Answers permission queries from two sets and turns each request into a later message.
// requestPermission queues the scripted answer, and Advance applies it to the sets before sending
// the message, so a handler that queries again sees the new state.
bool PermissionPlugin::hasPermission(const std::string& permission) const {
  calls_.push_back("hasPermission " + permission);
  // A recorded grant is enough by itself; the up-front grant yields to a permanent denial.
  return (grantedUpFront && !deniedForever_.contains(permission)) || granted_.contains(permission);
}

bool PermissionPlugin::isPermissionDeniedForever(const std::string& permission) const {
  calls_.push_back("isPermissionDeniedForever " + permission);
  return deniedForever_.contains(permission);
}

void PermissionPlugin::requestPermission(const std::string& permission) {
  calls_.push_back("requestPermission " + permission);
  Log("Permission: requestPermission " + permission);
  // The answer is fixed at the time of the request, so later changes to requestAnswer leave it
  // alone.
  pending_.Add({permission, requestAnswer}, answerFrames);
}

void PermissionPlugin::Advance(float, float) {
  for (const Pending& due : pending_.TakeDue()) {
    const char* method = "_OnPermissionGranted";
    if (due.answer == Answer::Granted) {
      granted_.insert(due.permission);
    } else if (due.answer == Answer::DeniedOnce) {
      // Neither set changes here, so the queries answer as they did before the request.
      method = "_OnPermissionDeniedOnce";
    } else {
      method = "_OnPermissionDeniedForever";
      deniedForever_.insert(due.permission);
    }
    SendMessage("NativeActivity", method, due.permission);
  }
}

}  // namespace engine
