#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Object;
class Prefab;
class ScrollRect;
class Text;
}  // namespace engine

namespace Kestrova::Ads {
class AdData;
}

namespace Kestrova::Utils::Debug::Console {

// The console's "Ads" tab. While the configuration and the ad services get ready it shows a status
// line; then it lists every ad unit (the no-fill placeholders left out) as a row with its load state
// and show button. It also shows the two privacy flags and the last completed ad. When the
// orchestrator replaces its units (test ads, a new reading of the configuration) the rows are built
// again for the new list.
class ContentAds : public engine::Component {
  ENGINE_CLASS(ContentAds, engine::Component)

 public:
  std::shared_ptr<engine::Prefab> ad_service_data_template;
  std::shared_ptr<engine::Prefab> loading_app_config_template;
  engine::Handle<engine::Object> scroll_panel;
  engine::Handle<engine::ScrollRect> scroll_rect;
  engine::Handle<engine::Text> last_ad_info;
  engine::Handle<engine::Text> consent_age_info;
  std::vector<engine::Handle<engine::Object>> ad_service_data;
  engine::Handle<engine::Object> loading_app_config;
  bool waiting_for_app_config = true;

  static void Describe(engine::ComponentBuilder<ContentAds>& d);

  // The privacy flags' text.
  void UpdateInfo();
  void UpdateLastAdInfo(const std::string& _text);
  // The status line's text for the configuration's and the ad services' states; none when the
  // states are ready (or outside the table).
  static const char* StatusText(int app_config_state, int ad_services_state);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnEnabled() override;

 private:
  // The units that get a row, in list order.
  static std::vector<std::shared_ptr<Ads::AdData>> ListedUnits();
  void CreateRows();
  void RemoveRows();
  std::vector<std::shared_ptr<Ads::AdData>> listed_;
};

}  // namespace Kestrova::Utils::Debug::Console
