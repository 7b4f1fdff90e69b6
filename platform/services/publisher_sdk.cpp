// The publisher SDK stand-in: records, logs, and answers on a later frame.
#include "platform/services/publisher_sdk.h"

#include "platform/core/log.h"

namespace engine {

// Records and logs the publisher calls and answers them from Advance, not inside the call. The
// three level calls funnel through Record, which stores the call and queues its callback when
// there is one. Initialize starts a countdown that Advance runs down to the ready notification.
const char* ToString(PublisherSdk::CallKind kind) {
  switch (kind) {
    case PublisherSdk::CallKind::Initialize:
      return "initialize";
    case PublisherSdk::CallKind::LevelStarted:
      return "level_started";
    case PublisherSdk::CallKind::LevelCompleted:
      return "level_completed";
    case PublisherSdk::CallKind::LevelFailed:
      return "level_failed";
  }
  return "unknown";
}

void PublisherSdk::Initialize() {
  calls_.push_back({CallKind::Initialize, 0, false, {}});
  Log("publisher_sdk: initialize");
  if (initialized_) return;
  initialized_ = true;
  // A delay of 0 or less still takes one countdown step in Advance, so the listener is not called
  // from here; a delay of 3 takes three steps.
  framesUntilReady_ = readyDelayFrames < 1 ? 1 : readyDelayFrames;
}

void PublisherSdk::LevelStarted(std::int64_t level, std::function<void()> onDone,
                                const std::string& custom) {
  Record(CallKind::LevelStarted, level, std::move(onDone), custom);
}

void PublisherSdk::LevelCompleted(std::int64_t level, std::function<void()> onDone,
                                  const std::string& custom) {
  Record(CallKind::LevelCompleted, level, std::move(onDone), custom);
}

void PublisherSdk::LevelFailed(std::int64_t level, std::function<void()> onDone,
                               const std::string& custom) {
  Record(CallKind::LevelFailed, level, std::move(onDone), custom);
}

void PublisherSdk::Record(CallKind kind, std::int64_t level, std::function<void()> onDone,
                          const std::string& custom) {
  // The callback flag has to be read here, before the move below gives onDone away.
  calls_.push_back({kind, level, static_cast<bool>(onDone), custom});
  Log(std::string("publisher_sdk: ") + ToString(kind) + " " + std::to_string(level));
  if (onDone) pendingAnswers_.Add(std::move(onDone), 1);
}

void PublisherSdk::Advance(float, float) {
  for (auto& answer : pendingAnswers_.TakeDue()) answer();
  // The counter is -1 before Initialize and rests at 0 once it has run out, so the ready branch
  // runs at most once, after the callbacks due in the same Advance.
  if (framesUntilReady_ > 0 && --framesUntilReady_ == 0) {
    ready_ = true;
    Log("publisher_sdk: ready");
    if (readyListener_) readyListener_();
  }
}

}  // namespace engine
