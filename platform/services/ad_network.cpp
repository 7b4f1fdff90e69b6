// The advertising stand-in: records, logs, and ends videos on a later frame.
#include "platform/services/ad_network.h"

#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/recent_calls.h"

namespace engine {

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

namespace {
void LogRequest(AdNetwork::Request request) {
  Log(std::string("ad_network: ") + ToString(request));
}
}  // namespace

void AdNetwork::ShowBanner() {
  RecordRecent(requests_, Request::ShowBanner);
  LogRequest(Request::ShowBanner);
  bannerShowing_ = true;
}

void AdNetwork::HideBanner() {
  RecordRecent(requests_, Request::HideBanner);
  LogRequest(Request::HideBanner);
  bannerShowing_ = false;
}

void AdNetwork::ShowInterstitial() {
  RecordRecent(requests_, Request::ShowInterstitial);
  LogRequest(Request::ShowInterstitial);
}

void AdNetwork::CheckFullScreenAd() {
  RecordRecent(requests_, Request::CheckFullScreenAd);
  LogRequest(Request::CheckFullScreenAd);
}

void AdNetwork::ShowRewardedVideo(std::function<void(bool)> onEnd) {
  RecordRecent(requests_, Request::ShowVideo);
  LogRequest(Request::ShowVideo);
  videos_.push_back({std::move(onEnd), videoOutcome, videoFrames < 1 ? 1 : videoFrames});
}

void AdNetwork::Advance(float, float) {
  // Taken out before answering: an answer may ask for the next video, which waits its own frames.
  std::vector<Video> ending;
  for (auto it = videos_.begin(); it != videos_.end();) {
    if (--it->framesLeft > 0) {
      ++it;
      continue;
    }
    ending.push_back(std::move(*it));
    it = videos_.erase(it);
  }
  for (Video& video : ending) {
    Log(std::string("ad_network: video ") + ToString(video.outcome));
    if (video.onEnd) video.onEnd(video.outcome == VideoOutcome::Watched);
  }
}

}  // namespace engine
