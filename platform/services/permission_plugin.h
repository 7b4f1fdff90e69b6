// Stand-in for the Android run-time permission plugin. The two queries answer at once; a request
// is answered in a later frame by a message to the object "NativeActivity" (SendMessage) with one
// of "_OnPermissionGranted", "_OnPermissionDeniedOnce" or "_OnPermissionDeniedForever" and the
// permission string. On the desktop every permission is granted; tests script the answers.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/later_answers.h"

namespace engine {

class PermissionPlugin final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;

  enum class Answer { Granted, DeniedOnce, DeniedForever };

  static PermissionPlugin& Current() { return Engine::Current().Get<PermissionPlugin>(); }

  bool hasPermission(const std::string& permission) const;
  bool isPermissionDeniedForever(const std::string& permission) const;
  void requestPermission(const std::string& permission);

  // Scripting: granted without asking (the desktop), and the answer each request gets; a request
  // answered "granted" or "denied forever" changes what the queries say afterwards.
  bool grantedUpFront = true;
  Answer requestAnswer = Answer::Granted;
  int answerFrames = 1;

  const std::vector<std::string>& calls() const { return calls_; }

  void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
  struct Pending {
    std::string permission;
    Answer answer = Answer::Granted;
  };
  std::set<std::string> granted_, deniedForever_;
  LaterAnswers<Pending> pending_;
  mutable std::vector<std::string> calls_;
};

}  // namespace engine
