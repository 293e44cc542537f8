#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ads/impression_data.h"
#include "engine/component.h"
#include "engine/native_object.h"
#include "engine/object.h"
#include "engine/type_builder.h"

namespace Kestrova {

// The framework's way to the analytics SDK: on its first frame it has the SDK check its
// dependencies, then waits (polling every second) for the loaded configuration, switches collection
// on or off with GoogleAnalytics::CanSendEvent and from then on sends the events; events logged
// before that are held and go out then (or are dropped with collection off). It also formats the ad
// events of the analytics listener. Lives on the persistent main object. Main thread.
class FirebaseWrapper : public engine::Component {
  ENGINE_CLASS(FirebaseWrapper, engine::Component)

 public:
  static constexpr const char* CUSTOM_EVENT_NAME = "custom_event";
  static constexpr int TASK_DELAY_TIME = 1000;  // milliseconds
  static constexpr const char* kUnavailableOther = "UnavailableOther";

  using Parameters = std::vector<std::pair<std::string, std::string>>;

  std::string dependency_status = kUnavailableOther;
  engine::NativeObjectRef app;

  static bool analytics_enabled;
  static bool firebase_initialized;
  static bool is_initialized() { return firebase_initialized; }

  static void TrackEvent(const std::string& _category, const std::string& _action, const std::string& _label,
                         double _value);
  // Dropped, not held, before the initialisation.
  static void TrackGenericEvent(const std::string& _name);
  // "ad_finished" (with the impression's revenue in "USD"), then the milestone of the count.
  static void TrackAdImpressionEvent(const std::string& _ad_network, const std::string& _ad_type,
                                     const std::string& _count, const Ads::ImpressionData* _impression_data);
  static void TrackAdImpressionMilestoneEvents(const std::string& _count);
  static void TrackAdImpressionDay(const std::string& _day);
  static void TrackAdFirst24hImpressions(int _days_since_install, const std::string& _ad_impression_count);

  // Held until the collection switch is decided, then sent (collection on) or dropped.
  static void LogEvent(const std::string& name, Parameters parameters);

  static void ResetForTests();

 protected:
  void OnFirstFrame() override;

 private:
  void OnDependencies(const std::string& status);
  static void InitializeFirebase();
  static void SendHeldEvents();
  // A count text as an int; throws std::invalid_argument when it is not one.
  static int ParseCount(const std::string& text);

  static std::vector<std::pair<std::string, Parameters>> held_events_;
  static int generation_;
};

}  // namespace Kestrova
