#pragma once

#include "framework/template.h"
#include "framework/template_kind.h"

namespace Vantor {

// The daily-reward scene. The get-coins popup is not opened in it.
class Template32 : public Template, public TemplateKind {
  ENGINE_CLASS(Template32, Template)

 public:
  bool KeepsGetCoinsPopupClosed() const override { return true; }
};

}  // namespace Vantor
