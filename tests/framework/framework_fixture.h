#pragma once

#include "ads/ad_services.h"
#include "ads/google_analytics.h"
#include "animation/persistant_draw_materials.h"
#include "club/config/subscription_data_config.h"
#include "engine/engine_fixture.h"
#include "framework/coin_system.h"
#include "framework/game_manager.h"
#include "framework/level_up_system.h"
#include "framework/status_bar.h"
#include "framework/template.h"

// A fresh engine (every static of the framework and of its faces starts clean with it).
class FrameworkTest : public EngineTest {
 protected:
  // One frame of the game as the main object runs it: the engine's frame, then the orchestrator's
  // per-frame step.
  void GameFrame(float dt = 1.0f / 60.0f) {
    engine->Step(dt);
    Kestrova::Ads::AdServices::Update();
  }
};
