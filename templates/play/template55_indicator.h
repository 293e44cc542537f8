#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/render/sprite.h"

namespace Vantor {

// Shows an object to find in the find-and-click game, beside a play object; linked to the object by
// name. It plays its CODE_ANI animation until found, then shows its found picture.
class Template55Indicator : public engine::Component {
  ENGINE_CLASS(Template55Indicator, engine::Component)

 public:
  std::string objectLink;  // the objID of its object
  std::shared_ptr<engine::Sprite> clickedCorrectSprite;
  bool isClicked = false;  // found

  static void Describe(engine::ComponentBuilder<Template55Indicator>& d);

  void Clicked();

 protected:
  void OnFirstFrame() override;
};

}  // namespace Vantor
