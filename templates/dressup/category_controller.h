#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

// A category list of a scene's item lists. So far only its scene object counts: the photo gallery
// hides it around a photo. Its categories join it with the list controller.
class CategoryController : public engine::Component, public ItemCategoryList {
  ENGINE_CLASS(CategoryController, engine::Component)
};

}  // namespace Vantor
