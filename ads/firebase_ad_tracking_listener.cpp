/*
 * Passes ad impressions and install-day counts from the analytics helper's lists on to
 * FirebaseWrapper. Init puts one listener into both lists. An impression first becomes the
 * wrapper's own events and then, when it has revenue data, an "ad_impression" with a checked
 * currency. The listener keeps no state of its own; holding or dropping events before the SDK is
 * ready is left to FirebaseWrapper::LogEvent.
 */
#include "ads/firebase_ad_tracking_listener.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#include "ads/analytics_helper.h"
#include "ads/firebase_wrapper.h"
#include "engine/culture_info.h"
#include "engine/number_formatter.h"

namespace Kestrova::Ads {

namespace {

// The ISO 4217 codes the reports accept, sorted.
constexpr std::array<std::string_view, 98> kCurrencies = {
    "AED", "ANG", "ARS", "AUD", "AZN", "BAM", "BBD", "BDT", "BGN", "BHD", "BND", "BOB", "BRL", "BWP",
    "CAD", "CHF", "CLP", "CNY", "COP", "CZK", "DKK", "DOP", "DZD", "EGP", "EUR", "FJD", "GBP", "GHS",
    "GTQ", "HKD", "HNL", "HRK", "HUF", "IDR", "ILS", "INR", "ISK", "JMD", "JOD", "JPY", "KES", "KRW",
    "KWD", "KYD", "KZT", "LBP", "LKR", "LTL", "MAD", "MDL", "MKD", "MMK", "MRO", "MUR", "MVR", "MXN",
    "MYR", "NAD", "NGN", "NIO", "NOK", "NPR", "NZD", "OMR", "PEN", "PGK", "PHP", "PKR", "PLN", "PYG",
    "QAR", "RON", "RSD", "RUB", "SAR", "SCR", "SEK", "SGD", "SLL", "SRD", "THB", "TND", "TRY", "TTD",
    "TWD", "TZS", "UAH", "UGX", "USD", "UYU", "UZS", "VEF", "VND", "XAF", "XOF", "YER", "ZAR", "ZMW"};

}  // namespace

// Both lists share ownership of the same object. Each call adds a new listener, so a second call
// would report each impression twice.
void FirebaseAdTrackingListener::Init() {
  auto listener = std::make_shared<FirebaseAdTrackingListener>();
  AnalyticsHelper::onTrackAdDayImpressionEvents.push_back(listener);
  AnalyticsHelper::onTrackAdImpressionEvents.push_back(listener);
}

// Only ASCII letters are raised and nothing is trimmed: "eur" gives "EUR", while an empty or
// unlisted code gives "USD".
std::string FirebaseAdTrackingListener::GetFirebaseCurrency(const std::string& currency) {
  std::string upper = currency;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // The binary search relies on the table's order, so a new code must be inserted at its
  // alphabetical place.
  return std::binary_search(kCurrencies.begin(), kCurrencies.end(), std::string_view(upper)) ? upper : DEFAULT_CURRENCY;
}

void FirebaseAdTrackingListener::TrackAdImpressionEvent(const std::string& ad_network_title, const std::string& ad_type,
                                                        const std::string& ad_impression_count,
                                                        const std::string& keyword,
                                                        const ImpressionData* impression_data) {
  // The count must be the text of a whole number: the wrapper throws on anything else, and
  // "ad_impression" is then not logged.
  FirebaseWrapper::TrackAdImpressionEvent(ad_network_title, ad_type, ad_impression_count, impression_data);
  if (!impression_data) return;
  FirebaseWrapper::LogEvent(
      "ad_impression",
      {{"ad_platform", impression_data->ad_platform},
       {"ad_source", impression_data->ad_source},
       {"ad_unit_name", impression_data->ad_unit_name},
       {"ad_format", impression_data->ad_format},
       {"currency", GetFirebaseCurrency(impression_data->currency)},
       {"value", engine::NumberFormatter::RoundTrip(impression_data->value, engine::CultureInfo::InvariantCulture())}});
}

void FirebaseAdTrackingListener::TrackAdDayImpressionEvents(int days_since_install, const std::string& ad_network_title,
                                                            const std::string& ad_type,
                                                            const std::string& ad_impression_count) {
  // The day is reported for each impression, while the second call acts only up to day 0. Day 0
  // with count "4" logs "ad_impression_day" with "0" and then "ad_finished_24h_4".
  FirebaseWrapper::TrackAdImpressionDay(std::to_string(days_since_install));
  FirebaseWrapper::TrackAdFirst24hImpressions(days_since_install, ad_impression_count);
}

}  // namespace Kestrova::Ads
