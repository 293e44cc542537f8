#pragma once

#include "framework/template.h"

namespace Vantor {

// The daily-reward scene. Scenes are told apart by this exact class: the get-coins popup is not
// opened in it.
class Template32 : public Template {
  ENGINE_CLASS(Template32, Template)
};

}  // namespace Vantor
