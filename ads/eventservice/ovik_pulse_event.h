#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/eventservice/event_type.h"
#include "ads/eventservice/send_result.h"
#include "ads/install_referer_data.h"

namespace Kestrova::OvikPulsePackage {

// Parameters of an event or of the user: names with their values in insertion order (names are
// unique); an entry without a value is left out of the record.
using EventParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

// One tracked event: what the caller gave (name, parameters, kind, verdict callback, the relative
// time of tracking) and, once it is sent, the user, application and configuration values of that
// moment. Main thread.
class OvikPulseEvent {
 public:
  static constexpr const char* KEY_TIMESTAMP = "t";
  static constexpr const char* KEY_USER_ID = "uid";
  static constexpr const char* KEY_USER_PARAMETERS = "up";
  static constexpr const char* KEY_SESSION_NUMBER = "sn";
  static constexpr const char* KEY_APP_ID = "aid";
  static constexpr const char* KEY_APP_VERSION_CODE = "av";
  static constexpr const char* KEY_COUNTRY = "c";
  static constexpr const char* KEY_PLATFORM = "p";
  static constexpr const char* KEY_MAJOR_VERSION = "opmaj";
  static constexpr const char* KEY_MINOR_VERSION = "opmin";
  static constexpr const char* KEY_INSTALL_SOURCE_NAME = "istn";
  static constexpr const char* KEY_INSTALL_SOURCE_MEDIUM = "istm";
  static constexpr const char* KEY_INSTALL_SOURCE_SOURCE = "ists";
  static constexpr const char* KEY_EVENT_NAME = "ev";
  static constexpr const char* KEY_AB_TEST_ID = "abid";
  static constexpr const char* KEY_AB_TEST_VARIANT_ID = "abv";
  static constexpr const char* KEY_EVENT_PARAMETERS = "ep";
  // Room the shared record buffer starts with.
  static constexpr std::size_t kJsonBufferCapacity = 256;

  OvikPulseEvent() = default;
  OvikPulseEvent(std::string name, std::optional<EventParameters> parameters, EventType type,
                 std::function<void(SendResult)> resultAction, float relativeTime);

  std::optional<std::string> timeStamp;  // decimal milliseconds
  float realtimeSinceStartup = 0;        // the relative clock when tracked
  std::int64_t userID = 0;
  std::optional<EventParameters> userParameters;
  std::optional<std::string> sessionNumber;
  std::optional<std::string> appID;
  int appVersionCode = 0;
  std::optional<std::string> country;
  int platform = 0;
  int majorVersion = 0;
  int minorVersion = 0;
  std::optional<std::string> installSourceName;
  std::optional<std::string> installSourceMedium;
  std::optional<std::string> installSourceSource;
  std::string eventName;
  std::optional<int> abTestId;
  std::optional<int> abTestVariantId;
  std::optional<EventParameters> eventParameters;
  EventType eventType = EventType::defaultEvent;
  std::function<void(SendResult)> sendResultAction;
  bool isTrimmed = false;

  // The record as one JSON object without white space, members in the wire order, absent values
  // left out, every value but the two maps a JSON string. Built in one buffer shared by all
  // records, so it is not re-entrant.
  std::string ToJson() const;

  // Tells the caller the verdict (Success turns into SuccessTrimmed for a trimmed event).
  void InvokeResultAction(SendResult result) const;
  // The three install fields from the referrer; all absent without one.
  void SetInstallSourceData(const std::optional<Ads::InstallRefererData>& data);

 private:
  // `"key":"value"`, with a comma before it unless it is the first member written.
  static void AddKeyValuePair(std::string& out, const char* key, const std::string& value, bool& isFirst);
  static void AddKeyValuePair(std::string& out, const char* key, const std::optional<std::string>& value,
                              bool& isFirst);
  // The map as a JSON object of string members; entries without a value are left out.
  static void AppendDictionary(std::string& out, const EventParameters& map);
};

}  // namespace Kestrova::OvikPulsePackage
