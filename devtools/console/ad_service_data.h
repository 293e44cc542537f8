#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace Kestrova::Ads {
class AdData;
class AdLocation;
}  // namespace Kestrova::Ads

namespace Kestrova::Utils::Debug::Console {

// One ad-unit row of the Ads tab: every frame it shows the unit's connector, type, load attempts and
// next load, and its state button shows the load state; the show button shows a loaded unit. The row
// shares the unit, so a unit the orchestrator has since replaced stays readable.
class AdServiceData : public engine::Component {
  ENGINE_CLASS(AdServiceData, engine::Component)

 public:
  static constexpr const char* kDebugLocationKeyword = "debug_console";

  engine::Handle<engine::Object> title_obj;
  engine::Handle<engine::Image> ad_state_button_image;
  engine::Handle<engine::Text> ad_state_button_text;
  std::shared_ptr<Ads::AdData> ad_data;

  static void Describe(engine::ComponentBuilder<AdServiceData>& d);

  void Init(std::shared_ptr<Ads::AdData> _ad_data);
  // The show button: a loaded unit whose connector shows it becomes the ad on screen.
  void ShowAd();
  // A stand-alone location for the unit under the keyword "debug_console", every number 0.
  static std::shared_ptr<Ads::AdLocation> GenerateDebugAdLocation(const std::shared_ptr<Ads::AdData>& _ad);
  // "<connector>, type: <type>, max load attempts: <A>, loads left: <B>, next load: <C>."
  static std::string RowText(const Ads::AdData& _ad);

 protected:
  void OnFrame() override;

 private:
  void UpdateText();
  void UpdateStateButton();
};

}  // namespace Kestrova::Utils::Debug::Console
