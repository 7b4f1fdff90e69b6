// Stand-in for the publisher's SDK: initialisation with a ready listener, and the level started /
// completed / failed notifications. It keeps a record of every call for tests, logs one line per
// call, and answers the ready notification on the main thread in a later frame.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/later_answers.h"

namespace engine {

class PublisherSdk final : public System {
public:
  static constexpr SystemRank kRank = SystemRank::Services;
  enum class CallKind { Initialize, LevelStarted, LevelCompleted, LevelFailed };
  struct Call {
    CallKind kind = CallKind::Initialize;
    std::int64_t level = 0;
    bool withCallback = false;
    std::string custom;
  };

  // The SDK of the current engine.
  static PublisherSdk& Current() { return Engine::Current().Get<PublisherSdk>(); }

  void SetReadyListener(std::function<void()> listener) { readyListener_ = std::move(listener); }
  void Initialize();
  // The completion callback, when given, is answered in a later frame.
  void LevelStarted(std::int64_t level, std::function<void()> onDone, const std::string& custom);
  void LevelCompleted(std::int64_t level, std::function<void()> onDone, const std::string& custom);
  void LevelFailed(std::int64_t level, std::function<void()> onDone, const std::string& custom);

  bool initialized() const { return initialized_; }
  bool ready() const { return ready_; }
  const std::vector<Call>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Scripting: frames between Initialize and the ready notification.
  int readyDelayFrames = 1;

  void Advance(float deltaTime, float unscaledDeltaTime) override;

private:
  void Record(CallKind kind, std::int64_t level, std::function<void()> onDone,
              const std::string& custom);

  std::function<void()> readyListener_;
  std::vector<Call> calls_;
  LaterAnswers<std::function<void()>> pendingAnswers_;  // each in the frame after its call
  bool initialized_ = false;
  bool ready_ = false;
  int framesUntilReady_ = -1;
};

const char* ToString(PublisherSdk::CallKind kind);

}  // namespace engine
