#pragma once

#include "framework/template.h"

namespace Vantor {

// The rewarded-coins video scene. Scenes are told apart by this exact class: leaving it shows no
// interstitial and the get-coins popup is not opened in it.
class Template39 : public Template {
  ENGINE_CLASS(Template39, Template)
};

}  // namespace Vantor
