#pragma once

#include "core/integration_test.h"

namespace Kestrova {

// The intro package's self-test: the game starts with the intro scene.
class KestrovaIntroTest : public IntegrationTest {
 public:
  static constexpr const char* INTRO_SCENE_NAME = "Kestrova_Intro";

  KestrovaIntroTest();

  // Succeeded when the scene at build index 0 is the intro scene.
  Result CheckIfPackagesWereAdded() override;
};

}  // namespace Kestrova
