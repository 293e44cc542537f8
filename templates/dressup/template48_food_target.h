#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace Vantor {

// Where the copies of a menu food land on the dish (its place and size), and, in a cooking scene
// without money objects, where paid coins start.
class Template48FoodTarget : public engine::Component {
  ENGINE_CLASS(Template48FoodTarget, engine::Component)

 public:
  static void Describe(engine::ComponentBuilder<Template48FoodTarget>&) {}
};

}  // namespace Vantor
