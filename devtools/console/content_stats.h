#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class ScrollRect;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// The console's "Stats" tab: the forced-ad timers and the counters of ads shown since start-up,
// refreshed while the ad services are enabled, and the switch that shortens the ad timers and puts
// test ads in place of every unit, or has the configured ones read again.
class ContentStats : public engine::Component {
  ENGINE_CLASS(ContentStats, engine::Component)

 public:
  static constexpr const char* kNotInitialized = "AdServices Not Initialized";
  static constexpr const char* kShortenTimers = "Shorten Timers";
  static constexpr const char* kRestoreTimers = "Restore Timers";

  engine::Handle<engine::Text> text_forced_ads_timeout;
  engine::Handle<engine::Text> text_forced_ads_branch_end_timeout;
  engine::Handle<engine::Text> text_interstitial_show_counter;
  engine::Handle<engine::Text> text_interstitial_video_show_counter;
  engine::Handle<engine::Text> text_rewarded_show_counter;
  engine::Handle<engine::Text> text_total_ads_shown_counter;
  engine::Handle<engine::Text> shortened_timers_text;
  engine::Handle<engine::ScrollRect> scroll_rect;
  bool shortened_timers = false;

  static void Describe(engine::ComponentBuilder<ContentStats>& d);

  // The timer button.
  void SetInterstitialTimer();
  // A timer's text: ".##" above 0, else "Ready To Show".
  static std::string TimeoutText(double seconds);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnabled() override;

 private:
  void Write(const engine::Handle<engine::Text>& label, const std::string& title, const std::string& value);
};

}  // namespace Kestrova::Utils::Debug::Console
