/*
 * Shows the ad timeouts and counters as text and offers a switch that shortens the timers.
 * OnFirstFrame fills the labels with a placeholder; OnFrame overwrites them each frame while the
 * configuration is loaded and the ad services are enabled, and otherwise leaves them alone. The
 * values are read from AdServices' static members, and SetInterstitialTimer writes some of those
 * same members, so a shortened timer shows the next time OnFrame writes.
 */
#include "devtools/console/content_stats.h"

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "devtools/console/console_format.h"
#include "engine/component_registry.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(ContentStats);

using Ads::AdServices;

namespace {
// The titles are shared by OnFirstFrame and OnFrame; Write sets the whole text, so the title has
// to be passed again with every value.
constexpr const char* kForcedTimeout = "Forced Ads Timeout: ";
constexpr const char* kBranchEndTimeout = "Forced Ads Branch End Timeout: ";
constexpr const char* kInterstitials = "Interstitials Shown: ";
constexpr const char* kInterstitialVideos = "Interstitial Videos Shown: ";
constexpr const char* kRewarded = "Rewarded Videos Shown: ";
constexpr const char* kTotal = "Total Ads Shown: ";
// The shortened timers, in seconds.
constexpr int kShortDelay = 1;
constexpr double kShortTimeout = 5;
}  // namespace

void ContentStats::Describe(engine::ComponentBuilder<ContentStats>& d) {
  d.Field("text_forced_ads_timeout", &ContentStats::text_forced_ads_timeout)
      .Field("text_forced_ads_branch_end_timeout", &ContentStats::text_forced_ads_branch_end_timeout)
      .Field("text_interstitial_show_counter", &ContentStats::text_interstitial_show_counter)
      .Field("text_interstitial_video_show_counter", &ContentStats::text_interstitial_video_show_counter)
      .Field("text_rewarded_show_counter", &ContentStats::text_rewarded_show_counter)
      .Field("text_total_ads_shown_counter", &ContentStats::text_total_ads_shown_counter)
      .Field("shortened_timers_text", &ContentStats::shortened_timers_text)
      .Field("scroll_rect", &ContentStats::scroll_rect)
      .Method("SetInterstitialTimer", &ContentStats::SetInterstitialTimer);
}

// Zero and negative time left both count as ready. 12.5 gives "12.5" and 0.25 gives ".25", without
// the leading zero.
std::string ContentStats::TimeoutText(double seconds) {
  return seconds > 0 ? ConsoleFormat::TwoDecimalsNoLeadingZero(seconds) : "Ready To Show";
}

void ContentStats::Write(const engine::Handle<engine::Text>& label, const std::string& title,
                         const std::string& value) {
  if (engine::Text* text = label.get()) text->SetText(title + value);
}

void ContentStats::OnFirstFrame() {
  // The placeholders stay until OnFrame first passes its state check, so a counter of 0 on screen
  // is one that was really read.
  Write(text_forced_ads_timeout, kForcedTimeout, kNotInitialized);
  Write(text_forced_ads_branch_end_timeout, kBranchEndTimeout, kNotInitialized);
  Write(text_interstitial_show_counter, kInterstitials, kNotInitialized);
  Write(text_interstitial_video_show_counter, kInterstitialVideos, kNotInitialized);
  Write(text_rewarded_show_counter, kRewarded, kNotInitialized);
  Write(text_total_ads_shown_counter, kTotal, kNotInitialized);
}

void ContentStats::OnFrame() {
  // While an ad shows the labels keep their last values.
  if (AppConfig::state() != AppConfig::STATE_LOADED || AdServices::state() != AdServices::STATE_ENABLED) return;
  Write(text_forced_ads_timeout, kForcedTimeout, TimeoutText(AdServices::forced_ads_timeout));
  Write(text_forced_ads_branch_end_timeout, kBranchEndTimeout,
        TimeoutText(AdServices::forced_location_branch_end_timeout));
  Write(text_interstitial_show_counter, kInterstitials, std::to_string(AdServices::interstitials_shown));
  Write(text_interstitial_video_show_counter, kInterstitialVideos,
        std::to_string(AdServices::interstitial_videos_shown));
  Write(text_rewarded_show_counter, kRewarded, std::to_string(AdServices::rewarded_videos_shown));
  Write(text_total_ads_shown_counter, kTotal, std::to_string(AdServices::total_shown));
}

void ContentStats::OnEnabled() {
  if (engine::ScrollRect* scroll = scroll_rect.get()) scroll->SetHorizontalNormalizedPosition(0);
}

void ContentStats::SetInterstitialTimer() {
  // The flag flips first, so the branches below act on the new mode: a press that makes it true
  // shortens the timers, the next one reloads them.
  shortened_timers = !shortened_timers;
  if (shortened_timers) {
    if (engine::Text* label = shortened_timers_text.get()) label->SetText(kRestoreTimers);
    // All four values are overwritten outright: a timeout with 2 seconds left goes up to 5.
    AdServices::next_ad_delay = kShortDelay;
    AdServices::forced_location_delay = kShortDelay;
    AdServices::forced_ads_timeout = kShortTimeout;
    AdServices::forced_location_branch_end_timeout = kShortTimeout;
    AdServices::SetupTestAds();
  } else {
    if (engine::Text* label = shortened_timers_text.get()) label->SetText(kShortenTimers);
    // The orchestrator reads the configuration again: its units and delays come back.
    AdServices::SetState(AdServices::STATE_LOADING_CONFIG);
  }
}

}  // namespace Kestrova::Utils::Debug::Console
