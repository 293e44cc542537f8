/*
 * Keeps the callbacks in two static slots, one filled by Request and one by GetStatus, each call
 * replacing what its slot held. Both return without giving an answer, so a caller must not wait
 * for its callback.
 */
#pragma once

#include <functional>
#include <string>

namespace Kestrova::Ads {

// The face of the tracking-permission prompt of another platform. Here it only keeps the last
// callback of each kind; nothing ever calls them.
class ATTRequest {
 public:
  using ATTRequestResponse = std::function<void(const std::string& _status)>;
  using ATTStatusResponse = std::function<void(const std::string& _status)>;

  static constexpr const char* ATT_MESSAGE =
      "By allowing tracking, we'll be able to continue developing the game and improving your in-game experience, "
      "including better tailored-ads";
  static constexpr const char* ATT_CALLBACK_AUTHORIZED = "ATTrackingManagerAuthorizationStatusAuthorized";
  static constexpr const char* ATT_CALLBACK_DENIED = "ATTrackingManagerAuthorizationStatusDenied";
  static constexpr const char* ATT_CALLBACK_RESTRICTED = "ATTrackingManagerAuthorizationStatusRestricted";
  static constexpr const char* ATT_CALLBACK_NOT_DETERMINED = "ATTrackingManagerAuthorizationStatusNotDetermined";
  static constexpr const char* ATT_CALLBACK_IOS_LOWER_THAN_14 = "iOSVersionLowerThan14";
  static constexpr const char* ATT_CALLBACK_NOT_SUPPORTED = "ATTrackingManagerNotSupported";

  static ATTRequestResponse att_request_response;
  static ATTStatusResponse att_status_response;

  // Takes over the callback, so whatever it captured stays alive until the next Request or a
  // reset.
  static void Request(ATTRequestResponse _att_request_response) {
    att_request_response = std::move(_att_request_response);
  }
  // Uses its own slot, so asking for the status does not displace the callback of a request.
  static void GetStatus(ATTStatusResponse _att_status_response) {
    att_status_response = std::move(_att_status_response);
  }
  static void ResetForTests();
};

}  // namespace Kestrova::Ads
