#pragma once

#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace Kestrova {

// The attribution connector: starts the attribution SDK with the configuration's credentials in its
// mode for apps directed at children, sends "app_open", "first_open" (5 s of game time into the
// first run) and the ad events. Lives on the persistent main object. Main thread.
class SingularWrapper : public engine::Component {
  ENGINE_CLASS(SingularWrapper, engine::Component)

 public:
  static constexpr std::int64_t SESSION_TIMEOUT = 43200;  // seconds
  static constexpr const char* kSdkClass = "com.singular.unity.SingularSDK";

  static bool initialized;
  static bool first_open_tracked;
  double first_open_timeout = 5;

  // Registration when the application loads: the first applied configuration starts the SDK.
  static void AddInitEvent();
  static void Init(const std::string& key, const std::string& secret);
  static bool is_initialized() { return initialized; }

  static void TrackEvent(const std::string& name);
  static void AppOpenEvent() { TrackEvent("app_open"); }
  static void FirstAppOpenEvent() { TrackEvent("first_open"); }
  static void TrackAdImpressionEvent(const std::string& ad_network, const std::string& ad_type,
                                     const std::string& count);
  static void TrackAdImpressionMilestoneEvents(const std::string& count);
  static void TrackAdFirst24hImpressions(int days_since_install, const std::string& ad_impression_count);
  static void OnConversionValueUpdated(int value);

  static void ResetForTests();

 protected:
  void OnFrame() override;

 private:
  static void OnConfigInitialized();
  static int subscription_;
};

}  // namespace Kestrova
