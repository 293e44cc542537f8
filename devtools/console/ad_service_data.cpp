/*
 * Keeps one ad unit's row current by polling: Init hands over the unit, and each frame the text
 * and the state button are set again from its present state. Showing is a separate path: ShowAd
 * asks the unit's connector to show the ad and, once that succeeds, records the connector as the
 * active one and the location it is showing.
 */
#include "devtools/console/ad_service_data.h"

#include "ads/ad_data.h"
#include "ads/ad_location.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "devtools/console/console_format.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Kestrova::Utils::Debug::Console {

ENGINE_REGISTER_COMPONENT(AdServiceData);

void AdServiceData::Describe(engine::ComponentBuilder<AdServiceData>& d) {
  d.Field("title_obj", &AdServiceData::title_obj)
      .Field("ad_state_button_image", &AdServiceData::ad_state_button_image)
      .Field("ad_state_button_text", &AdServiceData::ad_state_button_text)
      .Method("ShowAd", &AdServiceData::ShowAd);
}

void AdServiceData::Init(std::shared_ptr<Ads::AdData> _ad_data) {
  ad_data = std::move(_ad_data);
  // Fills the text at once; the state button follows on the next frame.
  UpdateText();
}

void AdServiceData::OnFrame() {
  // This check also covers UpdateStateButton, which uses ad_data without testing it.
  if (!ad_data) return;
  UpdateText();
  UpdateStateButton();
}

// A negative maximum means unlimited loads, and a negative attempt counts as none used. With a
// maximum of 3 and one attempt, 2 loads are left and the next load shows the preload timeout.
// After three attempts 0 are left and it reads "next session", unless the unit is loading or
// loaded, which shows "0.00s".
std::string AdServiceData::RowText(const Ads::AdData& _ad) {
  const auto service = _ad.service();
  const int max = _ad.max_attempts;
  const std::string unlimited = "unlimited";
  std::string loads_left;
  if (max < 0)
    loads_left = unlimited;
  else
    loads_left = std::to_string(_ad.attempt < 0 ? max : max - _ad.attempt);
  std::string next_load;
  if (_ad.state == Ads::AdData::STATE_LOADING || _ad.state == Ads::AdData::STATE_LOADED)
    next_load = "0.00s";
  else if (max < 0 || max - _ad.attempt >= 1)
    next_load = ConsoleFormat::TwoDecimals(_ad.preload_timeout) + "s";
  else
    next_load = "next session";
  // A unit whose connector is gone still gets its row, with an empty title.
  return (service ? service->title : std::string()) + ", type: " + _ad.type +
         ", max load attempts: " + (max < 0 ? unlimited : std::to_string(max)) + ", loads left: " + loads_left +
         ", next load: " + next_load + ".";
}

void AdServiceData::UpdateText() {
  engine::Object* title = title_obj.get();
  engine::Text* label = title ? title->GetComponent<engine::Text>() : nullptr;
  if (label && ad_data) label->SetText(RowText(*ad_data));
}

void AdServiceData::UpdateStateButton() {
  engine::Text* label = ad_state_button_text.get();
  engine::Image* image = ad_state_button_image.get();
  // Label and image change together or not at all, so the word and the colour can't disagree.
  if (!label || !image) return;
  switch (ad_data->state) {
    case Ads::AdData::STATE_EMPTY:
      label->SetText("Empty");
      image->color = engine::Color::White();
      break;
    case Ads::AdData::STATE_LOADING:
      label->SetText("Loading");
      image->color = engine::Color::Yellow();
      break;
    case Ads::AdData::STATE_LOADED:
      label->SetText("Loaded");
      image->color = engine::Color::Green();
      break;
    // Any other state leaves the last label and colour in place.
    default:
      break;
  }
}

void AdServiceData::ShowAd() {
  if (!ad_data || ad_data->state != Ads::AdData::STATE_LOADED) return;
  const auto service = ad_data->service();
  // The shared state below changes only after the connector accepts. A refusal leaves the previous
  // active service and location as they were.
  if (!service || !service->ShowAd(ad_data)) return;
  Ads::AdServices::active_service = service;
  // A unit whose locations were all rebuilt away is shown under the console's own location.
  auto location = ad_data->location();
  service->location_showing = location ? location : GenerateDebugAdLocation(ad_data);
}

std::shared_ptr<Ads::AdLocation> AdServiceData::GenerateDebugAdLocation(const std::shared_ptr<Ads::AdData>& _ad) {
  auto location = std::make_shared<Ads::AdLocation>();
  location->keyword = std::make_shared<const Ads::AdLocationKeyword>(kDebugLocationKeyword);
  location->location_id = 0;
  location->campaign_id = 0;
  location->ad_id = 0;
  location->fill_rate = 0;
  location->priority = 0;
  // The location refers to the real unit, so code that starts from the location still reaches the
  // ad on screen.
  location->ad = _ad;
  return location;
}

}  // namespace Kestrova::Utils::Debug::Console
