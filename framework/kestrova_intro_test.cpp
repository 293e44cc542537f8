/*
 * Checks the build's scene order by comparing the name at index 0 with the intro scene's name.
 */
#include "framework/kestrova_intro_test.h"

#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"

namespace Kestrova {

ENGINE_REGISTER_CLASS(KestrovaIntroTest, "Kestrova.KestrovaIntroTest", IntegrationTest);

KestrovaIntroTest::KestrovaIntroTest() { name = "Kestrova Intro Anima2D"; }

IntegrationTest::Result KestrovaIntroTest::CheckIfPackagesWereAdded() {
  // Only the name is looked up, so the test passes or fails without loading the scene.
  return engine::Engine::Current().scenes().SceneNameAt(0) == INTRO_SCENE_NAME ? Result::Succeeded
                                                                                : Result::Failed;
}

}  // namespace Kestrova
