#pragma once

#include <typeinfo>

#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The rewarded-coins video scene. Leaving it (this exact class) shows no interstitial, and the
// get-coins popup is not opened in it.
class Template39 : public Template, public TemplateKind {
  ENGINE_CLASS(Template39, Template)

 public:
  bool ShowsNoAdOnLeaving() const override { return typeid(*this) == typeid(Template39); }
  bool KeepsGetCoinsPopupClosed() const override { return true; }
};

}  // namespace Vantor
