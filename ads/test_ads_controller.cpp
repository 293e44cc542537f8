/*
 * Runs the on-screen part of test ads. The first live component claims `instance`, through which
 * the other test-ad code reaches it. ShowAd opens a popup from the prefab and fills in its texts,
 * and CloseAd takes it down and passes the outcome to the callback set beforehand.
 */
#include "ads/test_ads_controller.h"

#include <algorithm>

#include "devtools/console/debug_console.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/math/color.h"
#include "engine/screen.h"

namespace Kestrova::Ads {

ENGINE_REGISTER_COMPONENT_AS(TestAdsController, "Kestrova.Ads.TestAdsController");

engine::Handle<TestAdsController> TestAdsController::instance;

ENGINE_ON_STARTUP_RESET(&TestAdsController::ResetForTests);

void TestAdsController::OnCreate() {
  if (instance) {
    engine::Remove(this);
    // Returning here keeps the duplicate from taking over `instance`.
    return;
  }
  instance = HandleAs<TestAdsController>();
  const engine::Screen& screen = engine::Engine::Current().screen();
  position = engine::Vector2(static_cast<float>(screen.width) - panelAdSize.x - offset.x,
                             static_cast<float>(screen.height) - panelAdSize.y - offset.y);
  texture = std::make_shared<engine::Texture2D>(1, 1);
  texture->SetPixel(0, 0, engine::Color::Red());
  texture->Apply();
}

void TestAdsController::OnFrame() {
  if (!showPanel || !Utils::Debug::Console::DebugConsole::console_open) return;
  const engine::Screen& screen = engine::Engine::Current().screen();
  // Scales by the longer side, so portrait and landscape give the same factor. At 2560 x 1440 it
  // is 2, and the default 85 x 110 panel with its offset of 10 lands at (2370, 1200).
  multiplier = static_cast<float>(std::max(screen.width, screen.height)) / 1280.0f;
  position = engine::Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)) -
             (panelAdSize + offset) * multiplier;
}

void TestAdsController::ShowAd(const std::string& _ad_type, const std::string& _ad_location) {
  if (!test_ad_prefab) {
    engine::GetLog().Error("TestAdsController.ShowAd: no test ad prefab");
    return;
  }
  popup_ = engine::Instantiate(*test_ad_prefab);
  auto* references = popup_ ? popup_->GetComponentInChildren<TestAdsReferences>(true) : nullptr;
  testAdsReferences = references ? references->HandleAs<TestAdsReferences>() : engine::Handle<TestAdsReferences>();
  if (!references) {
    engine::GetLog().Error("TestAdsController.ShowAd: the test ad prefab has no TestAdsReferences");
    // The popup itself stays open without its texts, and CloseAd can still remove it.
    return;
  }
  if (auto* location = references->textAdLocationName.get()) location->SetText(_ad_location);
  if (auto* type = references->textAdTypeName.get()) type->SetText(_ad_type);
}

void TestAdsController::CloseAd(bool _completed) {
  if (auto* popup = popup_.get()) engine::Remove(popup);
  popup_.reset();
  testAdsReferences.reset();
  // Called last, with the handles already cleared, so a callback that opens another ad does not
  // have its new popup wiped.
  if (close_callback) close_callback(_completed);
}

}  // namespace Kestrova::Ads
