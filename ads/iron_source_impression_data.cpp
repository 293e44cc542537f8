/*
 * Carries one revenue record from the SDK's native object to the shared ImpressionData. FromNative
 * copies the fields by name into a plain struct, ToString prints that struct, and Init maps it
 * onto the shared record with a fixed platform and currency.
 */
#include "ads/iron_source_impression_data.h"

#include <sstream>

#include "engine/native_object.h"

namespace Kestrova::Ads {

IronSourceImpressionData IronSourceImpressionData::FromNative(const engine::NativeObjectRef& record) {
  IronSourceImpressionData data;
  // A null object gives an empty record without revenue; no field is read from it.
  if (!record) return data;
  const auto text = [&](const char* field) { return engine::FromNativeValue<std::string>(record->GetField(field)); };
  data.auctionId = text("auctionId");
  data.placement = text("placement");
  data.adNetwork = text("adNetwork");
  data.instanceId = text("instanceId");
  data.instanceName = text("instanceName");
  data.adUnit = text("adUnit");
  const engine::NativeValue revenue = record->GetField("revenue");
  // A null field arrives as monostate; revenue then stays absent, which ToString prints as null
  // and Init turns into 0.
  if (!std::holds_alternative<std::monostate>(revenue)) data.revenue = engine::FromNativeValue<double>(revenue);
  return data;
}

std::string IronSourceImpressionData::ToString() const {
  std::ostringstream text;
  text << "{auctionId='" << auctionId << "', adUnit='" << adUnit << "', placement='" << placement << "', adNetwork='"
       << adNetwork << "', instanceName='" << instanceName << "', instanceId='" << instanceId << "', revenue=";
  if (revenue)
    text << *revenue;
  else
    text << "null";
  text << "}";
  return text.str();
}

ImpressionData& ImpressionDataExtensions::Init(ImpressionData& _data, const IronSourceImpressionData& _record) {
  _data.impression_id = _record.auctionId;
  _data.ad_placement = _record.placement;
  _data.ad_platform = "IronSource";
  _data.ad_source = _record.adNetwork;
  // The names shift here: the unit's id and name come from the instance, while the SDK's adUnit
  // becomes ad_format.
  _data.ad_unit_id = _record.instanceId;
  _data.ad_unit_name = _record.instanceName;
  _data.ad_format = _record.adUnit;
  _data.currency = "USD";
  _data.value = _record.revenue.value_or(0.0);
  return _data;
}

}  // namespace Kestrova::Ads
