/*
 * Gives the club's screens one named call for each thing a user does there. Most of these calls
 * are one-line wrappers that pass a fixed event name and no parameters to
 * TrackSubscriptionSubEvent, which raises TrackedEvent. Opening the panel takes the other path:
 * OnUserOpenSubscriptionPanel stores the placement, builds parameters from it and hands them to
 * TrackEvent, which may have to wait. The stored placement stays readable until the next opening
 * or ClearPlacements.
 */
#pragma once

#include <string>
#include <vector>

#include "club/config/event_parameter.h"
#include "core/subscription_button_placement.h"
#include "core/utils/event.h"

namespace Kestrova::Subscription::Config {

// The club's analytics front. "opened_subscription_panel" goes to the analytics SDK when the club
// configuration's quotas allow it; every other event only raises TrackedEvent with its name, for
// whoever listens. Static; main thread.
class SubscriptionFirebaseAnalytics {
 public:
  // Compared as exact text with the "ev" of a parent quota, so a configuration that spells it
  // differently blocks the event.
  static constexpr const char* EVENT_NAME_PANEL_OPENED = "opened_subscription_panel";
  // From here on the names reach listeners of TrackedEvent as plain text. Changing a value changes
  // what they receive, even when the constant keeps its name.
  static constexpr const char* EVENT_CLICKED_SIGN_IN = "clicked_sign_in_panel";
  static constexpr const char* EVENT_CLICKED_VIDEO = "clicked_video";
  static constexpr const char* EVENT_WATCHED_VIDEO_25 = "video_watched_25";
  static constexpr const char* EVENT_WATCHED_VIDEO_50 = "video_watched_50";
  static constexpr const char* EVENT_WATCHED_VIDEO_75 = "video_watched_75";
  static constexpr const char* EVENT_VIDEO_COMPLETED = "video_completed";
  static constexpr const char* EVENT_CHANGED_CAROUSEL_BANNER = "changed_banner";
  static constexpr const char* EVENT_CLICKED_CAROUSEL_BANNER = "clicked_banner";
  static constexpr const char* EVENT_CLOSED_SUBSCRIPTION_PANEL = "closed_subscription_panel";
  static constexpr const char* EVENT_PARENTAL_GATE_SUCCESS = "parental_gate_success";
  static constexpr const char* EVENT_PARENTAL_GATE_FAILED = "parental_gate_failed";
  static constexpr const char* EVENT_SIGN_IN_CHECKED_PRIVACY = "sign_in_privacy_checked";
  // The text differs from the constant's name; listeners see "sign_in_contact_check".
  static constexpr const char* EVENT_SIGN_IN_CHECKED_EMAIL_CONSENT = "sign_in_contact_check";
  static constexpr const char* EVENT_SIGN_IN_SUCCESS = "sign_in_success";
  static constexpr const char* EVENT_SIGN_IN_FAILED = "sign_in_failed";
  static constexpr const char* EVENT_SIGN_OUT_CLICKED = "sign_out_click";
  // Listeners see "consent_changed_panel", whatever the new consent is; the choice itself is not
  // passed on.
  static constexpr const char* EVENT_CHANGED_CONSENT_CONTACT_VIA_EMAIL = "consent_changed_panel";
  static constexpr const char* EVENT_DELETE_ACCOUNT_POPUP_OPENED = "delete_account_popup_opened";
  static constexpr const char* EVENT_DELETE_ACCOUNT_POPUP_CLOSED = "delete_account_popup_closed";
  static constexpr const char* EVENT_DELETE_ACCOUNT_POPUP_ACCOUNT_DELETED = "delete_account_popup_account_deleted";
  static constexpr const char* EVENT_AB_TESTING_INIT = "ab_testing_init";
  static constexpr const char* EVENT_FEEDBACK_EMAIL_POPUP_OPENED = "feedback_email_popup_opened";

  // Seconds between two looks at whether the analytics SDK and the club settings are there.
  static constexpr double WAIT_STEP_SECONDS = 0.1;

  // Set by each opening of the panel, and "none" after ClearPlacements or a reset. It is public,
  // so other code can change it without sending an event.
  static SubscriptionButtonPlacement placement;
  // A finer place within the placement. Empty means there is none, and the opening event then
  // carries no "sub_placement" parameter.
  static std::string subPlacement;
  // The name of every notification-only event.
  static Utils::Event<std::string> TrackedEvent;

  // "none", "intro" or "special_content".
  static std::string Placement();
  // Returns a copy, so a later opening or clearing does not change the text a caller holds.
  static std::string SubPlacement() { return subPlacement; }
  // Sets the placement to none and empties the sub-placement. An opening event that is still
  // waiting keeps its values, since they were copied into its parameters when the panel was asked
  // for.
  static void ClearPlacements();

  // The club screen was asked for.
  static void OnUserOpenSubscriptionPanel(SubscriptionButtonPlacement placement_, const std::string& subPlacement_);
  // Waits for the analytics SDK and the club settings, then sends the event when the quotas allow
  // it ("event_type" = sub_event first when there is one); otherwise drops it. Returns at once.
  static void TrackEvent(const std::string& event, const std::string& sub_event,
                         std::vector<EventParameter> parameters);
  // Raises TrackedEvent(event); the parameters are not used.
  static void TrackSubscriptionSubEvent(const std::string& event, const std::vector<EventParameter>& parameters);

  static void ClickedSignInFromFirstScene() { TrackSubscriptionSubEvent(EVENT_CLICKED_SIGN_IN, {}); }
  static void ABTestingInit() { TrackSubscriptionSubEvent(EVENT_AB_TESTING_INIT, {}); }
  static void SignOutClick() { TrackSubscriptionSubEvent(EVENT_SIGN_OUT_CLICKED, {}); }
  static void ClickedOnVideo() { TrackSubscriptionSubEvent(EVENT_CLICKED_VIDEO, {}); }
  // The three progress calls and the completion call are independent. Nothing here checks their
  // order or that each comes once per video, so a repeated call raises its event again; the caller
  // decides when a mark is reached.
  static void WatchedVideo25() { TrackSubscriptionSubEvent(EVENT_WATCHED_VIDEO_25, {}); }
  static void WatchedVideo50() { TrackSubscriptionSubEvent(EVENT_WATCHED_VIDEO_50, {}); }
  static void WatchedVideo75() { TrackSubscriptionSubEvent(EVENT_WATCHED_VIDEO_75, {}); }
  static void CompletedVideo() { TrackSubscriptionSubEvent(EVENT_VIDEO_COMPLETED, {}); }
  static void ChangeBannerInCarousel() { TrackSubscriptionSubEvent(EVENT_CHANGED_CAROUSEL_BANNER, {}); }
  static void ClickedOnBanner() { TrackSubscriptionSubEvent(EVENT_CLICKED_CAROUSEL_BANNER, {}); }
  static void ClosedSubscriptionPanel() { TrackSubscriptionSubEvent(EVENT_CLOSED_SUBSCRIPTION_PANEL, {}); }
  static void ParentalGateSuccess() { TrackSubscriptionSubEvent(EVENT_PARENTAL_GATE_SUCCESS, {}); }
  static void ParentalGateFailed() { TrackSubscriptionSubEvent(EVENT_PARENTAL_GATE_FAILED, {}); }
  static void SignedInCheckedPrivacy() { TrackSubscriptionSubEvent(EVENT_SIGN_IN_CHECKED_PRIVACY, {}); }
  static void SignedInCheckedEmailConsent() { TrackSubscriptionSubEvent(EVENT_SIGN_IN_CHECKED_EMAIL_CONSENT, {}); }
  static void SignInSuccess() { TrackSubscriptionSubEvent(EVENT_SIGN_IN_SUCCESS, {}); }
  static void SignInFailed() { TrackSubscriptionSubEvent(EVENT_SIGN_IN_FAILED, {}); }
  // Raised for a change in either direction, as the call takes no argument.
  static void ChangedConsentContactViaEmail() {
    TrackSubscriptionSubEvent(EVENT_CHANGED_CONSENT_CONTACT_VIA_EMAIL, {});
  }
  static void DeleteAccountPopUpOpened() { TrackSubscriptionSubEvent(EVENT_DELETE_ACCOUNT_POPUP_OPENED, {}); }
  static void DeleteAccountPopUpClosed() { TrackSubscriptionSubEvent(EVENT_DELETE_ACCOUNT_POPUP_CLOSED, {}); }
  static void DeleteAccountPopUpAccountDeleted() {
    TrackSubscriptionSubEvent(EVENT_DELETE_ACCOUNT_POPUP_ACCOUNT_DELETED, {});
  }
  static void FeedbackEmailPopUpOpened() { TrackSubscriptionSubEvent(EVENT_FEEDBACK_EMAIL_POPUP_OPENED, {}); }

  // Clears the placements, removes the listeners of TrackedEvent and makes waiting requests end
  // without sending.
  static void ResetForTests();

 private:
  // Defined in the source file; a declaration is enough here because Continue takes it by
  // reference.
  struct Pending;
  // Does one look at a request: it ends it, sends it, drops it or posts the next look. Waiting
  // needs a current engine, whose dispatcher runs the later looks.
  static void Continue(const Pending& pending);

  // Number of resets so far, stored in each request when it is made. A request made at 0 that
  // wakes after one reset finds 1 and stops.
  static int generation_;
};

}  // namespace Kestrova::Subscription::Config
