#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
class Object;
class Prefab;
class Text;
}  // namespace engine

namespace Kestrova::Utils::Debug::Console {

// The console's "General" tab: the switch of the performance pop-up (remembered across restarts),
// the closed-console command "performance" that shows the pop-up without remembering it, and the
// hitbox overlay that outlines every tappable button of the game.
class ContentGeneral : public engine::Component {
  ENGINE_CLASS(ContentGeneral, engine::Component)

 public:
  static constexpr const char* SAVED_DATA_KEY = "ovik_perfomance_monitor_enabled";
  static constexpr const char* TEXT_ENABLED = "Disable Pop Up";
  static constexpr const char* TEXT_DISABLED = "Enable Pop Up";
  static constexpr const char* kCommand = "performance";
  static constexpr const char* kCommandDescription = "Enables performance graph";

  engine::Handle<engine::Button> performanceMonitorEnableButton;
  engine::Handle<engine::Text> performanceMonitorEnableButtonText;
  std::shared_ptr<engine::Prefab> popUpTemplate;
  std::shared_ptr<engine::Prefab> hitboxAreaTemplate;
  engine::Handle<engine::Object> popUp;
  std::vector<engine::Handle<engine::Object>> hitboxes;

  static void Describe(engine::ComponentBuilder<ContentGeneral>& d);

  // The stored switch (1 on, anything else off).
  static bool PopUpEnabled();
  static void SetPopUpEnabled(bool value);

  // Called once by the console after its default tabs exist.
  void Init();
  // The "performance" command (the entered text is not used): shows the pop-up, creating it first.
  void EnablePopUp(const std::string& _ = {});
  void DisablePopUp();
  // The pop-up switch.
  void OnClick();
  // Outlines every active button outside the services' main object (the first outlines go first).
  void TryShowAllButtonsClickArea();
  void RemoveAllHitboxes();

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void RefreshLabel();
};

}  // namespace Kestrova::Utils::Debug::Console
