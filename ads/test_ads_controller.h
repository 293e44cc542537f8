#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/test_ads_references.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/render/texture2d.h"
#include "engine/type_builder.h"

namespace Kestrova::Ads {

// The scene side of the test ads: opens the popup that stands for a full-screen test ad (naming its
// type and location) and reports how it closed, and keeps the test panel's rectangle. One live copy;
// a later one removes itself.
class TestAdsController : public engine::Component {
  ENGINE_CLASS(TestAdsController, engine::Component)

 public:
  static engine::Handle<TestAdsController> instance;

  static void Describe(engine::ComponentBuilder<TestAdsController>& d) {
    d.Field("test_ad_prefab", &TestAdsController::test_ad_prefab)
        .Field("panelAdSize", &TestAdsController::panelAdSize)
        .Field("offset", &TestAdsController::offset);
  }

  void SetCloseCallback(std::function<void(bool)> _close_callback) { close_callback = std::move(_close_callback); }
  // Opens a copy of the popup with the two texts.
  void ShowAd(const std::string& _ad_type, const std::string& _ad_location);
  // Removes the popup, then reports the close.
  void CloseAd(bool _completed);
  void ShowPanelAd() { showPanel = true; }
  void HidePanelAd() { showPanel = false; }

  // The open popup's root object; none while no popup is open.
  engine::Object* Popup() const { return popup_.get(); }

  std::shared_ptr<engine::Prefab> test_ad_prefab;
  bool showPanel = false;
  engine::Handle<TestAdsReferences> testAdsReferences;
  std::function<void(bool)> close_callback;
  std::shared_ptr<engine::Texture2D> texture;
  engine::Vector2 position;
  engine::Vector2 panelAdSize{85, 110};
  engine::Vector2 offset{10, 10};
  float multiplier = 1;

  static void ResetForTests() { instance.reset(); }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Handle<engine::Object> popup_;
};

}  // namespace Kestrova::Ads
