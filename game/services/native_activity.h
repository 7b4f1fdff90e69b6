// The game's side of the Android permission plugin: asks it by permission string and hears its
// answers as messages to the object "NativeActivity", which it raises as three static events.
// One lives for the whole run; a later copy removes itself.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/process_static.h"

class NativeActivity final : public engine::Behaviour {
public:
  enum class AndroidPermission {
    ACCESS_COARSE_LOCATION,
    ACCESS_FINE_LOCATION,
    ADD_VOICEMAIL,
    BODY_SENSORS,
    CALL_PHONE,
    CAMERA,
    GET_ACCOUNTS,
    PROCESS_OUTGOING_CALLS,
    READ_CALENDAR,
    READ_CALL_LOG,
    READ_CONTACTS,
    READ_EXTERNAL_STORAGE,
    READ_PHONE_STATE,
    READ_SMS,
    RECEIVE_MMS,
    RECEIVE_SMS,
    RECEIVE_WAP_PUSH,
    RECORD_AUDIO,
    SEND_SMS,
    USE_SIP,
    WRITE_CALENDAR,
    WRITE_CALL_LOG,
    WRITE_CONTACTS,
    WRITE_EXTERNAL_STORAGE,
  };
  // One argument: the permission string.
  using Permission = engine::Event<const std::string&>;

  static inline engine::Static<engine::Ref<NativeActivity>> Instance;
  static inline engine::Static<Permission> OnPermissionGranted;
  static inline engine::Static<Permission> OnPermissionDeniedOnce;
  static inline engine::Static<Permission> OnPermissionDeniedForever;

  // "android.permission." + the value's name.
  static std::string PermissionString(AndroidPermission permission);

  void Awake() override;

  bool IsPermitted(AndroidPermission permission) const;
  bool IsPermissionDeniedForever(AndroidPermission permission) const;
  // The answer comes later, through one of the three events.
  void RequestPremission(AndroidPermission permission);

  void _OnPermissionGranted(const std::string& permission);
  void _OnPermissionDeniedOnce(const std::string& permission);
  void _OnPermissionDeniedForever(const std::string& permission);
};
