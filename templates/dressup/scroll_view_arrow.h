#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "framework/play_obj_roles.h"

namespace Vantor {

// A scroll arrow of a scene's item list. So far only its scene object counts: the photo gallery
// hides it around a photo. Its scrolling joins it with the item lists.
class ScrollViewArrow : public engine::Component, public ItemListScrollArrow {
  ENGINE_CLASS(ScrollViewArrow, engine::Component)
};

}  // namespace Vantor
