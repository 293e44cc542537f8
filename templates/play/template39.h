#pragma once

#include "framework/template.h"

namespace Vantor {

// The rewarded-coins video scene. Leaving it (this exact class) shows no interstitial, and the
// get-coins popup is not opened in it.
class Template39 : public Template {
  ENGINE_CLASS(Template39, Template)

 public:
  bool ShowsNoAdOnLeaving() const override { return IsExactly<Template39>(); }
  bool KeepsGetCoinsPopupClosed() const override { return true; }
};

}  // namespace Vantor
