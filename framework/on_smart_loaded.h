#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_event.h"

namespace Vantor {

// Tells the scene when a smart image has replaced its object's sprite: raises `onLoad` in the frame
// the sprite shown changes. By default it also has the play object on the same object place its
// smart image without the stored offset.
class OnSmartLoaded : public engine::Component {
  ENGINE_CLASS(OnSmartLoaded, engine::Component)

 public:
  bool forceRemoveSmartOffset = true;
  engine::SceneEvent onLoad;

  engine::Handle<engine::SpriteRenderer> sp;
  std::shared_ptr<engine::Sprite> initialSprite;
  engine::Vector3 initialPos;

  static void Describe(engine::ComponentBuilder<OnSmartLoaded>& d);

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace Vantor
