// The permission wrapper. The plugin answers by object name, so the object carries the name
// the plugin expects whatever the scene called it.
#include "game/services/native_activity.h"

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/messages.h"
#include "platform/services/permission_plugin.h"

namespace {
// Permission questions and requests go to the plugin as full permission strings, and its answers
// come back as named messages that are raised as static events. Awake has to run before an answer
// can be heard, since it names the object and registers the three handlers. The entries here keep
// the order of AndroidPermission, because the enum's number is the index; a value added to one
// list needs its partner at the same place in the other.
constexpr std::array<const char*, 24> kNames = {
    "ACCESS_COARSE_LOCATION",
    "ACCESS_FINE_LOCATION",
    "ADD_VOICEMAIL",
    "BODY_SENSORS",
    "CALL_PHONE",
    "CAMERA",
    "GET_ACCOUNTS",
    "PROCESS_OUTGOING_CALLS",
    "READ_CALENDAR",
    "READ_CALL_LOG",
    "READ_CONTACTS",
    "READ_EXTERNAL_STORAGE",
    "READ_PHONE_STATE",
    "READ_SMS",
    "RECEIVE_MMS",
    "RECEIVE_SMS",
    "RECEIVE_WAP_PUSH",
    "RECORD_AUDIO",
    "SEND_SMS",
    "USE_SIP",
    "WRITE_CALENDAR",
    "WRITE_CALL_LOG",
    "WRITE_CONTACTS",
    "WRITE_EXTERNAL_STORAGE",
};
}  // namespace

std::string NativeActivity::PermissionString(AndroidPermission permission) {
  // CAMERA has the value 5, so it picks the sixth name and gives "android.permission.CAMERA".
  return std::string("android.permission.") + kNames[static_cast<std::size_t>(permission)];
}

void NativeActivity::Awake() {
  // A second copy returns before it registers, so it neither takes over Instance nor raises each
  // answer twice.
  if (Instance->get() && Instance->get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = engine::Ref<NativeActivity>(this);
  gameObject().name = "NativeActivity";
  // Surviving scene loads keeps the name and the registered handlers in place for answers that
  // arrive after a scene change.
  engine::DontDestroyOnLoad(gameObject());
  auto& messages = engine::Messages::Current();
  messages.Register(*this, "_OnPermissionGranted",
                    [this](const std::string& p) { _OnPermissionGranted(p); });
  messages.Register(*this, "_OnPermissionDeniedOnce",
                    [this](const std::string& p) { _OnPermissionDeniedOnce(p); });
  messages.Register(*this, "_OnPermissionDeniedForever",
                    [this](const std::string& p) { _OnPermissionDeniedForever(p); });
}

bool NativeActivity::IsPermitted(AndroidPermission permission) const {
  return engine::PermissionPlugin::Current().hasPermission(PermissionString(permission));
}

bool NativeActivity::IsPermissionDeniedForever(AndroidPermission permission) const {
  return engine::PermissionPlugin::Current().isPermissionDeniedForever(
      PermissionString(permission));
}

void NativeActivity::RequestPremission(AndroidPermission permission) {
  engine::PermissionPlugin::Current().requestPermission(PermissionString(permission));
}

void NativeActivity::_OnPermissionGranted(const std::string& permission) {
  OnPermissionGranted->Raise(permission);
}

void NativeActivity::_OnPermissionDeniedOnce(const std::string& permission) {
  OnPermissionDeniedOnce->Raise(permission);
}

void NativeActivity::_OnPermissionDeniedForever(const std::string& permission) {
  OnPermissionDeniedForever->Raise(permission);
}
