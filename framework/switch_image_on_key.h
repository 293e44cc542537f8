#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {
class Sprite;
}

namespace Vantor {

// Shows the sprite that a stored number picks: the object's sprite renderer gets `images[n]`, n being
// the saved integer under `key` (0 when none is stored). Done at creation with `onAwake`, otherwise at
// the first frame; a number outside the list leaves the sprite as it is.
class SwitchImageOnKey : public engine::Component {
  ENGINE_CLASS(SwitchImageOnKey, engine::Component)

 public:
  bool onAwake = false;
  std::string key;
  std::vector<std::shared_ptr<engine::Sprite>> images;

  static void Describe(engine::ComponentBuilder<SwitchImageOnKey>& d) {
    d.Field("onAwake", &SwitchImageOnKey::onAwake).Field("key", &SwitchImageOnKey::key).Field("images", &SwitchImageOnKey::images);
  }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void ShowStoredImage();
};

}  // namespace Vantor
