#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Kestrova::Subscription::UI {

// A two-state button face: the image shows `onSprite` when on and `offSprite` when off. The state
// is what the image shows, nothing more: on exactly while its override sprite is `onSprite`.
class ToggleSprite : public engine::Component {
  ENGINE_CLASS(ToggleSprite, engine::Component)

 public:
  engine::Handle<engine::Image> image;
  std::shared_ptr<engine::Sprite> offSprite;
  std::shared_ptr<engine::Sprite> onSprite;
  bool defaultState = false;

  static void Describe(engine::ComponentBuilder<ToggleSprite>& d);

  bool On() const;
  void SetState(bool on);
  void Toggle() { SetState(!On()); }

 protected:
  void OnCreate() override { SetState(defaultState); }
  // Shows again what was shown.
  void OnEnabled() override { SetState(On()); }
};

}  // namespace Kestrova::Subscription::UI
