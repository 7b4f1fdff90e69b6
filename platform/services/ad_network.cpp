// The advertising stand-in: records, logs, and ends videos on a later frame.
#include "platform/services/ad_network.h"

#include <string>
#include <utility>

#include "platform/core/log.h"

namespace engine {

// Answers advertising requests without a network: each request is recorded and logged, and a
// rewarded video also waits in videos_ until Advance finds it due. The banner calls additionally
// flip bannerShowing_. The ToString pair supplies the words for the log lines.
const char* ToString(AdNetwork::Request request) {
  switch (request) {
    case AdNetwork::Request::ShowBanner:
      return "show_banner";
    case AdNetwork::Request::HideBanner:
      return "hide_banner";
    case AdNetwork::Request::ShowInterstitial:
      return "show_interstitial";
    case AdNetwork::Request::CheckFullScreenAd:
      return "check_full_screen_ad";
    case AdNetwork::Request::ShowVideo:
      return "show_video";
  }
  return "unknown";
}

const char* ToString(AdNetwork::VideoOutcome outcome) {
  switch (outcome) {
    case AdNetwork::VideoOutcome::Watched:
      return "watched";
    case AdNetwork::VideoOutcome::Skipped:
      return "skipped";
    case AdNetwork::VideoOutcome::Failed:
      return "failed";
  }
  return "unknown";
}

void AdNetwork::Record(Request request) {
  requests_.push_back(request);
  Log(std::string("ad_network: ") + ToString(request));
}

void AdNetwork::ShowBanner() {
  Record(Request::ShowBanner);
  bannerShowing_ = true;
}

void AdNetwork::HideBanner() {
  Record(Request::HideBanner);
  bannerShowing_ = false;
}

void AdNetwork::ShowInterstitial() {
  Record(Request::ShowInterstitial);
}

void AdNetwork::CheckFullScreenAd() {
  Record(Request::CheckFullScreenAd);
}

void AdNetwork::ShowRewardedVideo(std::function<void(bool)> onEnd) {
  Record(Request::ShowVideo);
  // The outcome and frame count are taken now, so changing videoOutcome or videoFrames afterwards
  // affects only later videos.
  videos_.Add({std::move(onEnd), videoOutcome}, videoFrames);
}

void AdNetwork::Advance(float, float) {
  for (Video& video : videos_.TakeDue()) {
    Log(std::string("ad_network: video ") + ToString(video.outcome));
    // Skipped and Failed both reach the caller as false; only the log line tells them apart. The
    // callback may request another video, since the due ones have already left videos_.
    if (video.onEnd) video.onEnd(video.outcome == VideoOutcome::Watched);
  }
}

}  // namespace engine
