#pragma once

#include "ads/ad_services.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/engine_module.h"

// Starts the services in the main object's order (saved data, remote configuration, A/B tests, ad
// orchestrator) and steps them every frame, for the program until the persistent main object of
// the core drives them itself.
class ServiceStart : public engine::EngineModule {
 public:
  explicit ServiceStart(engine::Engine& engine) {
    Kestrova::SavedData::Init();
    Kestrova::AppConfig::Init();
    Kestrova::ABTesting::Init();
    Kestrova::Ads::AdServices::Init();
  }
  ~ServiceStart() override { Kestrova::AppConfig::WaitForPendingWrites(); }
  int order() const override { return -100; }
  void OnFrameUpdate() override {
    Kestrova::SavedData::OnFrame();
    Kestrova::AppConfig::OnFrame();
    Kestrova::Ads::AdServices::Update();
  }
};
