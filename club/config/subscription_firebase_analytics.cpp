/*
 * Holds an event back until the analytics SDK and the club settings are both there, then lets the
 * quotas decide whether it is sent or dropped. TrackEvent packs the request into a Pending, and
 * Continue posts itself again with a copy until it can decide. TrackSubscriptionSubEvent takes
 * neither step: it raises TrackedEvent at once, without a wait or a quota.
 */
#include "club/config/subscription_firebase_analytics.h"

#include <utility>

#include "ads/firebase_wrapper.h"
#include "club/config/subscription_data_config.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"

namespace Kestrova::Subscription::Config {

// Owns its strings and parameters, because a waiting request outlives the call that made it.
struct SubscriptionFirebaseAnalytics::Pending {
  int generation;
  std::string event;
  std::string sub_event;
  std::vector<EventParameter> parameters;
};

SubscriptionButtonPlacement SubscriptionFirebaseAnalytics::placement = SubscriptionButtonPlacement::none;
std::string SubscriptionFirebaseAnalytics::subPlacement;
Utils::Event<std::string> SubscriptionFirebaseAnalytics::TrackedEvent{"SubscriptionFirebaseAnalytics.TrackedEvent"};
int SubscriptionFirebaseAnalytics::generation_ = 0;

std::string SubscriptionFirebaseAnalytics::Placement() {
  switch (placement) {
    case SubscriptionButtonPlacement::intro:
      return "intro";
    case SubscriptionButtonPlacement::special_content:
      return "special_content";
    case SubscriptionButtonPlacement::none:
      break;
  }
  return "none";
}

void SubscriptionFirebaseAnalytics::ClearPlacements() {
  placement = SubscriptionButtonPlacement::none;
  subPlacement.clear();
}

void SubscriptionFirebaseAnalytics::OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement placement_,
                                                                const std::string& subPlacement_) {
  placement = placement_;
  subPlacement = subPlacement_;
  // A missing placement is only logged; the event still goes on, with "none" as its placement.
  if (placement == SubscriptionButtonPlacement::none)
    engine::GetLog().Warning(
        "FirebaseTracking::OnUserOpenSubscriptionPanel - SubscriptionButtonPlacement should not be None!");
  // Placement() reads the static field, so the assignments above have to come first.
  std::vector<EventParameter> parameters{{"placement", Placement()}};
  if (!subPlacement.empty()) parameters.emplace_back("sub_placement", subPlacement);
  TrackEvent(EVENT_NAME_PANEL_OPENED, "", std::move(parameters));
}

void SubscriptionFirebaseAnalytics::TrackEvent(const std::string& event, const std::string& sub_event,
                                               std::vector<EventParameter> parameters) {
  Continue(Pending{generation_, event, sub_event, std::move(parameters)});
}

// Looks again every WAIT_STEP_SECONDS, for as long as it takes, so an event asked for early is sent
// once the SDK and the club settings are there.
void SubscriptionFirebaseAnalytics::Continue(const Pending& pending) {
  // ResetForTests raises generation_, so a request made before it ends here at its next look and
  // neither sends nor posts again.
  if (pending.generation != generation_) return;
  if (!FirebaseWrapper::firebase_initialized || !SubscriptionDataConfig::Settings()) {
    // The lambda captures by copy: the reference points to a temporary of TrackEvent or to the
    // previous lambda's copy, and both may be gone when the timer fires.
    engine::Engine::Current().dispatcher().PostAfter(WAIT_STEP_SECONDS, [pending] { Continue(pending); });
    return;
  }
  auto& quotas = SubscriptionDataConfig::eventsConfig;
  // Asked only after the wait, so the quotas in force at sending time count and waiting spends
  // nothing. A request without a quotas record is dropped, not retried.
  if (!quotas || !quotas->CanSendEvent(pending.event, pending.sub_event)) return;
  FirebaseWrapper::Parameters sent;
  if (!pending.sub_event.empty()) sent.emplace_back("event_type", pending.sub_event);
  for (const EventParameter& parameter : pending.parameters) sent.emplace_back(parameter.key, parameter.value);
  FirebaseWrapper::LogEvent(pending.event, std::move(sent));
}

void SubscriptionFirebaseAnalytics::TrackSubscriptionSubEvent(const std::string& event,
                                                              const std::vector<EventParameter>&) {
  TrackedEvent.Invoke(event);
}

void SubscriptionFirebaseAnalytics::ResetForTests() {
  ClearPlacements();
  TrackedEvent.Clear();
  ++generation_;
}

ENGINE_ON_STARTUP_RESET(&SubscriptionFirebaseAnalytics::ResetForTests);

}  // namespace Kestrova::Subscription::Config
