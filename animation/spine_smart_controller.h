#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/type_builder.h"

// Puts the pictures the player made of smart objects ("smart/smartObj_<id>.png") into slots of the
// skeleton beside it, once, at its first frame.
class SpineSmartController : public engine::Component {
  ENGINE_CLASS(SpineSmartController, engine::Component)

 public:
  struct SmartController {
    std::string slot;
    std::string smartID;
    static void Describe(engine::RecordBuilder<SmartController>& d) {
      d.Field("slot", &SmartController::slot).Field("smartID", &SmartController::smartID);
    }
  };

  std::vector<SmartController> smartSlots;

  static void Describe(engine::ComponentBuilder<SpineSmartController>& d) {
    d.Field("smartSlots", &SpineSmartController::smartSlots);
  }

  // The picture of that id as a sprite; none when it is missing, damaged (logged) or a single row.
  std::shared_ptr<engine::Sprite> LoadSmartTexture(const std::string& smartID);
  // Shows the sprite in the slot's attachment of the "default" skin; logs "not found slot: <slot>"
  // when that skin has none.
  void ApplySlotSprite(const std::string& slotName, std::shared_ptr<engine::Sprite> sprite);

 protected:
  void OnFirstFrame() override;
};
