#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with `allowSwitchOff` false, clicking the one that is on keeps it
// on.
class ToggleGroup : public Component {
  ENGINE_BUILTIN_CLASS(ToggleGroup, Component)

 public:
  bool allowSwitchOff = false;

  static void Describe(ComponentBuilder<ToggleGroup>& d);

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  // Turns every other toggle off (telling their listeners).
  void NotifyToggleOn(Toggle& toggle);
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  std::vector<Toggle*> ActiveToggles() const;

 private:
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
