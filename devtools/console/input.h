#pragma once

#include "engine/component.h"

namespace Kestrova::Utils::Debug::Console {

// On the console's unlock field: shows and hides its own object.
class Input : public engine::Component {
  ENGINE_CLASS(Input, engine::Component)

 public:
  void SetActive(bool _state);
};

}  // namespace Kestrova::Utils::Debug::Console
