#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/pointer/pointer_click_handler.h"
#include "engine/render/sprite.h"

namespace Vantor {

class Template55;
class Template55Indicator;

// An object to find in the find-and-click game, beside a play object. It takes clicks only while
// active; a click shows its clicked picture, marks its indicator found and tells the template. A
// fake one is a decoy that never becomes active.
class Template55Clickable : public engine::Component, public engine::PointerClickHandler {
  ENGINE_CLASS(Template55Clickable, engine::Component)

 public:
  std::shared_ptr<engine::Sprite> clickedSprite;
  std::shared_ptr<engine::Sprite> activeSprite;  // also shown after the click without a clicked one
  std::string objID;                             // the name indicators link to
  bool isActive = false;
  bool bringItemOnTop = false;
  bool disableCollidersOnClick = false;
  bool fake = false;
  engine::Handle<Template55> template55;
  engine::Handle<Template55Indicator> indicator;

  static void Describe(engine::ComponentBuilder<Template55Clickable>& d);

  void Activate();
  void OnPointerClick(engine::PointerEventData& event) override;
  // The first unfound indicator linked to this object becomes its indicator; without one it stays.
  void FindActiveIndicator();
  void DisableColliders() { EnableColliders(false); }

 protected:
  void OnFirstFrame() override;

 private:
  void EnableColliders(bool enable);
};

}  // namespace Vantor
